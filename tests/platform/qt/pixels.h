// Reading rendered widgets: what colour a day cell's number is drawn in.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <chrono>
#include <cstdlib>

#include "platform/calendar_view.h"
#include "platform/qt/graphics.h"
#include "platform/qt/widgets.h"

namespace koyomi::testing {

inline QImage Render(QWidget& Widget) {
  return Widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QImage Render(const platform::TControl& Control) {
  return Render(*platform::qt::Widget(Control));
}

// Pixels of Rect in Color, give or take a little blending in each channel:
// the cores of glyph strokes, so a number in a colour leaves a dozen or more
// of them, and a number in another colour none.
inline int CountColor(const QImage& Image, QRect Rect, QColor Color) {
  constexpr int kBlend = 24;  // of 255; far below the gap between any two inks
  int N = 0;
  Rect &= Image.rect();
  for (int Y = Rect.top(); Y <= Rect.bottom(); ++Y)
    for (int X = Rect.left(); X <= Rect.right(); ++X) {
      const QRgb P = Image.pixel(X, Y);
      N += std::abs(qRed(P) - Color.red()) <= kBlend && std::abs(qGreen(P) - Color.green()) <= kBlend &&
           std::abs(qBlue(P) - Color.blue()) <= kBlend;
    }
  return N;
}

inline constexpr int kInk = 12;  // fewest pixels a drawn day number leaves

inline TDaySerial Day(int Y, unsigned M, unsigned D) {
  return ToDaySerial(std::chrono::year{Y} / M / D);
}

inline QRect ToQRect(const TRect& R) { return {R.Left, R.Top, R.Width, R.Height}; }

// Where View draws Day in its shown month; an empty rect outside the grid.
inline QRect CellOf(const platform::TCalendarView& View, TDaySerial D) {
  const int Cell = MonthCellOf(View.Model().ShownMonth(), D, View.Model().FirstDayOfWeek());
  return Cell < 0 ? QRect() : ToQRect(View.Model().Layout().Cell(Cell));
}

// The corner of a cell's background, clear of its number and frames.
inline QPoint BackgroundPoint(QRect Cell) { return Cell.topLeft() + QPoint(4, 4); }

// The colour clBtnFace draws with on View's palette.
inline QColor BtnFace(const platform::TCalendarView& View) {
  return platform::qt::ToQColor(ResolveColor(
      clBtnFace, platform::qt::SystemColors(platform::qt::Widget(View)->palette())));
}

inline const QColor kRed{255, 0, 0};
inline const QColor kBlue{0, 0, 255};
inline const QColor kBlack{0, 0, 0};
inline const QColor kWhite{255, 255, 255};
inline const QColor kTodayBlue{0, 120, 215};  // $D77800

}  // namespace koyomi::testing
