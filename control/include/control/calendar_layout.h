// Where each part of the calendar control lies: a pure function of the
// model's size, header fonts, view and caption, and of the face's measure of
// text. The model keeps the last one and makes it anew at most once an input.
#pragma once

#include "calendar/calendar_grid.h"
#include "control/graphics.h"

namespace koyomi {

class TCalendarModel;

// Where the parts of a view lie, in the control's pixels, and the caption's
// font: the header's, shrunk only when the caption would not fit beside the
// buttons.
struct TCalendarLayout {
  TRect Header, Caption, PrevButton, NextButton, DayNames, Grid;
  // The month view's week-number column, left of Grid; empty when none.
  TRect WeekNumbers;
  int Rows = kMaxWeekCount;
  int Columns = kColumnCount;
  // The line under each day's number that holds its 六曜, in pixels; 0 when
  // none is shown. The number keeps the rest of the cell.
  int RokuyoLine = 0;
  TFont CaptionFont;
  int CaptionPixels = 12;

  TRect Cell(int Index) const;
  int CellAt(TPoint Point) const;  // -1 outside every cell
  int CellCount() const { return Rows * Columns; }
  // Row Row's week number, level with its cells; empty without the column.
  TRect WeekNumberCell(int Row) const;
  // Row of the week number at Point, -1 outside the column.
  int WeekNumberAt(TPoint Point) const;
  // Where a day cell's number and its 六曜 are written.
  TRect NumberRect(const TRect& Cell) const;
  TRect RokuyoRect(const TRect& Cell) const;
};

// How much wider and taller the control must be than without them to give
// its week-number column and its 六曜 lines their room: the column's width,
// and a line for each week row (whatever the view, so that zooming resizes
// nothing). Nothing while they are not shown.
struct TExtraSize {
  int Width = 0, Height = 0;
  bool operator==(const TExtraSize&) const = default;
};
TExtraSize ExtraSizeFor(const TCalendarModel& Model);

// The week-number column's width: two digits of the day names' font with
// room either side; 0 without the column.
int WeekColumnWidth(const TCalendarModel& Model);

// The smallest character height a caption shrinks to before it is cut.
inline constexpr int kMinCaptionPixels = 8;

// Model's layout as it stands. Measures the caption with Model's words,
// once at the header font's own size when it fits there.
TCalendarLayout LayOut(const TCalendarModel& Model);

}  // namespace koyomi
