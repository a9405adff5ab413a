// The calendar's accessible table on Qt. Every answer comes from the
// control's description (TCalendarView::Describe), kept from one change of
// the view to the next so that the differences can be announced.
#include "accessible_calendar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <array>
#include <optional>
#include <unordered_map>

#include "platform/accessible_calendar.h"
#include "platform/calendar_view.h"

namespace koyomi::platform::qt {

namespace {

using TPart = TCalendarModel::TPart;

class TAccessibleCalendar;

// The live tables by widget, so that a change reaches only a table a reader
// has asked for.
std::unordered_map<const QWidget*, TAccessibleCalendar*>& LiveTables() {
  static std::unordered_map<const QWidget*, TAccessibleCalendar*> Tables;
  return Tables;
}

QString FromUtf8(const std::string& Text) {
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

// One child of the table, by slot: the caption, a paging button or a cell.
// It stays while the view pages; its element comes and goes with the slot.
class TAccessiblePart final : public QAccessibleInterface,
                              public QAccessibleTableCellInterface,
                              public QAccessibleActionInterface {
 public:
  TAccessiblePart(TAccessibleCalendar& Table, int Slot) : m_Table(Table), m_Slot(Slot) {}

  int Slot() const { return m_Slot; }
  const TAccessibleElement* Element() const;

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
    if (E->Role == TAccessibleRole::Cell) {
      S.selectable = S.focusable = true;
      S.selected = E->States.Selected;
      S.focused = E->States.Focused;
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
  // The day-name row is painted, not offered: the cell's name has its weekday.
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override;
  int rowIndex() const override;
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

  // QAccessibleActionInterface: a press is a click on the part, when it
  // does something.
  QStringList actionNames() const override {
    const TAccessibleElement* E = Element();
    if (!E || !E->States.Activatable) return {};
    return {pressAction()};
  }
  void doAction(const QString& Name) override;
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  TAccessibleCalendar& m_Table;
  int m_Slot;
};

// The control: a table of its cells, with the caption and the paging
// buttons as further children.
class TAccessibleCalendar final : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  TAccessibleCalendar(QWidget* Widget, TCalendarView& View)
      : QAccessibleWidget(Widget, QAccessible::Table), m_Key(Widget), m_View(View) {
    LiveTables()[Widget] = this;
  }

  ~TAccessibleCalendar() override {
    LiveTables().erase(m_Key);
    for (const QAccessible::Id Id : m_Parts)
      if (Id != 0) QAccessible::deleteAccessibleInterface(Id);
  }

  TCalendarView& View() const { return m_View; }
  QWidget* Widget() const { return widget(); }

  // What readers are told now; described at the first question after a
  // change.
  const TAccessibleView& Shown() const {
    if (!m_Shown) m_Shown = Describe();
    return *m_Shown;
  }

  QAccessibleInterface* Part(int Slot) const {
    if (Slot < 0 || Slot >= kAccessibleSlots) return nullptr;
    QAccessible::Id& Id = m_Parts[static_cast<std::size_t>(Slot)];
    if (Id == 0)
      Id = QAccessible::registerAccessibleInterface(
          new TAccessiblePart(const_cast<TAccessibleCalendar&>(*this), Slot));
    return QAccessible::accessibleInterface(Id);
  }

  QAccessibleInterface* PartOf(const TAccessibleElement* Element) const {
    return Element ? Part(SlotOf(*Element)) : nullptr;
  }

  // The view may have changed. With a reader listening, it hears what did;
  // without, the description is only dropped.
  void Changed() {
    if (!QAccessible::isActive() || !m_Shown) {
      m_Shown.reset();
      return;
    }
    TAccessibleView Now = Describe();
    const TAccessibleChanges Changes = CompareViews(*m_Shown, Now);
    m_Shown = std::move(Now);
    Announce(Changes);
  }

  void AnnounceFocus() {
    if (!QAccessible::isActive() || !Widget()->hasFocus()) return;
    if (QAccessibleInterface* Cell = PartOf(At(Shown().FocusedElement))) {
      QAccessibleEvent Event(Cell, QAccessible::Focus);
      QAccessible::updateAccessibility(&Event);
    }
  }

  // QAccessibleInterface
  QString text(QAccessible::Text Kind) const override {
    // Unnamed, the table takes the caption's name: "March 2021".
    QString Text = QAccessibleWidget::text(Kind);
    if (Kind == QAccessible::Name && Text.isEmpty())
      if (const auto* Caption = Shown().Find(TPart::Caption)) Text = FromUtf8(Caption->Name);
    return Text;
  }
  int childCount() const override { return static_cast<int>(Shown().Elements.size()); }
  QAccessibleInterface* child(int Index) const override {
    const auto& Elements = Shown().Elements;
    if (Index < 0 || Index >= static_cast<int>(Elements.size())) return nullptr;
    return PartOf(&Elements[static_cast<std::size_t>(Index)]);
  }
  int indexOfChild(const QAccessibleInterface* Child) const override {
    const auto* Part = dynamic_cast<const TAccessiblePart*>(Child);
    const TAccessibleElement* E = Part ? ElementInSlot(Shown(), Part->Slot()) : nullptr;
    return E ? static_cast<int>(E - Shown().Elements.data()) : -1;
  }
  QAccessibleInterface* childAt(int X, int Y) const override {
    const QPoint P = Widget()->mapFromGlobal(QPoint(X, Y));
    return PartOf(Shown().ElementAt(m_View, {P.x(), P.y()}));
  }
  QAccessibleInterface* focusChild() const override {
    if (!Widget()->hasFocus()) return nullptr;
    return PartOf(At(Shown().FocusedElement));
  }
  void* interface_cast(QAccessible::InterfaceType Type) override {
    if (Type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(Type);
  }

  // QAccessibleTableInterface
  QAccessibleInterface* caption() const override { return Part(0); }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int Row, int Column) const override {
    const TAccessibleView& V = Shown();
    if (Row < 0 || Row >= V.Rows || Column < 0 || Column >= V.Columns) return nullptr;
    return PartOf(V.Find(TPart::Cell, Row * V.Columns + Column));
  }
  int selectedCellCount() const override { return Shown().SelectedElement >= 0 ? 1 : 0; }
  QList<QAccessibleInterface*> selectedCells() const override {
    if (QAccessibleInterface* Cell = PartOf(At(Shown().SelectedElement))) return {Cell};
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
  TAccessibleView Describe() const {
    TAccessibleView V = m_View.Describe();
    ReportFocusOnlyWith(V, Widget()->hasFocus());
    return V;
  }

  const TAccessibleElement* At(int Index) const {
    const auto& Elements = Shown().Elements;
    return Index < 0 ? nullptr : &Elements[static_cast<std::size_t>(Index)];
  }

  void Announce(const TAccessibleChanges& Changes) {
    if (Changes.Reshaped) {
      QAccessibleTableModelChangeEvent Event(Widget(),
                                             QAccessibleTableModelChangeEvent::ModelReset);
      QAccessible::updateAccessibility(&Event);
    }
    const auto Send = [this](int Slot, QAccessible::Event Type) {
      QAccessibleEvent Event(Part(Slot), Type);
      QAccessible::updateAccessibility(&Event);
    };
    for (const int Slot : Changes.Renamed) Send(Slot, QAccessible::NameChanged);
    for (const int Slot : Changes.Redescribed) Send(Slot, QAccessible::DescriptionChanged);
    for (const auto& [Slot, Flipped] : Changes.Restated) {
      QAccessible::State S;
      S.disabled = Flipped.Disabled;
      S.selected = Flipped.Selected;
      S.focused = Flipped.Focused;
      if (!S.disabled && !S.selected && !S.focused) continue;
      QAccessibleStateChangeEvent Event(Part(Slot), S);
      QAccessible::updateAccessibility(&Event);
    }
    if (Changes.Renamed.size() > 0 && Changes.Renamed.front() == 0) {
      // The caption names the table too.
      QAccessibleEvent Event(Widget(), QAccessible::NameChanged);
      QAccessible::updateAccessibility(&Event);
    }
    if (Changes.SelectionChanged) {
      QAccessibleInterface* Selected = PartOf(At(Shown().SelectedElement));
      QAccessibleEvent Event(Selected ? Selected : const_cast<TAccessibleCalendar*>(this),
                             QAccessible::Selection);
      QAccessible::updateAccessibility(&Event);
    }
    if (Changes.FocusMovedTo >= 0) Send(Changes.FocusMovedTo, QAccessible::Focus);
  }

  // The widget as the table was made for it: Qt deletes the table while the
  // widget is being destroyed, when widget() no longer finds it.
  const QWidget* m_Key;
  TCalendarView& m_View;
  mutable std::optional<TAccessibleView> m_Shown;
  mutable std::array<QAccessible::Id, kAccessibleSlots> m_Parts{};
};

const TAccessibleElement* TAccessiblePart::Element() const {
  return ElementInSlot(m_Table.Shown(), m_Slot);
}

QWindow* TAccessiblePart::window() const { return m_Table.window(); }
QAccessibleInterface* TAccessiblePart::parent() const { return &m_Table; }

QRect TAccessiblePart::rect() const {
  const TAccessibleElement* E = Element();
  if (!E) return {};
  const QPoint TopLeft = m_Table.Widget()->mapToGlobal(QPoint(E->Rect.Left, E->Rect.Top));
  return {TopLeft.x(), TopLeft.y(), E->Rect.Width, E->Rect.Height};
}

int TAccessiblePart::columnIndex() const {
  const TAccessibleElement* E = Element();
  const int Columns = m_Table.Shown().Columns;
  return E && E->Index >= 0 && Columns > 0 ? E->Index % Columns : -1;
}

int TAccessiblePart::rowIndex() const {
  const TAccessibleElement* E = Element();
  const int Columns = m_Table.Shown().Columns;
  return E && E->Index >= 0 && Columns > 0 ? E->Index / Columns : -1;
}

void TAccessiblePart::doAction(const QString& Name) {
  const TAccessibleElement* E = Element();
  if (!E || !E->States.Activatable || Name != pressAction()) return;
  TCalendarView& View = m_Table.View();
  switch (E->Part) {
    case TPart::Caption: View.ZoomOut(); break;
    case TPart::PrevButton: View.PagePrevious(); break;
    case TPart::NextButton: View.PageNext(); break;
    case TPart::Cell: View.ClickCell(E->Index); break;
    case TPart::None: break;
  }
}

QAccessibleInterface* MakeInterface(const QString&, QObject* Object) {
  TCalendarView* View = CalendarViewOf(Object);
  return View ? new TAccessibleCalendar(static_cast<QWidget*>(Object), *View) : nullptr;
}

TAccessibleCalendar* LiveTable(QWidget* Widget) {
  const auto It = LiveTables().find(Widget);
  return It == LiveTables().end() ? nullptr : It->second;
}

}  // namespace

void InstallAccessibleCalendar() {
  static const bool Installed = (QAccessible::installFactory(MakeInterface), true);
  (void)Installed;
}

void AccessibleCalendarChanged(QWidget* Widget) {
  if (TAccessibleCalendar* Table = LiveTable(Widget)) Table->Changed();
}

void AnnounceAccessibleFocus(QWidget* Widget) {
  if (TAccessibleCalendar* Table = LiveTable(Widget)) Table->AnnounceFocus();
}

}  // namespace koyomi::platform::qt
