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
  int Rows = kMaxWeekCount;
  int Columns = kColumnCount;
  TFont CaptionFont;
  int CaptionPixels = 12;

  TRect Cell(int Index) const;
  int CellAt(TPoint Point) const;  // -1 outside every cell
  int CellCount() const { return Rows * Columns; }
};

// The smallest character height a caption shrinks to before it is cut.
inline constexpr int kMinCaptionPixels = 8;

// Model's layout as it stands. Measures the caption with Model's words,
// once at the header font's own size when it fits there.
TCalendarLayout LayOut(const TCalendarModel& Model);

}  // namespace koyomi
