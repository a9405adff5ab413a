#include "control/graphics.h"

#include <algorithm>
#include <cmath>

namespace koyomi {

TColor ResolveColor(TColor Color, const TSystemColors& System) {
  if (!IsSystemColor(Color)) return Color;
  switch (Color) {
    case clWindowText: return System.WindowText;
    case clHighlightText: return System.HighlightText;
    case clBtnFace: return System.BtnFace;
    default: return clBlack;
  }
}

TColor MixColors(TColor A, TColor B, double Weight) {
  auto Mix = [Weight](int X, int Y) {
    return static_cast<int>(std::lround(X + (Y - X) * Weight));  // [0, 255]
  };
  return RGBToColor(Mix(GetRValue(A), GetRValue(B)), Mix(GetGValue(A), GetGValue(B)),
                    Mix(GetBValue(A), GetBValue(B)));
}

namespace {

double Channel(int Value) {  // sRGB to linear, [0, 1]
  const double V = Value / 255.0;
  return V <= 0.04045 ? V / 12.92 : std::pow((V + 0.055) / 1.055, 2.4);
}

double Luminance(TColor C) {  // [0, 1]
  return 0.2126 * Channel(GetRValue(C)) + 0.7152 * Channel(GetGValue(C)) +
         0.0722 * Channel(GetBValue(C));
}

}  // namespace

double ContrastRatio(TColor A, TColor B) {
  const double La = Luminance(A), Lb = Luminance(B);
  return (std::max(La, Lb) + 0.05) / (std::min(La, Lb) + 0.05);
}

TSystemColors ReadableOn(const TSystemColors& System, TColor Background) {
  // 4.5 is the usual floor for body text; any desktop's own light scheme
  // clears it against white.
  constexpr double kReadable = 4.5;
  if (ContrastRatio(System.WindowText, Background) >= kReadable) return System;
  return TSystemColors{};
}

int FontPixels(const TFont& Font) {
  // A cell height includes the internal leading, about a fifth of it.
  const int Pixels = Font.Height < 0 ? -Font.Height : Font.Height * 4 / 5;
  return std::max(Pixels, 1);
}

}  // namespace koyomi
