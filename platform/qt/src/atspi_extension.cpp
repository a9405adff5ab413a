// Qt's AT-SPI bridge serves every accessible object under one D-Bus path on
// its own connection to the accessibility bus (named "a11y"). The handler
// here takes that path's place and hands Qt every message it does not
// answer itself: for the registered tables, the Selection interface, the
// role and, so that readers look for them, the interface list.
#include "atspi_extension.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QWidget>
#include <map>

#include "control/accessibility.h"

namespace koyomi::platform::qt {

namespace {

const QString kBusName = QStringLiteral("a11y");  // Qt's connection
const QString kTreePath = QStringLiteral("/org/a11y/atspi/accessible");
// Built from kTreePath, as is kRootPath below, so both must stay after it: globals of one source
// file are initialised in the order they are defined.
const QString kObjectPrefix = kTreePath + QLatin1Char('/');
const QString kRootPath = kTreePath + QStringLiteral("/root");  // the application
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kSelection = QStringLiteral("org.a11y.atspi.Selection");
const QString kTable = QStringLiteral("org.a11y.atspi.Table");
const QString kAtSpiPrefix = QStringLiteral("org.a11y.atspi.");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// Stands for "no object" in replies that must carry a reference. It does not begin with
// kObjectPrefix, so ObjectAt finds nothing under it.
const QString kNullPath = QStringLiteral("/org/a11y/atspi/null");
// The role constant of AT-SPI's calendar, stable since AT-SPI 1.
constexpr uint kCalendarRole = 5;

// The result must equal the path under which Qt's bridge serves the object, because handleMessage
// looks up Objects by the path in the message. An object with id 2147483650 gets
// "/org/a11y/atspi/accessible/2147483650"; ObjectAt turns that back into the object.
QString PathOf(QAccessibleInterface* Object) {
  if (!Object || !Object->isValid()) return kNullPath;
  return kObjectPrefix + QString::number(QAccessible::uniqueId(Object));
}

// An object reference as AT-SPI sends it: (bus name, path).
QVariant Reference(const QDBusConnection& Connection, const QString& Path) {
  // The two values are wrapped in one structure so that they travel as a single "(so)" argument,
  // the type the introspection text gives for GetSelectedChild. Without the structure they would
  // not form the one value a reader unpacks.
  QDBusArgument Argument;
  Argument.beginStructure();
  Argument << Connection.baseService() << QDBusObjectPath(Path);
  Argument.endStructure();
  return QVariant::fromValue(Argument);
}

// The interfaces Qt lists for Object (by Qt's own rules), with Selection.
QStringList InterfacesOf(QAccessibleInterface* Object) {
  // This list replaces Qt's whole answer to GetInterfaces, so an interface left out here would
  // look absent to a reader even if Qt still served it.
  QStringList List{kAccessible};
  const QObject* Backing = Object->object();
  // An accessible object need not have a QObject behind it, hence the null test. A widget counts
  // even when its rectangle is empty, for instance before it has a size.
  if (!Object->rect().isEmpty() || (Backing && Backing->isWidgetType()))
    List << QStringLiteral("org.a11y.atspi.Component");
  // A value interface is enough for Action to be listed, even where the object has no action
  // interface.
  if (Object->actionInterface() || Object->valueInterface())
    List << QStringLiteral("org.a11y.atspi.Action");
  if (Object->textInterface()) List << QStringLiteral("org.a11y.atspi.Text");
  if (Object->editableTextInterface()) List << QStringLiteral("org.a11y.atspi.EditableText");
  if (Object->valueInterface()) List << QStringLiteral("org.a11y.atspi.Value");
  if (Object->tableInterface()) List << QStringLiteral("org.a11y.atspi.Table");
  if (Object->tableCellInterface()) List << QStringLiteral("org.a11y.atspi.TableCell");
  List << kSelection;
  return List;
}

// The selected children of Object; for a table, its selected cells.
QList<QAccessibleInterface*> SelectedOf(QAccessibleInterface& Object) {
  // The order of the returned list matters: GetSelectedChild and DeselectSelectedChild take
  // positions in it, not child indexes. For a table the order is whatever selectedCells gives;
  // otherwise it is child order, with null children skipped.
  if (QAccessibleTableInterface* Table = Object.tableInterface()) return Table->selectedCells();
  QList<QAccessibleInterface*> Selected;
  for (int I = 0; I < Object.childCount(); ++I)
    if (QAccessibleInterface* Child = Object.child(I); Child && Child->state().selected)
      Selected << Child;
  return Selected;
}

// Only describes the interface to callers that introspect; the calls themselves are dispatched by
// Answer. A method changed here must also be changed there and, if it takes arguments, in
// kMethods.
const char kSelectionIntrospection[] = R"xml(  <interface name="org.a11y.atspi.Selection">
    <property name="NSelectedChildren" type="i" access="read"/>
    <method name="GetSelectedChild"><arg direction="in" name="selectedChildIndex" type="i"/><arg direction="out" type="(so)"/></method>
    <method name="SelectChild"><arg direction="in" name="childIndex" type="i"/><arg direction="out" type="b"/></method>
    <method name="DeselectSelectedChild"><arg direction="in" name="selectedChildIndex" type="i"/><arg direction="out" type="b"/></method>
    <method name="IsChildSelected"><arg direction="in" name="childIndex" type="i"/><arg direction="out" type="b"/></method>
    <method name="SelectAll"><arg direction="out" type="b"/></method>
    <method name="ClearSelection"><arg direction="out" type="b"/></method>
    <method name="DeselectChild"><arg direction="in" name="childIndex" type="i"/><arg direction="out" type="b"/></method>
  </interface>
)xml";

// Each message passes up to four stages: Guard refuses or answers what Qt's bridge must not see,
// Answer serves the registered objects, a remaining GetAll is refused, and the rest goes to Qt's
// handler.
class TExtension final : public QDBusVirtualObject {
 public:
  explicit TExtension(QDBusVirtualObject* Qt) : m_Qt(Qt) {}

  // Object is borrowed, not owned. handleMessage calls isValid() through it, so StopExtendingAtSpi
  // has to remove the entry before the object is destroyed. Select may be empty, in which case
  // every request to select or clear is answered with false.
  struct TEntry {
    QAccessibleInterface* Object;
    bool Calendar;
    TSelectChild Select;
  };
  std::map<QString, TEntry> Objects;  // by path

  QString introspect(const QString& Path) const override {
    // Qt's description comes first and the Selection interface is appended for registered paths.
    // Once Qt's handler is gone the text starts out empty.
    QString Xml = m_Qt ? m_Qt->introspect(Path) : QString();
    if (Objects.count(Path))
      Xml += QLatin1String(kSelectionIntrospection);
    return Xml;
  }

  bool handleMessage(const QDBusMessage& Message, const QDBusConnection& Connection) override {
    // Guard must run first: it has compared the signature with kMethods by the time Answer reads
    // any argument, and it covers unregistered objects too.
    if (Guard(Message, Connection)) return true;
    // Answer also has to come before the refusal of GetAll below, since it answers GetAll itself
    // when the Selection interface is asked for. An entry whose object has become invalid is
    // skipped and its message continues as if it were not registered.
    const auto It = Objects.find(Message.path());
    if (It != Objects.end() && It->second.Object->isValid() &&
        Answer(It->second, Message, Connection))
      return true;
    // Qt's bridge reads GetAll's arguments as Get's two, past the one it has.
    if (Message.interface() == kProperties && Message.member() == QLatin1String("GetAll"))
      return Connection.send(Message.createErrorReply(
          QDBusError::NotSupported, QStringLiteral("ask for each property with Get")));
    return m_Qt && m_Qt->handleMessage(Message, Connection);
  }

 private:
  static bool Reply(const QDBusConnection& Connection, const QDBusMessage& Message,
                    const QVariant& Value) {
    return Connection.send(Message.createReply(Value));
  }

  // Any object of the tree by its path, nullptr for none.
  static QAccessibleInterface* ObjectAt(const QString& Path) {
    // The root has to be tested before the numbers: its path also starts with kObjectPrefix, but
    // "root" does not parse as an id and would end as nullptr.
    if (Path == kRootPath) return QAccessible::queryAccessibleInterface(qApp);
    if (!Path.startsWith(kObjectPrefix)) return nullptr;
    bool Number = false;
    // The whole remainder must be a number, so a deeper path such as ".../12/x" yields no object.
    // An id that Qt does not know gives nullptr as well.
    const uint Id = QStringView(Path).mid(kObjectPrefix.size()).toUInt(&Number);
    return Number ? QAccessible::accessibleInterface(Id) : nullptr;
  }

  // What Qt's bridge would misread, answered before it sees it: arguments
  // of other types or number than the method takes (Qt reads them
  // unchecked), a question to an interface the object does not offer (Qt
  // reads through the missing interface), and a table question about a cell
  // that does not exist. False hands the message on.
  static bool Guard(const QDBusMessage& Message, const QDBusConnection& Connection) {
    const QString Interface = Message.interface();
    const QString& Member = Message.member();
    // The signature is compared exactly and before the object is looked up, so a wrong call is
    // refused whatever its path. Table.GetAccessibleAt sent with "iu" instead of "ii" gets
    // InvalidArgs. Sending the error counts as handling the message, so the true from send() keeps
    // it from Qt.
    if (const char* Types = SignatureOf(Interface, Member);
        Types && Message.signature() != QLatin1String(Types))
      return Connection.send(Message.createErrorReply(
          QDBusError::InvalidArgs, QStringLiteral("%1 takes (%2)").arg(Member, Types)));
    QAccessibleInterface* Object = ObjectAt(Message.path());
    // With no object there is nothing to check an interface against; the message is left to the
    // later stages.
    if (!Object) return false;
    // A property of an interface is asked through Properties.
    const QString Asked = Interface == kProperties && !Message.arguments().isEmpty()
                              ? Message.arguments().front().toString()
                              : Interface;
    // For Properties.Get("org.a11y.atspi.Value", ...) the interface tested is Value, not
    // Properties. The first argument can be read as a string because the signature check has
    // already required it for Get, GetAll and Set.
    if (!Offers(*Object, Asked))
      return Connection.send(Message.createErrorReply(
          QDBusError::NotSupported, QStringLiteral("the object has no %1 interface").arg(Asked)));
    // Offers has just confirmed that the object has a table interface, which AnswerNoSuchCell uses
    // without testing it again.
    return Interface == kTable && AnswerNoSuchCell(*Object, Message, Connection);
  }

  // The argument types of the methods whose arguments Qt's bridge reads,
  // nullptr for any other method.
  static const char* SignatureOf(const QString& Interface, const QString& Member) {
    struct TMethod {
      const char* Interface;  // after "org.a11y.atspi."
      const char* Member;
      const char* Types;
    };
    // Types is the D-Bus signature with the arguments run together: "iiu" is two signed integers
    // and one unsigned. A method missing from this table passes unchecked, so code that reads
    // arguments by position, here in Answer and AnswerNoSuchCell, depends on its row being present
    // and right.
    static constexpr TMethod kMethods[] = {
        {"Accessible", "GetChildAtIndex", "i"},
        {"Component", "Contains", "iiu"},
        {"Component", "GetAccessibleAtPoint", "iiu"},
        {"Component", "GetExtents", "u"},
        {"Component", "GetPosition", "u"},
        {"Component", "SetExtents", "iiiiu"},
        {"Component", "SetPosition", "iiu"},
        {"Component", "SetSize", "ii"},
        {"Component", "ScrollTo", "u"},
        {"Component", "ScrollToPoint", "uii"},
        {"Action", "GetDescription", "i"},
        {"Action", "GetName", "i"},
        {"Action", "GetLocalizedName", "i"},
        {"Action", "GetKeyBinding", "i"},
        {"Action", "DoAction", "i"},
        {"Table", "GetAccessibleAt", "ii"},
        {"Table", "GetIndexAt", "ii"},
        {"Table", "GetRowAtIndex", "i"},
        {"Table", "GetColumnAtIndex", "i"},
        {"Table", "GetRowDescription", "i"},
        {"Table", "GetColumnDescription", "i"},
        {"Table", "GetRowExtentAt", "ii"},
        {"Table", "GetColumnExtentAt", "ii"},
        {"Table", "GetRowHeader", "i"},
        {"Table", "GetColumnHeader", "i"},
        {"Table", "IsRowSelected", "i"},
        {"Table", "IsColumnSelected", "i"},
        {"Table", "IsSelected", "ii"},
        {"Table", "AddRowSelection", "i"},
        {"Table", "AddColumnSelection", "i"},
        {"Table", "RemoveRowSelection", "i"},
        {"Table", "RemoveColumnSelection", "i"},
        {"Table", "GetRowColumnExtentsAtIndex", "i"},
        {"Selection", "GetSelectedChild", "i"},
        {"Selection", "SelectChild", "i"},
        {"Selection", "DeselectSelectedChild", "i"},
        {"Selection", "IsChildSelected", "i"},
        {"Selection", "DeselectChild", "i"},
        {"Text", "GetText", "ii"},
        {"Text", "SetCaretOffset", "i"},
        {"Text", "GetTextBeforeOffset", "iu"},
        {"Text", "GetTextAtOffset", "iu"},
        {"Text", "GetTextAfterOffset", "iu"},
        {"Text", "GetStringAtOffset", "iu"},
        {"Text", "GetCharacterAtOffset", "i"},
        {"Text", "GetAttributeValue", "is"},
        {"Text", "GetAttributes", "i"},
        {"Text", "GetAttributeRun", "ib"},
        {"Text", "GetCharacterExtents", "iu"},
        {"Text", "GetOffsetAtPoint", "iiu"},
        {"Text", "GetSelection", "i"},
        {"Text", "AddSelection", "ii"},
        {"Text", "RemoveSelection", "i"},
        {"Text", "SetSelection", "iii"},
        {"Text", "GetRangeExtents", "iiu"},
        {"Text", "ScrollSubstringTo", "iiu"},
        {"Text", "ScrollSubstringToPoint", "iiuii"},
        {"EditableText", "SetTextContents", "s"},
        {"EditableText", "InsertText", "isi"},
        {"EditableText", "CopyText", "ii"},
        {"EditableText", "CutText", "ii"},
        {"EditableText", "DeleteText", "ii"},
        {"EditableText", "PasteText", "i"},
    };
    // Properties has its own branch because its name lacks the AT-SPI prefix and would be
    // dismissed by the test below.
    if (Interface == kProperties) {
      if (Member == QLatin1String("Get")) return "ss";
      if (Member == QLatin1String("GetAll")) return "s";
      if (Member == QLatin1String("Set")) return "ssv";
      return nullptr;
    }
    if (!Interface.startsWith(kAtSpiPrefix)) return nullptr;
    // A view into Interface, so nothing is copied: "org.a11y.atspi.Table" becomes "Table", the
    // form used in the first column of kMethods.
    const QStringView Name = QStringView(Interface).mid(kAtSpiPrefix.size());
    for (const TMethod& M : kMethods)
      if (Name == QLatin1String(M.Interface) && Member == QLatin1String(M.Member)) return M.Types;
    return nullptr;
  }

  // Whether Object offers Interface where Qt's bridge needs Qt's matching
  // interface to answer; true for every other interface.
  static bool Offers(QAccessibleInterface& Object, const QString& Interface) {
    if (!Interface.startsWith(kAtSpiPrefix)) return true;
    const QStringView Name = QStringView(Interface).mid(kAtSpiPrefix.size());
    // The returned pointer converts to bool, so a null interface means "not offered" and Guard
    // replies NotSupported.
    if (Name == QLatin1String("Table")) return Object.tableInterface();
    if (Name == QLatin1String("TableCell")) return Object.tableCellInterface();
    if (Name == QLatin1String("Text")) return Object.textInterface();
    if (Name == QLatin1String("EditableText")) return Object.editableTextInterface();
    if (Name == QLatin1String("Value")) return Object.valueInterface();
    return true;
  }

  // The Table questions naming a cell that Qt's bridge answers by reading
  // through the cell it is given, when the table has no such cell (a row or
  // column outside the grid, or a cell not offered): answered here as Qt
  // answers a cell that is neither selected nor spans anything.
  static bool AnswerNoSuchCell(QAccessibleInterface& Object, const QDBusMessage& Message,
                               const QDBusConnection& Connection) {
    const QString& Member = Message.member();
    // These take one integer and the ByCell group takes two. Each has a row in kMethods with that
    // count, which is what allows Arguments[0] and Arguments[1] to be read below without a size
    // check.
    const bool ByIndex = Member == QLatin1String("GetRowColumnExtentsAtIndex") ||
                         Member == QLatin1String("GetRowHeader") ||
                         Member == QLatin1String("GetColumnHeader");
    const bool ByCell = Member == QLatin1String("IsSelected") ||
                        Member == QLatin1String("GetRowExtentAt") ||
                        Member == QLatin1String("GetColumnExtentAt");
    if (!ByIndex && !ByCell) return false;
    QAccessibleTableInterface* Table = Object.tableInterface();
    const QList<QVariant> Arguments = Message.arguments();
    const int Rows = Table->rowCount(), Columns = Table->columnCount();
    // As it stands this suits GetRowHeader, whose cell is in column 0 of the given row, and the
    // ByCell questions. The other two ByIndex questions are adjusted next.
    int Row = Arguments[0].toInt(), Column = ByCell ? Arguments[1].toInt() : 0;
    if (Member == QLatin1String("GetRowColumnExtentsAtIndex")) {
      // Row still holds the cell index from the message here; it becomes a real row only after the
      // conversion.
      const TGridPlace Place = GridPlaceOf(Row, Rows, Columns);
      Row = Place.Row;
      Column = Place.Column;
    } else if (Member == QLatin1String("GetColumnHeader")) {
      // The header of a column is looked up in row 0, so argument 3 means the cell at row 0,
      // column 3. Column must take the value before Row is cleared.
      Column = Row;
      Row = 0;
    }
    // The bounds test comes first, and && keeps cellAt from being called for a place outside the
    // grid. Within the grid a cell still counts as missing if it is null, invalid or without a
    // cell interface.
    const bool Exists = GridIndexOf(Row, Column, Rows, Columns) >= 0 && [&] {
      QAccessibleInterface* Cell = Table->cellAt(Row, Column);
      return Cell && Cell->isValid() && Cell->tableCellInterface();
    }();
    if (Exists) return false;
    // The C++ type of the value decides the D-Bus type of the reply: false is sent as a boolean,
    // while the 0 for the extents below is sent as an integer.
    if (Member == QLatin1String("IsSelected")) return Reply(Connection, Message, false);
    if (ByCell) return Reply(Connection, Message, 0);  // spans nothing
    if (Member == QLatin1String("GetRowColumnExtentsAtIndex"))
      return Connection.send(Message.createReply(QList<QVariant>{false, -1, -1, -1, -1, false}));
    return Reply(Connection, Message, Reference(Connection, kNullPath));  // no header
  }

  // The messages answered here; false hands the message to Qt.
  static bool Answer(const TEntry& Entry, const QDBusMessage& Message,
                     const QDBusConnection& Connection) {
    QAccessibleInterface& Object = *Entry.Object;
    const bool Calendar = Entry.Calendar;
    const QString& Member = Message.member();
    const QList<QVariant> Arguments = Message.arguments();
    // The -1 for a missing argument falls outside every range check on Selected, so it leads to
    // "no such child" there.
    const auto IntArgument = [&] { return Arguments.isEmpty() ? -1 : Arguments.front().toInt(); };
    // One snapshot is taken per message, and the count, the lookups by position and ClearSelection
    // all work from it.
    const QList<QAccessibleInterface*> Selected = SelectedOf(Object);

    // Every registered object gets the extended interface list, but the role changes only for
    // entries marked Calendar. Other Accessible questions, such as those about children, return
    // false and so reach Qt.
    if (Message.interface() == kAccessible) {
      if (Member == QLatin1String("GetInterfaces"))
        return Reply(Connection, Message, InterfacesOf(&Object));
      if (Calendar && Member == QLatin1String("GetRole"))
        return Reply(Connection, Message, kCalendarRole);
      if (Calendar && Member == QLatin1String("GetRoleName"))
        return Reply(Connection, Message, QStringLiteral("calendar"));
      return false;
    }
    if (Message.interface() == kProperties && Arguments.size() >= 1 &&
        Arguments.front().toString() == kSelection) {
      // Get must return a variant, hence the QDBusVariant around the integer. GetAll below inserts
      // the plain integer, because a QVariantMap is sent with its values already wrapped as
      // variants.
      const QVariant Count = QVariant::fromValue(QDBusVariant(int(Selected.size())));
      if (Member == QLatin1String("Get") && Arguments.size() == 2 &&
          Arguments[1].toString() == QLatin1String("NSelectedChildren"))
        return Reply(Connection, Message, Count);
      if (Member == QLatin1String("GetAll")) {
        QVariantMap All;
        All.insert(QStringLiteral("NSelectedChildren"), int(Selected.size()));
        return Reply(Connection, Message, All);
      }
      return false;
    }
    if (Message.interface() != kSelection) return false;
    if (Member == QLatin1String("GetSelectedChild")) {
      const int Index = IntArgument();
      // With one selected cell, index 0 returns that cell, while 1 or -1 leaves Child null and the
      // reply carries kNullPath.
      QAccessibleInterface* Child = Index >= 0 && Index < Selected.size() ? Selected[Index] : nullptr;
      return Reply(Connection, Message, Reference(Connection, PathOf(Child)));
    }
    if (Member == QLatin1String("IsChildSelected")) {
      // Here the argument is an index among all the object's children, unlike in GetSelectedChild.
      // A missing child is reported as not selected.
      QAccessibleInterface* Child = Object.child(IntArgument());
      return Reply(Connection, Message, Child && Child->state().selected);
    }
    // Replies with true need a child, a callback and the callback's consent. The parameter
    // Selected hides the list of the same name inside this lambda.
    const auto Select = [&](QAccessibleInterface* Child, bool Selected) {
      return Child && Entry.Select && Entry.Select(Child, Selected);
    };
    if (Member == QLatin1String("SelectChild"))
      return Reply(Connection, Message, Select(Object.child(IntArgument()), true));
    if (Member == QLatin1String("DeselectChild"))
      return Reply(Connection, Message, Select(Object.child(IntArgument()), false));
    if (Member == QLatin1String("DeselectSelectedChild")) {
      const int Index = IntArgument();
      return Reply(Connection, Message,
                   Index >= 0 && Index < Selected.size() && Select(Selected[Index], false));
    }
    if (Member == QLatin1String("ClearSelection")) {
      bool Cleared = true;
      // Select stands before && so that it is still called for the remaining children after one
      // refuses; swapped, the loop would stop clearing at the first refusal. The reply is true
      // only if all were cleared, and also when nothing was selected.
      for (QAccessibleInterface* Child : Selected) Cleared = Select(Child, false) && Cleared;
      return Reply(Connection, Message, Cleared);
    }
    // One day is selected at a time.
    if (Member == QLatin1String("SelectAll")) return Reply(Connection, Message, false);
    return false;
  }

  QPointer<QDBusVirtualObject> m_Qt;  // Qt's handler; gone when Qt's bridge is
};

// The handler in front of Qt's, nullptr until installed.
TExtension*& Current() {
  // Installed sets this pointer and the destroyed handler connected there resets it, so it does
  // not outlive the extension.
  static TExtension* Extension = nullptr;
  return Extension;
}

// Puts the handler in place on first success and returns the same one afterwards. Failures are not
// remembered, so a call made before Qt's bridge has connected returns nullptr and a later one
// tries again.
TExtension* Installed() {
  TExtension*& Extension = Current();
  if (Extension) return Extension;
  // Looks up the connection Qt opened under this name and does not open one; if there is none, the
  // object is simply not connected.
  QDBusConnection Connection(kBusName);
  if (!Connection.isConnected()) return nullptr;
  auto* Qt = qobject_cast<QDBusVirtualObject*>(Connection.objectRegisteredAt(kTreePath));
  if (!Qt) return nullptr;
  auto* Candidate = new TExtension(Qt);
  Candidate->setParent(Qt);  // goes with Qt's bridge
  // The path has to be freed first, since registering at an occupied path fails. SubPath then
  // makes the handler receive the messages for all paths below the tree, not just the tree's own.
  Connection.unregisterObject(kTreePath);
  if (!Connection.registerVirtualObject(kTreePath, Candidate, QDBusConnection::SubPath)) {
    // Put Qt's back; the calendar is then read as Qt offers it.
    Connection.registerVirtualObject(kTreePath, Qt, QDBusConnection::SubPath);
    delete Candidate;
    return nullptr;
  }
  // Connected only once registration has succeeded. When Qt's bridge goes and takes the extension
  // along, the entries in Objects go too; a later ExtendAtSpi can install a new handler but must
  // register its object anew.
  QObject::connect(Candidate, &QObject::destroyed, [] { Current() = nullptr; });
  Extension = Candidate;
  return Extension;
}

}  // namespace

bool ExtendAtSpi(QAccessibleInterface* Object, bool Calendar, TSelectChild Select) {
  if (!Object || !QAccessible::isActive()) return false;
  TExtension* Extension = Installed();
  if (!Extension) return false;
  // Assigning by path replaces an earlier entry for the same object, so a repeated call updates
  // Calendar and Select instead of adding a duplicate.
  Extension->Objects[PathOf(Object)] = {Object, Calendar, std::move(Select)};
  return true;
}

void GuardAtSpi() {
  if (QAccessible::isActive()) Installed();
}

// Uses Current rather than Installed so that an object's teardown never installs the handler.
void StopExtendingAtSpi(QAccessibleInterface* Object) {
  TExtension* Extension = Current();
  if (!Extension) return;
  // Entries are matched by pointer, not by PathOf, which would call into an object that is already
  // going away. erase returns the next entry, so the loop stays valid while removing.
  for (auto It = Extension->Objects.begin(); It != Extension->Objects.end();)
    It = It->second.Object == Object ? Extension->Objects.erase(It) : std::next(It);
}

}  // namespace koyomi::platform::qt
