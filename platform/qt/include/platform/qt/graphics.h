// The calendar core's colours and fonts as Qt's.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

#include "control/graphics.h"

namespace koyomi::platform::qt {

// A fixed TColor as a QColor.
inline QColor ToQColor(TColor Color) {
  return QColor(GetRValue(Color), GetGValue(Color), GetBValue(Color));
}

inline TColor FromQColor(const QColor& Color) {
  return RGBToColor(Color.red(), Color.green(), Color.blue());
}

// The desktop's system colours from Palette. Its scheme is dark when the
// fill of its views (Base) is darker than their text: a form sets its own
// Window colour, which the platform theme's palette never gave. Qt tells
// no high-contrast mode here.
TSystemColors SystemColors(const QPalette& Palette);

// The Qt font for Font at Pixels character height (its own height when
// Pixels is 0), in device pixels. Where Name is not installed, as "Segoe
// UI" is not outside Windows, Lato takes its place: its Latin letters and
// figures come within a few per cent of its widths, so the stored layout
// holds. Japanese text falls back to Noto Sans CJK JP, then DejaVu Sans.
QFont ToQFont(const TFont& Font, int Pixels = 0);

}  // namespace koyomi::platform::qt
