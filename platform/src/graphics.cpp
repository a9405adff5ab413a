/*
 * Turns the platform's colours and fonts into Qt's and keeps text readable on a given background.
 * System colours come from a palette's active group, others from their own bytes.
 * PaletteForBackground checks the window text with ContrastRatio and, when it falls short, returns
 * a copy with fixed light-scheme colours.
 */
#include "platform/graphics.h"

#include <algorithm>
#include <cmath>

namespace koyomi::platform {

QColor ResolveColor(TColor Color, const QPalette& Palette) {
  // Red is the low byte: 0x336699 gives red 0x99, green 0x66, blue 0x33.
  if (!IsSystemColor(Color))
    return QColor(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
  switch (Color) {
    case clWindowText:
      return Palette.color(QPalette::Active, QPalette::WindowText);
    case clHighlightText:
      return Palette.color(QPalette::Active, QPalette::HighlightedText);
    case clBtnFace:
      return Palette.color(QPalette::Active, QPalette::Button);
    default:
      return Qt::black;
  }
}

namespace {

double Channel(double V) {  // sRGB to linear, V in [0, 1]
  return V <= 0.04045 ? V / 12.92 : std::pow((V + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& C) {  // [0, 1]
  return 0.2126 * Channel(C.redF()) + 0.7152 * Channel(C.greenF()) +
         0.0722 * Channel(C.blueF());
}

}  // namespace

// The lighter colour is the numerator, so argument order does not matter: black and white give
// 1.05 / 0.05 = 21.
double ContrastRatio(const QColor& A, const QColor& B) {
  const double La = Luminance(A), Lb = Luminance(B);
  return (std::max(La, Lb) + 0.05) / (std::min(La, Lb) + 0.05);
}

QPalette PaletteForBackground(const QPalette& Palette, const QColor& Background) {
  // 4.5 is the usual floor for body text; any desktop's own light scheme
  // clears it against white.
  constexpr double kReadable = 4.5;
  if (ContrastRatio(Palette.color(QPalette::Active, QPalette::WindowText),
                    Background) >= kReadable)
    return Palette;
  // Replaces just the three roles ResolveColor reads.
  QPalette Light = Palette;
  for (auto Group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    Light.setColor(Group, QPalette::WindowText, Qt::black);
    Light.setColor(Group, QPalette::HighlightedText, Qt::white);
    Light.setColor(Group, QPalette::Button, QColor(0xF0, 0xF0, 0xF0));
  }
  return Light;
}

QFont ToQFont(const TFont& Font) {
  const QStringList Families{Font.Name, QStringLiteral("Noto Sans CJK JP"),
                             QStringLiteral("DejaVu Sans")};
  QFont Result;
  Result.setFamilies(Families);
  Result.setStyleHint(QFont::SansSerif);
  // A cell height includes the internal leading, about a fifth of it.
  const int Pixels = Font.Height < 0 ? -Font.Height : Font.Height * 4 / 5;
  // Height -12 gives 12 pixels and 15 gives 12; 0 becomes 1, as Qt refuses a pixel size of zero.
  Result.setPixelSize(std::max(Pixels, 1));
  return Result;
}

}  // namespace koyomi::platform
