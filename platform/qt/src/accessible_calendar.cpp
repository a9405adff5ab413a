// The calendar's accessible table on Qt. Every answer comes from the
// control's reader session (control/reader_session.h), and what it
// announces is sent as Qt's accessibility events, which Qt's bridge speaks
// on AT-SPI.
//
// The tree: the control (a table; a calendar on AT-SPI) holds the caption,
// the two paging buttons and the shown period, a group named after it
// ("March 2021") that holds the cells. Each period gets a group and cells of
// its own: Orca speaks the containers the focus enters and the focus leaves
// none of (compared as objects), so the new period is heard before its
// first focused day, while moves within a period say the day alone.
#include "accessible_calendar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "atspi_extension.h"
#include "control/calendar_control.h"
#include "control/live_registry.h"

namespace koyomi::platform::qt {

namespace {

using TPart = TCalendarModel::TPart;
using TKind = TAnnouncement::TKind;

// A part's rectangle in the widget's own (logical) pixels: the model's
// mapped to device pixels by the control's scale, then by the widget's
// device pixel ratio.
QRect WidgetRect(const TCalendarControl& Control, const QWidget& Widget, const TRect& Rect) {
  const TRect R = Control.Scale().Rect(Rect);
  const double Ratio = Widget.devicePixelRatioF();
  if (Ratio == 1) return {R.Left, R.Top, R.Width, R.Height};
  const QPoint TopLeft(qRound(R.Left / Ratio), qRound(R.Top / Ratio));
  return {TopLeft, QPoint(qRound(R.Right() / Ratio), qRound(R.Bottom() / Ratio)) - QPoint(1, 1)};
}

// A point on the screen (X, Y) as the model's pixel under it.
TPoint ControlPoint(const TCalendarControl& Control, const QWidget& Widget, int X, int Y) {
  const QPointF P = QPointF(Widget.mapFromGlobal(QPoint(X, Y))) * Widget.devicePixelRatioF();
  const auto Pixel = [](double V) {  // any point may be asked for: within int
    return static_cast<int>(std::clamp(std::floor(V), -2147483648.0, 2147483647.0));
  };
  return Control.Scale().ToControl(TPoint{Pixel(P.x()), Pixel(P.y())});
}

class TAccessibleCalendar;

// The live tables by widget, so that a change reaches only a table a reader
// has asked for.
TLiveRegistry<const QWidget*, TAccessibleCalendar>& LiveTables() {
  static TLiveRegistry<const QWidget*, TAccessibleCalendar> Tables;
  return Tables;
}

QString FromUtf8(const std::string& Text) {
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

// The objects of one shown period: its group and its cells, by grid index,
// then its week numbers, by row.
// The period shown before the current one answers from the view it was
// left with (the session keeps it), so that a reader still holding one of
// its objects (the cell the focus left) gets answers.
struct TPeriod {
  QAccessible::Id Group = 0;
  std::array<QAccessible::Id, kAccessibleSlots - 3> Cells{};
  bool Left = false;  // another period is shown
};

// One child of the control or of a period's group, by slot: the caption, a
// paging button or a cell. A caption or button stays while the view pages;
// a cell belongs to its period.
class TAccessiblePart final : public QAccessibleInterface,
                              public QAccessibleTableCellInterface,
                              public QAccessibleActionInterface {
 public:
  TAccessiblePart(TAccessibleCalendar& Table, int Slot, std::shared_ptr<TPeriod> Period)
      : m_Table(Table), m_Slot(Slot), m_Period(std::move(Period)) {}

  int Slot() const { return m_Slot; }
  const TAccessibleView& View() const;
  const TAccessibleElement* Element() const { return ElementInSlot(View(), m_Slot); }

  bool isValid() const override { return Element() != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text Kind) const override {
    const TAccessibleElement* E = Element();
    if (!E) return {};
    switch (Kind) {
      case QAccessible::Name: return FromUtf8(E->Name);
      case QAccessible::Description: return FromUtf8(E->Description);
      default: return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;

  QAccessible::Role role() const override {
    const TAccessibleElement* E = Element();
    if (!E) return QAccessible::NoRole;
    switch (E->Role) {
      case TAccessibleRole::Label: return QAccessible::StaticText;
      case TAccessibleRole::Button: return QAccessible::Button;
      case TAccessibleRole::RowHeader: return QAccessible::RowHeader;
      case TAccessibleRole::Cell: break;
    }
    return QAccessible::Cell;
  }

  QAccessible::State state() const override {
    QAccessible::State S;
    const TAccessibleElement* E = Element();
    if (!E) {
      S.invalid = true;
      return S;
    }
    S.disabled = E->States.Disabled;
    if (TReaderSession::CanFocus(*E)) {
      S.focusable = true;
      S.selectable = TReaderSession::CanSelect(*E);
      S.selected = E->States.Selected;
      S.focused = Reader().IsFocused(E);
    }
    return S;
  }

  void* interface_cast(QAccessible::InterfaceType Type) override {
    const TAccessibleElement* E = Element();
    if (Type == QAccessible::TableCellInterface && E && E->Role == TAccessibleRole::Cell)
      return static_cast<QAccessibleTableCellInterface*>(this);
    if (Type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  // QAccessibleTableCellInterface
  bool isSelected() const override {
    const TAccessibleElement* E = Element();
    return E && E->States.Selected;
  }
  // The day-name row is painted, not offered: the cell's name has its
  // weekday. A row's header is its week number, when shown.
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override;
  int columnIndex() const override;
  int rowIndex() const override;
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override;

  // QAccessibleActionInterface: a press is a click on the part, when it
  // does something.
  QStringList actionNames() const override {
    if (!Reader().CanActivate(Element())) return {};
    return {pressAction()};
  }
  QString localizedActionName(const QString& Name) const override {
    if (Name != pressAction()) return QAccessibleActionInterface::localizedActionName(Name);
    const std::string_view Word = Reader().ActionName();
    return QString::fromUtf8(Word.data(), static_cast<qsizetype>(Word.size()));
  }
  void doAction(const QString& Name) override {
    if (Name == pressAction()) Reader().Activate(Element());
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  TReaderSession& Reader() const;

  TAccessibleCalendar& m_Table;
  int m_Slot;
  std::shared_ptr<TPeriod> m_Period;  // null for the caption and the buttons
};

// What the table hands Qt for a cell it does not have (a row or column
// outside the grid, a cell not offered): Qt's bridge reads through any cell
// it is given, so never a null one. Invalid, so Qt names it as no object;
// not selected, spanning nothing, at no row or column.
class TNoSuchCell final : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  explicit TNoSuchCell(QAccessibleInterface& Table) : m_Table(Table) {}

  bool isValid() const override { return false; }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override { return &m_Table; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text) const override { return {}; }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::NoRole; }
  QAccessible::State state() const override {
    QAccessible::State S;
    S.invalid = true;
    return S;
  }
  void* interface_cast(QAccessible::InterfaceType Type) override {
    return Type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this)
                                                   : nullptr;
  }

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return -1; }
  int rowIndex() const override { return -1; }
  int columnExtent() const override { return 0; }
  int rowExtent() const override { return 0; }
  QAccessibleInterface* table() const override { return &m_Table; }

 private:
  QAccessibleInterface& m_Table;
};

// A period's group: named after the period, holding its cells in grid
// order, with AT-SPI's Selection interface for days. A layered pane: Orca
// then says its name alone when the focus enters it, and "not selected"
// after a day that is not.
class TAccessibleGroup final : public QAccessibleInterface {
 public:
  TAccessibleGroup(TAccessibleCalendar& Table, std::shared_ptr<TPeriod> Period)
      : m_Table(Table), m_Period(std::move(Period)) {}
  ~TAccessibleGroup() override { StopExtendingAtSpi(this); }

  const TAccessibleView& View() const;

  bool isValid() const override { return true; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  int childCount() const override {
    return std::max(0, static_cast<int>(View().Elements.size()) - 3);
  }
  QAccessibleInterface* child(int Index) const override;
  int indexOfChild(const QAccessibleInterface* Child) const override {
    const auto* Part = dynamic_cast<const TAccessiblePart*>(Child);
    const int Index = Part ? ChildIndexOfSlot(View(), Part->Slot()) : -1;
    return Index < 3 ? -1 : Index - 3;
  }
  QAccessibleInterface* childAt(int X, int Y) const override;
  QString text(QAccessible::Text Kind) const override {
    return Kind == QAccessible::Name ? FromUtf8(ControlName(View())) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::LayeredPane; }
  QAccessible::State state() const override { return {}; }

 private:
  TAccessibleCalendar& m_Table;
  std::shared_ptr<TPeriod> m_Period;
};

// The control: a table of its cells, with the caption and the paging
// buttons as further children.
class TAccessibleCalendar final : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  TAccessibleCalendar(QWidget* Widget, TCalendarControl& Control)
      : QAccessibleWidget(Widget, QAccessible::Table), m_Key(Widget), m_Control(Control) {
    LiveTables().Place(Widget) = this;
    // Before any reader can name the table: questions about cells it does
    // not have are answered in front of Qt's bridge from the start.
    GuardAtSpi();
  }

  ~TAccessibleCalendar() override {
    StopExtendingAtSpi(this);
    LiveTables().Take(m_Key);
    for (const QAccessible::Id Id : m_Parts)
      if (Id != 0) QAccessible::deleteAccessibleInterface(Id);
    if (m_NoSuchCell != 0) QAccessible::deleteAccessibleInterface(m_NoSuchCell);
    Delete(m_Shown);
    Delete(m_Left);
  }

  TCalendarControl& Control() const { return m_Control; }
  TReaderSession& Reader() const { return m_Control.Reader(); }
  QWidget* Widget() const { return widget(); }

  // What readers are told now. At the first question of a reader the
  // table answers AT-SPI's Selection interface and role as well.
  const TAccessibleView& Shown() const {
    if (!m_Extended)
      m_Extended = ExtendAtSpi(const_cast<TAccessibleCalendar*>(this), true, Selector());
    return Reader().View();
  }

  // The caption's or a button's object, or a cell's of the shown period.
  QAccessibleInterface* Part(int Slot) const { return Part(Slot, m_Shown); }

  QAccessibleInterface* Part(int Slot, const std::shared_ptr<TPeriod>& Period) const {
    if (Slot < 0 || Slot >= kAccessibleSlots) return nullptr;
    const bool Cell = Slot >= 3;
    if (Cell && !Period) return nullptr;
    QAccessible::Id& Id =
        Cell ? Period->Cells[static_cast<std::size_t>(Slot - 3)] : m_Parts[static_cast<std::size_t>(Slot)];
    if (Id == 0)
      Id = QAccessible::registerAccessibleInterface(new TAccessiblePart(
          const_cast<TAccessibleCalendar&>(*this), Slot, Cell ? Period : nullptr));
    return QAccessible::accessibleInterface(Id);
  }

  QAccessibleInterface* PartOf(const TAccessibleElement* Element) const {
    return Element ? Part(SlotOf(*Element)) : nullptr;
  }

  QAccessibleInterface* Group(const std::shared_ptr<TPeriod>& Period) const {
    if (!Period) return nullptr;
    if (Period->Group == 0) {
      auto* Group = new TAccessibleGroup(const_cast<TAccessibleCalendar&>(*this), Period);
      Period->Group = QAccessible::registerAccessibleInterface(Group);
      // Only days are selected: months and years are no selection's
      // members, and a reader says nothing of their selection.
      const TAccessibleView& V = Group->View();
      if (std::any_of(V.Elements.begin(), V.Elements.end(),
                      [](const TAccessibleElement& E) { return E.States.Selectable; }))
        ExtendAtSpi(Group, false, Selector());
    }
    return QAccessible::accessibleInterface(Period->Group);
  }

  const std::shared_ptr<TPeriod>& ShownPeriod() const {
    Shown();
    return m_Shown;
  }

  // Each announcement as Qt's events.
  void Announce(const TAnnouncement& A) {
    switch (A.Kind) {
      case TKind::ChildrenReplaced: {
        QAccessibleTableModelChangeEvent Event(Widget(),
                                               QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&Event);
        break;
      }
      case TKind::NameChanged: Send(Part(A.Slot), QAccessible::NameChanged); break;
      case TKind::DescriptionChanged: Send(Part(A.Slot), QAccessible::DescriptionChanged); break;
      case TKind::AvailabilityChanged: {
        QAccessible::State S;
        S.disabled = true;
        QAccessibleStateChangeEvent Event(Part(A.Slot), S);
        QAccessible::updateAccessibility(&Event);
        break;
      }
      case TKind::SelectionChanged:
      case TKind::FocusedSelectionChanged:
        Send(Part(A.Slot), A.Selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
        break;
      case TKind::PeriodChanged:
        // The control's children changed: the new period's group replaced
        // the old one.
        Send(Part(0), QAccessible::NameChanged);
        Send(this, QAccessible::NameChanged);
        Send(this, QAccessible::ObjectReorder);
        break;
      case TKind::FocusMoved: Send(Part(A.Slot), QAccessible::Focus); break;
      case TKind::CellsRenewed: RenewCells(); break;
      case TKind::CellRenewed: Replace(A.Slot); break;
      case TKind::ControlFocused: Send(this, QAccessible::Focus); break;
    }
  }

  // QAccessibleInterface
  QString text(QAccessible::Text Kind) const override {
    // Unnamed, the table takes the caption's name: "March 2021".
    QString Text = QAccessibleWidget::text(Kind);
    if (Kind == QAccessible::Name && Text.isEmpty()) Text = FromUtf8(ControlName(Shown()));
    return Text;
  }
  // The caption, the buttons and the shown period's group.
  int childCount() const override { return Shown().Elements.size() > 3 ? 4 : 3; }
  QAccessibleInterface* child(int Index) const override {
    if (Index >= 0 && Index < 3) return Part(Index);
    return Index == 3 && childCount() == 4 ? Group(ShownPeriod()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* Child) const override {
    if (const auto* P = dynamic_cast<const TAccessiblePart*>(Child)) return P->Slot() < 3 ? P->Slot() : -1;
    return Child && m_Shown && Child == QAccessible::accessibleInterface(m_Shown->Group) ? 3 : -1;
  }
  QAccessibleInterface* childAt(int X, int Y) const override {
    const TAccessibleElement* E =
        Shown().ElementAt(m_Control.Model(), ControlPoint(m_Control, *Widget(), X, Y));
    if (!E) return nullptr;
    return E->Role == TAccessibleRole::Cell || E->Role == TAccessibleRole::RowHeader
               ? Group(ShownPeriod())
               : PartOf(E);
  }
  // None without the keyboard focus: the view tells of the marker only then.
  QAccessibleInterface* focusChild() const override { return PartOf(Shown().Focused()); }
  void* interface_cast(QAccessible::InterfaceType Type) override {
    if (Type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(Type);
  }

  // QAccessibleTableInterface
  QAccessibleInterface* caption() const override { return Part(0); }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int Row, int Column) const override {
    QAccessibleInterface* Cell = PartOf(Shown().CellAt(Row, Column));
    return Cell ? Cell : NoSuchCell();
  }
  int selectedCellCount() const override { return Shown().SelectedElement >= 0 ? 1 : 0; }
  QList<QAccessibleInterface*> selectedCells() const override {
    if (QAccessibleInterface* Cell = PartOf(Shown().Selected())) return {Cell};
    return {};
  }
  QString columnDescription(int) const override { return {}; }
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override { return Shown().Columns; }
  int rowCount() const override { return Shown().Rows; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  // One day is selected at a time: whole rows and columns never are.
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  QAccessibleInterface* NoSuchCell() const {
    if (m_NoSuchCell == 0)
      m_NoSuchCell = QAccessible::registerAccessibleInterface(
          new TNoSuchCell(const_cast<TAccessibleCalendar&>(*this)));
    return QAccessible::accessibleInterface(m_NoSuchCell);
  }

  // A reader's selection of a cell through AT-SPI's Selection interface, as
  // through the session: what a click selects, or a day's selection cleared.
  TSelectChild Selector() const {
    return [&Reader = Reader()](QAccessibleInterface* Child, bool Selected) {
      const auto* Part = dynamic_cast<const TAccessiblePart*>(Child);
      return Part && Reader.Select(Part->Element(), Selected);
    };
  }

  void Send(QAccessibleInterface* Object, QAccessible::Event Type) {
    if (!Object) return;
    QAccessibleEvent Event(Object, Type);
    QAccessible::updateAccessibility(&Event);
  }

  // Another period (or another grid) is shown: its cells get a group and
  // objects of their own. The period before keeps its objects, answering
  // from the view it was left with, until the next one replaces it: the
  // cell the focus leaves is still there for the reader to compare the new
  // one with.
  void RenewCells() {
    Delete(m_Left);
    m_Left = std::move(m_Shown);
    m_Left->Left = true;
    m_Shown = std::make_shared<TPeriod>();
  }

  // The shown period's cell in Slot is read anew: a new object takes its
  // place.
  void Replace(int Slot) {
    if (Slot < 3 || Slot >= kAccessibleSlots) return;
    QAccessible::Id& Id = m_Shown->Cells[static_cast<std::size_t>(Slot - 3)];
    if (Id != 0) QAccessible::deleteAccessibleInterface(Id);
    Id = 0;
  }

  static void Delete(std::shared_ptr<TPeriod>& Period) {
    if (!Period) return;
    for (const QAccessible::Id Id : Period->Cells)
      if (Id != 0) QAccessible::deleteAccessibleInterface(Id);
    if (Period->Group != 0) QAccessible::deleteAccessibleInterface(Period->Group);
    Period.reset();
  }

  // The widget as the table was made for it: Qt deletes the table while the
  // widget is being destroyed, when widget() no longer finds it.
  const QWidget* m_Key;
  TCalendarControl& m_Control;
  mutable std::array<QAccessible::Id, 3> m_Parts{};  // caption and buttons
  mutable QAccessible::Id m_NoSuchCell = 0;
  mutable bool m_Extended = false;  // ExtendAtSpi took the table
  mutable std::shared_ptr<TPeriod> m_Shown = std::make_shared<TPeriod>();
  std::shared_ptr<TPeriod> m_Left;  // the period shown before
};

// The objects of a period left answer from the view it was left with.
const TAccessibleView& ViewOf(const TAccessibleCalendar& Table, const TPeriod* Period) {
  static const TAccessibleView kNone;
  if (!Period || !Period->Left) return Table.Shown();
  const TAccessibleView* Left = Table.Reader().LeftView();
  return Left ? *Left : kNone;
}

const TAccessibleView& TAccessiblePart::View() const { return ViewOf(m_Table, m_Period.get()); }

TReaderSession& TAccessiblePart::Reader() const { return m_Table.Reader(); }

QWindow* TAccessiblePart::window() const { return m_Table.window(); }

QAccessibleInterface* TAccessiblePart::parent() const {
  return m_Period ? m_Table.Group(m_Period) : &m_Table;
}

QAccessibleInterface* TAccessiblePart::table() const { return &m_Table; }

QRect TAccessiblePart::rect() const {
  const TAccessibleElement* E = Element();
  if (!E) return {};
  const QRect R = WidgetRect(m_Table.Control(), *m_Table.Widget(), E->Rect);
  return {m_Table.Widget()->mapToGlobal(R.topLeft()), R.size()};
}

int TAccessiblePart::columnIndex() const {
  const TAccessibleElement* E = Element();
  return E ? View().PlaceOf(*E).Column : -1;
}

QList<QAccessibleInterface*> TAccessiblePart::rowHeaderCells() const {
  const TAccessibleElement* E = Element();
  if (!E || E->Role != TAccessibleRole::Cell) return {};
  const int Row = View().PlaceOf(*E).Row;
  if (!ElementInSlot(View(), kFirstWeekSlot + Row)) return {};
  return {m_Table.Part(kFirstWeekSlot + Row, m_Period)};
}

int TAccessiblePart::rowIndex() const {
  const TAccessibleElement* E = Element();
  return E ? View().PlaceOf(*E).Row : -1;
}

const TAccessibleView& TAccessibleGroup::View() const { return ViewOf(m_Table, m_Period.get()); }

QWindow* TAccessibleGroup::window() const { return m_Table.window(); }
QAccessibleInterface* TAccessibleGroup::parent() const { return &m_Table; }

QAccessibleInterface* TAccessibleGroup::child(int Index) const {
  const auto& Elements = View().Elements;
  if (Index < 0 || Index >= static_cast<int>(Elements.size()) - 3) return nullptr;  // any int
  return m_Table.Part(SlotOf(Elements[static_cast<std::size_t>(Index + 3)]), m_Period);
}

QAccessibleInterface* TAccessibleGroup::childAt(int X, int Y) const {
  const TAccessibleElement* E = View().ElementAt(
      m_Table.Control().Model(), ControlPoint(m_Table.Control(), *m_Table.Widget(), X, Y));
  return E && (E->Role == TAccessibleRole::Cell || E->Role == TAccessibleRole::RowHeader)
             ? m_Table.Part(SlotOf(*E), m_Period)
             : nullptr;
}

QRect TAccessibleGroup::rect() const {
  QRect Area;
  for (const TAccessibleElement& E : View().Elements)
    if (E.Role == TAccessibleRole::Cell || E.Role == TAccessibleRole::RowHeader)
      Area |= WidgetRect(m_Table.Control(), *m_Table.Widget(), E.Rect);
  return {m_Table.Widget()->mapToGlobal(Area.topLeft()), Area.size()};
}

QAccessibleInterface* MakeInterface(const QString&, QObject* Object) {
  TCalendarControl* Control = CalendarControlOf(Object);
  return Control ? new TAccessibleCalendar(static_cast<QWidget*>(Object), *Control) : nullptr;
}

}  // namespace

void InstallAccessibleCalendar() {
  static const bool Installed = (QAccessible::installFactory(MakeInterface), true);
  (void)Installed;
}

void AnnounceToAccessibleCalendar(QWidget* Widget, const TAnnouncement& Announcement) {
  if (TAccessibleCalendar* Table = LiveTables().Find(Widget)) Table->Announce(Announcement);
}

}  // namespace koyomi::platform::qt
