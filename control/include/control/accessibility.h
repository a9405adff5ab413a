// What a screen reader is told about the calendar control: for the shown
// view, one element for the caption, each paging button and each cell, with
// its spoken name, role, states and rectangle; and, as the view changes,
// what to announce and in which order. Worked out here once, so the faces
// only translate it to their toolkit's accessibility interfaces and events.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "control/calendar_model.h"
#include "control/tooltip.h"

namespace koyomi {

enum class TAccessibleRole {
  Label,      // the caption: the shown period
  Button,     // a paging button
  Cell,       // a day, a month of the year view or a year of the decade view
  RowHeader,  // a week's number, beside its row of days
};

// Neither AT-SPI nor MSAA has states for Today and OtherPeriod: faces speak
// them through the element's Description, which already holds them.
struct TAccessibleStates {
  bool Disabled = false;     // a paging button at the limit
  bool Activatable = false;  // activating it does something
  bool Selectable = false;   // a day (month view): activating it selects it
  bool Selected = false;     // the selected day (month view only)
  bool Focused = false;      // the focus marker is on it; the face reports it
                             // as focused only while the control has the focus
  bool Today = false;        // today's day, month or year
  bool OtherPeriod = false;  // a grey cell: a day of another month, a year
                             // outside the decade
  bool operator==(const TAccessibleStates&) const = default;
};

struct TAccessibleElement {
  TAccessibleRole Role = TAccessibleRole::Cell;
  TCalendarModel::TPart Part = TCalendarModel::TPart::None;
  // For cells, the index in the view's grid (the one ClickCell takes); row
  // Index / Columns, column Index % Columns. For a week number its row; -1
  // for the other parts.
  int Index = -1;
  std::string Name;
  // What the name leaves out: for the caption what activating it does, for a
  // cell "Today" and whether it lies outside the shown period, and for a
  // day its almanac (solar term, 雑節, lunisolar date, 六曜).
  std::string Description;
  TRect Rect;  // in the control's pixels
  TAccessibleStates States;
  // The cell's day (month view), or the first day of its month or year;
  // 0 for the caption and buttons.
  TDaySerial Day = 0;
};

// Where grid index Index lies in a grid of Rows x Columns (Index is Row *
// Columns + Column, as a reader's table counts its cells): -1 and -1
// outside it. GridIndexOf is the other way, -1 outside.
struct TGridPlace {
  int Row = -1, Column = -1;
  bool operator==(const TGridPlace&) const = default;
};
TGridPlace GridPlaceOf(int Index, int Rows, int Columns);
int GridIndexOf(int Row, int Column, int Rows, int Columns);

// A reader's moves from an element to another.
enum class TNavigation { First, Last, Next, Previous, Up, Down, Left, Right };

struct TAccessibleView {
  int Rows = 0, Columns = 0;  // of the cell grid
  // The caption, the previous and next buttons, the offered cells in grid
  // order, then the rows' week numbers when shown. Cells outside the years 1
  // to 9999 are left out, and so are the week numbers of their rows.
  std::vector<TAccessibleElement> Elements;
  int FocusedElement = -1;   // index into Elements of the focus marker's cell
  int SelectedElement = -1;  // of the selected day's cell, when shown

  // The element whose rectangle holds Point, nullptr when none does (also for
  // a cell that is left out).
  const TAccessibleElement* ElementAt(const TCalendarModel& Model, TPoint Point) const;
  // The element of a part (Cell for TPart::Cell), nullptr when not offered.
  const TAccessibleElement* Find(TCalendarModel::TPart Part, int Cell = -1) const;
  // The focus marker's cell and the selected day's, nullptr when not shown.
  const TAccessibleElement* Focused() const { return ElementAtIndex(FocusedElement); }
  const TAccessibleElement* Selected() const { return ElementAtIndex(SelectedElement); }
  // The cell at Row and Column, nullptr outside the grid and for a cell
  // that is left out; and where a cell lies (-1 and -1 for the caption and
  // the buttons).
  const TAccessibleElement* CellAt(int Row, int Column) const;
  TGridPlace PlaceOf(const TAccessibleElement& Element) const;
  // Where a reader's move To leads from From (nullptr: the control
  // itself), nullptr when nowhere: from the control First and Last reach its
  // first and last child; from a child Next and Previous run in child
  // order, and the others reach a cell's neighbours in the grid.
  const TAccessibleElement* Navigate(const TAccessibleElement* From, TNavigation To) const;
  // Whether Element is one of this view's, not of an earlier one.
  bool Holds(const TAccessibleElement* Element) const {
    return Element && Element >= Elements.data() && Element < Elements.data() + Elements.size();
  }

 private:
  const TAccessibleElement* ElementAtIndex(int Index) const {
    return Index < 0 ? nullptr : &Elements[static_cast<std::size_t>(Index)];
  }
};

// The elements of the model's shown view in Language. Today is today's
// serial; Holidays may be empty (no holiday names are spoken then). Cost: one
// holiday look-up per offered day; faces build it again after each change
// the model reports, not per query.
TAccessibleView DescribeCalendar(const TCalendarModel& Model, TDaySerial Today,
                                 TLanguage Language, const THolidayLookup& Holidays = {});

// A week number as a reader hears it: "Week 9", "第9週".
std::string WeekName(int Week, TLanguage Language);

// The name of what activating an element does, as a reader lists it:
// "Press", "押す".
std::string_view PressActionName(TLanguage Language);

// ---- keeping a screen reader in step with the control

// The control's accessible children by slot: the caption, the previous and
// next buttons, one per grid cell, then one per row's week number, so that
// a cell keeps its object while the view pages. A slot whose element is not
// offered (a cell of a smaller grid, or beyond the years 1 to 9999, a week
// number not shown) is empty.
inline constexpr int kFirstWeekSlot = 3 + kMonthCellCount;
inline constexpr int kAccessibleSlots = kFirstWeekSlot + kMaxWeekCount;

int SlotOf(const TAccessibleElement& Element);
// The element in Slot, nullptr when the slot is empty.
const TAccessibleElement* ElementInSlot(const TAccessibleView& View, int Slot);
// The index of Slot's element in View.Elements (its child index), -1 when
// the slot is empty.
int ChildIndexOfSlot(const TAccessibleView& View, int Slot);
// What the control itself is called: the shown period, "March 2021".
const std::string& ControlName(const TAccessibleView& View);

// A screen reader hears of the focus marker only while the control has the
// keyboard focus: without it, no element of View is Focused.
void ReportFocusOnlyWith(TAccessibleView& View, bool ControlHasFocus);

// One thing a face tells screen readers, in its own API's terms.
struct TAnnouncement {
  enum class TKind {
    // Rows, columns or the set of offered slots changed: readers read the
    // children anew.
    ChildrenReplaced,
    // Slot's name or description changed (paging renames the cells, zooming
    // the buttons). Never the caption's: that is PeriodChanged.
    NameChanged,
    DescriptionChanged,
    // Slot, a paging button, became available or unavailable.
    AvailabilityChanged,
    // Slot's cell became selected (Selected) or stopped being selected.
    SelectionChanged,
    // The same for the focus marker's cell while the marker stays on it
    // (Enter or Space on it): the listener hears that day and its new state
    // again, as a focus move would tell them.
    FocusedSelectionChanged,
    // Another month, year or decade is shown: the caption, and with it the
    // control, has a new name (slot 0). The listener hears it before the
    // focused cell.
    PeriodChanged,
    // The focus marker is on Slot's cell and the listener has not heard its
    // day: it moved, paged to another day, the period changed or the
    // control gained the keyboard focus.
    FocusMoved,
    // What a reader session (control/reader_session.h) adds for how a
    // face's tree holds its cells. Cells by period: the cells are new objects
    // from here on (the first of what a new period or grid announces), and
    // Slot's cell is a new object, read with its state when it gains the
    // focus next. Cells by slot: the control itself gains the focus, named
    // after the new period, before its cell does.
    CellsRenewed,
    CellRenewed,
    ControlFocused,
  };
  TKind Kind = TKind::ChildrenReplaced;
  int Slot = -1;
  bool Selected = false;  // for SelectionChanged: the cell's new state
  bool operator==(const TAnnouncement&) const = default;
};

// What screen readers were last told, and what to tell them when it
// changes. A face keeps one per control: it answers readers' questions from
// View() and announces what Update returns, in that order. Until a reader
// has asked (Holds() is false) nothing is described and nothing announced.
class TAccessibleTracker {
 public:
  bool Holds() const { return m_Shown.has_value(); }
  // The view readers are told about. Only while Holds().
  const TAccessibleView& View() const { return *m_Shown; }
  // Keeps View (its focus reported only with the keyboard focus) without
  // announcing anything: the first description a reader asks for.
  void Keep(TAccessibleView View, bool ControlHasFocus);
  // Keeps View as Keep does and returns what changed since the last view
  // kept, in the order to announce it: children, names, descriptions,
  // availability, selection (cells that stopped being selected first, the
  // focused cell last), the period, the focus. Returns nothing when no view
  // was kept before.
  std::vector<TAnnouncement> Update(TAccessibleView View, bool ControlHasFocus);
  // Readers are gone or the control changed beyond comparing: the next
  // question describes afresh.
  void Forget() { m_Shown.reset(); }

 private:
  std::optional<TAccessibleView> m_Shown;
};

}  // namespace koyomi
