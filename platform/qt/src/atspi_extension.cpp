// Qt's AT-SPI bridge serves every accessible object under one D-Bus path on
// its own connection to the accessibility bus (named "a11y"). The handler
// here takes that path's place and hands Qt every message it does not
// answer itself: for the registered tables, the Selection interface, the
// role and, so that readers look for them, the interface list.
#include "atspi_extension.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QWidget>
#include <map>

namespace koyomi::platform::qt {

namespace {

const QString kBusName = QStringLiteral("a11y");  // Qt's connection
const QString kTreePath = QStringLiteral("/org/a11y/atspi/accessible");
const QString kObjectPrefix = kTreePath + QLatin1Char('/');
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kSelection = QStringLiteral("org.a11y.atspi.Selection");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kNullPath = QStringLiteral("/org/a11y/atspi/null");
// The role constant of AT-SPI's calendar, stable since AT-SPI 1.
constexpr uint kCalendarRole = 5;

QString PathOf(QAccessibleInterface* Object) {
  if (!Object || !Object->isValid()) return kNullPath;
  return kObjectPrefix + QString::number(QAccessible::uniqueId(Object));
}

// An object reference as AT-SPI sends it: (bus name, path).
QVariant Reference(const QDBusConnection& Connection, const QString& Path) {
  QDBusArgument Argument;
  Argument.beginStructure();
  Argument << Connection.baseService() << QDBusObjectPath(Path);
  Argument.endStructure();
  return QVariant::fromValue(Argument);
}

// The interfaces Qt lists for Object (by Qt's own rules), with Selection.
QStringList InterfacesOf(QAccessibleInterface* Object) {
  QStringList List{kAccessible};
  const QObject* Backing = Object->object();
  if (!Object->rect().isEmpty() || (Backing && Backing->isWidgetType()))
    List << QStringLiteral("org.a11y.atspi.Component");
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
  if (QAccessibleTableInterface* Table = Object.tableInterface()) return Table->selectedCells();
  QList<QAccessibleInterface*> Selected;
  for (int I = 0; I < Object.childCount(); ++I)
    if (QAccessibleInterface* Child = Object.child(I); Child && Child->state().selected)
      Selected << Child;
  return Selected;
}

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

class TExtension final : public QDBusVirtualObject {
 public:
  explicit TExtension(QDBusVirtualObject* Qt) : m_Qt(Qt) {}

  struct TEntry {
    QAccessibleInterface* Object;
    bool Calendar;
  };
  std::map<QString, TEntry> Objects;  // by path

  QString introspect(const QString& Path) const override {
    QString Xml = m_Qt ? m_Qt->introspect(Path) : QString();
    if (Objects.count(Path))
      Xml += QLatin1String(kSelectionIntrospection);
    return Xml;
  }

  bool handleMessage(const QDBusMessage& Message, const QDBusConnection& Connection) override {
    const auto It = Objects.find(Message.path());
    if (It != Objects.end() && It->second.Object->isValid() &&
        Answer(*It->second.Object, It->second.Calendar, Message, Connection))
      return true;
    return m_Qt && m_Qt->handleMessage(Message, Connection);
  }

 private:
  static bool Reply(const QDBusConnection& Connection, const QDBusMessage& Message,
                    const QVariant& Value) {
    return Connection.send(Message.createReply(Value));
  }

  // The messages answered here; false hands the message to Qt.
  static bool Answer(QAccessibleInterface& Object, bool Calendar, const QDBusMessage& Message,
                     const QDBusConnection& Connection) {
    const QString& Member = Message.member();
    const QList<QVariant> Arguments = Message.arguments();
    const auto IntArgument = [&] { return Arguments.isEmpty() ? -1 : Arguments.front().toInt(); };
    const QList<QAccessibleInterface*> Selected = SelectedOf(Object);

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
      QAccessibleInterface* Child = Index >= 0 && Index < Selected.size() ? Selected[Index] : nullptr;
      return Reply(Connection, Message, Reference(Connection, PathOf(Child)));
    }
    if (Member == QLatin1String("IsChildSelected")) {
      QAccessibleInterface* Child = Object.child(IntArgument());
      return Reply(Connection, Message, Child && Child->state().selected);
    }
    // Read-only: which day is selected is the user's choice, made with the
    // cell's action as a click makes it.
    if (Member == QLatin1String("SelectChild") || Member == QLatin1String("DeselectChild") ||
        Member == QLatin1String("DeselectSelectedChild") || Member == QLatin1String("SelectAll") ||
        Member == QLatin1String("ClearSelection"))
      return Reply(Connection, Message, false);
    return false;
  }

  QPointer<QDBusVirtualObject> m_Qt;  // Qt's handler; gone when Qt's bridge is
};

// The handler in front of Qt's, nullptr until installed.
TExtension*& Current() {
  static TExtension* Extension = nullptr;
  return Extension;
}

TExtension* Installed() {
  TExtension*& Extension = Current();
  if (Extension) return Extension;
  QDBusConnection Connection(kBusName);
  if (!Connection.isConnected()) return nullptr;
  auto* Qt = qobject_cast<QDBusVirtualObject*>(Connection.objectRegisteredAt(kTreePath));
  if (!Qt) return nullptr;
  auto* Candidate = new TExtension(Qt);
  Candidate->setParent(Qt);  // goes with Qt's bridge
  Connection.unregisterObject(kTreePath);
  if (!Connection.registerVirtualObject(kTreePath, Candidate, QDBusConnection::SubPath)) {
    // Put Qt's back; the calendar is then read as Qt offers it.
    Connection.registerVirtualObject(kTreePath, Qt, QDBusConnection::SubPath);
    delete Candidate;
    return nullptr;
  }
  QObject::connect(Candidate, &QObject::destroyed, [] { Current() = nullptr; });
  Extension = Candidate;
  return Extension;
}

}  // namespace

void ExtendAtSpi(QAccessibleInterface* Object, bool Calendar) {
  if (!Object || !QAccessible::isActive()) return;
  if (TExtension* Extension = Installed()) Extension->Objects[PathOf(Object)] = {Object, Calendar};
}

void StopExtendingAtSpi(QAccessibleInterface* Object) {
  TExtension* Extension = Current();
  if (!Extension) return;
  for (auto It = Extension->Objects.begin(); It != Extension->Objects.end();)
    It = It->second.Object == Object ? Extension->Objects.erase(It) : std::next(It);
}

}  // namespace koyomi::platform::qt
