#include "control/graphics.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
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

namespace {

// 4.5 is the usual floor for body text; any desktop's own light scheme
// clears it against white.
constexpr double kReadable = 4.5;

// The dark set. The other months' fill stays a step off the window's, as
// #F0F0F0 is off white; the red and blue are light enough to read at 4.5:1
// on every fill a number is written on but today's, down to another month's
// tinted a fifth towards today's (4.72:1 and 5.90:1). Today keeps #0078D7,
// on which white reads at 4.50:1.
constexpr TColor kDarkWindow = RGBToColor(0x20, 0x20, 0x20);
constexpr TColor kDarkOtherMonth = RGBToColor(0x2D, 0x2D, 0x2D);
constexpr TColor kDarkText = RGBToColor(0xF0, 0xF0, 0xF0);
constexpr TColor kDarkRed = RGBToColor(0xFF, 0x80, 0x80);
constexpr TColor kDarkBlue = RGBToColor(0x80, 0xBF, 0xFF);

// A selected day's fill: its own tinted a fifth towards today's (the
// painting's rule, control/calendar_paint.h).
TColor SelectedTint(TColor Fill, TColor TodayFill) { return MixColors(Fill, TodayFill, 0.2); }

TColor ReadableOr(TColor Color, TColor Fallback, std::initializer_list<TColor> Backgrounds) {
  for (const TColor B : Backgrounds)
    if (ContrastRatio(Color, B) < kReadable) return Fallback;
  return Color;
}

}  // namespace

TSystemColors ReadableOn(const TSystemColors& System, TColor Background) {
  if (ContrastRatio(System.WindowText, Background) >= kReadable) return System;
  return TSystemColors{};
}

bool IsDarkScheme(TColor Window, TColor Text) {
  return Luminance(Window) < Luminance(Text);
}

TColor TColorScheme::Draw(TColor Color) const {
  if (Kind == skOwn) return ResolveColor(Color, System);
  switch (Color) {
    case clWhite: return Window;
    case clBtnFace: return OtherMonth;
    case clBlack:
    case clWindowText: return Text;
    case clHighlightText: return TodayText;
    case clRed: return Red;
    case clBlue: return Blue;
    case clTodayFill: return TodayFill;
    default: return ResolveColor(Color, System);
  }
}

TColorScheme SchemeFor(bool Follow, const TSystemColors& Desktop, TColor Background) {
  TColorScheme S;
  if (Follow && Desktop.HighContrast) {
    S.Kind = TColorScheme::skHighContrast;
    S.Window = S.OtherMonth = Desktop.Window;
    S.Text = Desktop.WindowText;
    S.TodayFill = Desktop.Highlight;
    S.TodayText = Desktop.HighlightText;
    const bool DarkWindow = IsDarkScheme(Desktop.Window, Desktop.WindowText);
    const TColor Tint = SelectedTint(S.Window, S.TodayFill);
    S.Red = ReadableOr(DarkWindow ? kDarkRed : clRed, S.Text, {S.Window, Tint});
    S.Blue = ReadableOr(DarkWindow ? kDarkBlue : clBlue, S.Text, {S.Window, Tint});
    if (ContrastRatio(Desktop.GrayText, S.Window) >= kReadable) S.GrayText = Desktop.GrayText;
    S.System = Desktop;
    return S;
  }
  if (Follow && Desktop.Dark) {
    S.Kind = TColorScheme::skDark;
    S.Window = kDarkWindow;
    S.OtherMonth = kDarkOtherMonth;
    S.Text = kDarkText;
    S.Red = kDarkRed;
    S.Blue = kDarkBlue;
    S.System = Desktop;
    return S;
  }
  S.System = ReadableOn(Desktop, Background);
  return S;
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
