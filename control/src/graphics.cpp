#include "control/graphics.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

TScale::TScale(double Factor)
    : m_Factor(Factor >= kMinFactor ? std::min(Factor, kMaxFactor) : kMinFactor) {}

namespace {

// Into int's range; any input can reach here (a reader's INT_MIN).
int ToInt(double X) {
  constexpr double kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(X, kLow, kHigh));
}

}  // namespace

int TScale::Edge(int X) const {
  if (IsIdentity()) return X;
  return ToInt(std::floor(X * m_Factor + 0.5));
}

TRect TScale::Rect(const TRect& R) const {
  if (IsIdentity()) return R;
  const int Left = Edge(R.Left), Top = Edge(R.Top);
  // Right and Bottom in 64 bits: any rectangle may be asked for.
  const auto Far = [this](int From, int Size) {
    return ToInt(std::floor((static_cast<double>(From) + Size) * m_Factor + 0.5));
  };
  return {Left, Top, Far(R.Left, R.Width) - Left, Far(R.Top, R.Height) - Top};
}

// Halves round down: a 2-pixel ring at 125 % stays 2 and keeps clear of
// the frame 2 pixels inside it, as at 100 %.
int TScale::Line(int Width) const {
  if (Width <= 0 || IsIdentity()) return Width;
  return std::max(1, ToInt(std::ceil(Width * m_Factor - 0.5)));
}

TFont TScale::Font(TFont F) const {
  if (IsIdentity()) return F;
  const double Scaled = std::abs(static_cast<double>(F.Height)) * m_Factor;
  const int Pixels = std::max(1, ToInt(std::floor(Scaled + 0.5)));
  F.Height = F.Height < 0 ? -Pixels : Pixels;
  return F;
}

// Edge(C) <= X < Edge(C + 1) holds for C = ceil((X + 0.5) / Factor) - 1.
int TScale::ToControl(int X) const {
  if (IsIdentity()) return X;
  const int C = ToInt(std::ceil((X + 0.5) / m_Factor) - 1);
  // Rounding of the division can leave C a pixel off: Edge decides.
  if (C < std::numeric_limits<int>::max() && Edge(C + 1) <= X) return C + 1;
  if (C > std::numeric_limits<int>::min() && Edge(C) > X) return C - 1;
  return C;
}

int TScale::LengthToControl(int Length) const {
  if (IsIdentity()) return Length;
  return ToInt(std::floor(Length / m_Factor + 0.5));
}

int FontPixels(const TFont& Font) {
  // A cell height includes the internal leading, about a fifth of it.
  const int Pixels = Font.Height < 0 ? -Font.Height : Font.Height * 4 / 5;
  return std::max(Pixels, 1);
}

}  // namespace koyomi
