// What a screen reader is told about the calendar control: for the shown
// view, one element for the caption, each paging button and each cell, with
// its spoken name, role, states and rectangle. Worked out here once, so the
// faces only translate it to their toolkit's accessibility interfaces.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "control/calendar_model.h"
#include "calendar/names.h"

namespace koyomi {

// A day's holiday names, UTF-8; Japanese empty when the day is no holiday.
// English may be empty for a holiday without an English name.
struct THolidayNames {
  std::string Japanese;
  std::string English;
};

// The holiday names of a day of the years 1 to 9999. The core lies below the
// holiday rules, so the form supplies them.
using THolidayLookup = std::function<THolidayNames(TDaySerial Day)>;

enum class TAccessibleRole {
  Label,   // the caption: the shown period
  Button,  // a paging button
  Cell,    // a day, a month of the year view or a year of the decade view
};

// Neither AT-SPI nor MSAA has states for Today and OtherPeriod: faces speak
// them through the element's Description, which already holds them.
struct TAccessibleStates {
  bool Disabled = false;     // a paging button at the limit
  bool Activatable = false;  // activating it does something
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
  // Index / Columns, column Index % Columns. -1 for the other parts.
  int Index = -1;
  std::string Name;
  // What the name leaves out: for the caption what activating it does, for a
  // cell "Today" and whether it lies outside the shown period. Often empty.
  std::string Description;
  TRect Rect;  // in the control's pixels
  TAccessibleStates States;
  // The cell's day (month view), or the first day of its month or year;
  // 0 for the caption and buttons.
  TDaySerial Day = 0;
};

struct TAccessibleView {
  int Rows = 0, Columns = 0;  // of the cell grid
  // The caption, the previous and next buttons, then the offered cells in
  // grid order. Cells outside the years 1 to 9999 are left out.
  std::vector<TAccessibleElement> Elements;
  int FocusedElement = -1;   // index into Elements of the focus marker's cell
  int SelectedElement = -1;  // of the selected day's cell, when shown

  // The element whose rectangle holds Point, nullptr when none does (also for
  // a cell that is left out).
  const TAccessibleElement* ElementAt(const TCalendarModel& Model, TPoint Point) const;
  // The element of a part (Cell for TPart::Cell), nullptr when not offered.
  const TAccessibleElement* Find(TCalendarModel::TPart Part, int Cell = -1) const;
};

// The elements of the model's shown view in Language. Today is today's
// serial; Holidays may be empty (no holiday names are spoken then). Cost: one
// holiday look-up per offered day; faces build it again after each change
// the model reports, not per query.
TAccessibleView DescribeCalendar(const TCalendarModel& Model, TDaySerial Today,
                                 TLanguage Language, const THolidayLookup& Holidays = {});

// A day's spoken name: "Saturday, 20 March 2021, Vernal Equinox Day (春分の日)",
// "2021年3月20日 土曜日 春分の日". Day must lie in the years 1 to 9999.
std::string DayName(TDaySerial Day, TLanguage Language, const THolidayNames& Holiday = {});

}  // namespace koyomi
