// Colours and fonts as the forms store them, and their Qt equivalents.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <cstdint>

namespace koyomi::platform {

// A colour: red in the low byte, then green, then blue ($D77800 is red 0,
// green 120, blue 215). With the top byte $FF the low byte names one of the
// desktop's system colours instead, resolved when drawn.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clRed = 0x000000FF;
inline constexpr TColor clBlue = 0x00FF0000;
inline constexpr TColor clWhite = 0x00FFFFFF;

inline constexpr TColor kSystemColorFlag = 0xFF000000;
inline constexpr TColor clBtnFace = kSystemColorFlag | 0x0F;
inline constexpr TColor clWindowText = kSystemColorFlag | 0x08;
inline constexpr TColor clHighlightText = kSystemColorFlag | 0x0E;

constexpr bool IsSystemColor(TColor Color) {
  return (Color & 0xFF000000) == kSystemColorFlag;
}

constexpr TColor RGBToColor(int Red, int Green, int Blue) {
  return static_cast<TColor>((Red & 0xFF) | (Green & 0xFF) << 8 |
                             (Blue & 0xFF) << 16);
}

// The colour a TColor draws with: a fixed colour as it is, a system colour
// from Palette (an unknown system colour draws black).
QColor ResolveColor(TColor Color, const QPalette& Palette);

// WCAG contrast ratio of two colours, 1 (none) to 21 (black on white).
double ContrastRatio(const QColor& A, const QColor& B);

// The palette that system colours are drawn from on a fixed Background:
// Palette itself, or, when its window text would not read on Background (a
// dark desktop scheme behind a white control), a light scheme.
QPalette PaletteForBackground(const QPalette& Palette, const QColor& Background);

// A font as forms store it. A negative Height is the character height in
// pixels, a positive one the cell height (ascent plus internal leading).
struct TFont {
  QString Name = QStringLiteral("Segoe UI");
  int Height = -12;
  TColor Color = clWindowText;
  bool operator==(const TFont&) const = default;
};

// The Qt font for Font, sized in device pixels. Name comes first; where it
// is not installed a Japanese-capable sans-serif takes its place, so that
// digits, Latin and Japanese text share one design.
QFont ToQFont(const TFont& Font);

}  // namespace koyomi::platform
