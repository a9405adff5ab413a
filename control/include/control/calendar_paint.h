// How the calendar control is drawn: every part on a face's canvas, each
// cell decided in a written order, with the draw-day-item event before each
// day cell.
#pragma once

#include <functional>
#include <string>

#include "control/calendar_model.h"

namespace koyomi {

// The cell the draw-day-item event is raised for.
struct TCellItemViewInfo {
  TDaySerial Date = 0;  // the cell's day
  TRect Rect;           // where the cell is drawn
};

// How a day cell is about to be drawn. The handler may change BkColor,
// ForegroundColor and Text, or draw the whole cell itself on Canvas and set
// Handled, after which the control draws nothing of it.
struct TDrawViewInfoParams {
  TColor BkColor = clWhite;
  TColor ForegroundColor = clWindowText;
  std::string Text;
  TCanvas* Canvas = nullptr;
  bool Handled = false;
};

using TDrawViewInfoEvent = std::function<void(TObject* Sender, TDrawViewInfoParams& DrawParams,
                                              TCellItemViewInfo& CalendarViewViewInfo)>;

// Draws the whole control as Model shows it on Canvas. In the month view
// OnDrawDayItem is raised (with Model's Sender) for each day of the years 1
// to 9999 in the grid, before its cell is drawn. Each cell is decided in
// this order:
//   background: TodayColor for today (HighlightToday), else Color for the
//     shown period, DisabledColor for the days of other months and the
//     years outside the decade; the handler may replace it; a selected
//     day not today is tinted a fifth towards TodayColor;
//   number colour: clHighlightText for today, else the font's; the
//     handler's choice wins, except on today: there the number stays in
//     clHighlightText and the handler's colour (a Sunday's red) becomes a
//     2-pixel ring at the cell's edge, so that the number reads on
//     TodayColor whatever kind of day today is;
//   frames: selected: 2 pixels of TodayColor, or 1 pixel of the number's
//     colour inside today's cell; focus marker (with the keyboard focus
//     only): dotted, in clWindowText, or the number's colour on today,
//     3 pixels in or nearer the cell's edge as the text needs, so that a
//     pixel stays clear between it and the text;
//     hover: 1 pixel of TodayColor half-mixed with the background, so it
//     never reads as another month's day.
// A paging button the pointer rests on is shaded, darker while held; one at
// the limit has a faded chevron. Every colour is drawn as the model's
// scheme draws it (TCalendarModel::Scheme): the form's red and blue become
// a dark scheme's lighter shades; where the scheme has a grey text (high
// contrast) the numbers of the other months' days and years and a chevron
// at the limit take it.
void PaintCalendar(TCalendarModel& Model, TCanvas& Canvas,
                   const TDrawViewInfoEvent& OnDrawDayItem = {});

}  // namespace koyomi
