// Reading rendered widgets: what colour a day cell's number is drawn in.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <chrono>

#include "platform/calendar_view.h"

namespace koyomi::testing {

inline QImage Render(QWidget& Widget) {
  return Widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixels of Rect exactly Color: the core of glyph strokes is drawn without
// blending, so a number in a colour leaves a few dozen of them.
inline int CountColor(const QImage& Image, QRect Rect, QColor Color) {
  int N = 0;
  const QRgb Want = Color.rgb();
  Rect &= Image.rect();
  for (int Y = Rect.top(); Y <= Rect.bottom(); ++Y)
    for (int X = Rect.left(); X <= Rect.right(); ++X)
      N += (Image.pixel(X, Y) & 0xFFFFFF) == (Want & 0xFFFFFF);
  return N;
}

inline constexpr int kInk = 12;  // fewest pixels a drawn day number leaves

inline platform::TDaySerial Day(int Y, unsigned M, unsigned D) {
  return platform::ToDaySerial(std::chrono::year{Y} / M / D);
}

// Where View draws Day in its shown month; an empty rect outside the grid.
inline QRect CellOf(const platform::TCalendarView& View, platform::TDaySerial D) {
  const int Cell = platform::MonthCellOf(View.ShownMonth(), D, View.FirstDayOfWeek());
  return Cell < 0 ? QRect() : View.Layout().Cell(Cell);
}

// The centre of a cell's number area, the corner of its background.
inline QPoint BackgroundPoint(QRect Cell) { return Cell.topLeft() + QPoint(2, 2); }

inline const QColor kRed{255, 0, 0};
inline const QColor kBlue{0, 0, 255};
inline const QColor kBlack{0, 0, 0};
inline const QColor kWhite{255, 255, 255};
inline const QColor kTodayBlue{0, 120, 215};  // $D77800

}  // namespace koyomi::testing
