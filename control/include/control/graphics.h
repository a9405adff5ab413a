// Colours, fonts and rectangles as the forms store them and the calendar
// model decides them, free of any toolkit. A face turns them into its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace koyomi {

// A colour: red in the low byte, then green, then blue ($D77800 is red 0,
// green 120, blue 215). With the top byte $FF the low byte names one of the
// desktop's system colours instead, which the face supplies (TSystemColors).
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clRed = 0x000000FF;
inline constexpr TColor clBlue = 0x00FF0000;
inline constexpr TColor clWhite = 0x00FFFFFF;
// The calendar's default fill for today, #0078D7.
inline constexpr TColor clTodayFill = 0x00D77800;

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
constexpr int GetRValue(TColor Color) { return static_cast<int>(Color & 0xFF); }
constexpr int GetGValue(TColor Color) { return static_cast<int>(Color >> 8 & 0xFF); }
constexpr int GetBValue(TColor Color) { return static_cast<int>(Color >> 16 & 0xFF); }

// The desktop's colours behind the system TColors, as fixed colours, and
// what the face tells of its scheme. The defaults are a light desktop's.
struct TSystemColors {
  TColor WindowText = clBlack;
  TColor HighlightText = clWhite;
  TColor BtnFace = RGBToColor(0xF0, 0xF0, 0xF0);
  // The scheme's window and highlight fills and its text for what is not
  // available, which high contrast draws with.
  TColor Window = clWhite;
  TColor Highlight = clTodayFill;
  TColor GrayText = RGBToColor(0x6D, 0x6D, 0x6D);
  bool Dark = false;          // the desktop asks applications for dark colours
  bool HighContrast = false;  // the desktop's high-contrast mode is on
  bool operator==(const TSystemColors&) const = default;
};

// The fixed colour Color draws with: a fixed colour as it is, a system
// colour from System (an unknown system colour draws black).
TColor ResolveColor(TColor Color, const TSystemColors& System);

// Blend of two fixed colours: Weight 0 gives A, 1 gives B.
TColor MixColors(TColor A, TColor B, double Weight);

// WCAG contrast ratio of two fixed colours, 1 (none) to 21 (black on white).
double ContrastRatio(TColor A, TColor B);

// The system colours to draw with on a fixed Background: System itself, or,
// when its window text would not read there (a dark desktop scheme behind a
// white control), the light default set.
TSystemColors ReadableOn(const TSystemColors& System, TColor Background);

// Whether a scheme whose windows are filled with Window and written in Text
// is a dark one: its fill darker than its text.
bool IsDarkScheme(TColor Window, TColor Text);

// The colours the calendar is drawn in: its own (the colours its form and
// properties set, the desktop's system colours where they read on its
// background), a dark set, or the desktop's high-contrast colours. Dark
// and high contrast draw the own set's colours as their counterparts:
// the white fill, the other months' clBtnFace, the black or clWindowText
// text, clHighlightText, the red and blue of weekends and holidays and
// today's clTodayFill; any other fixed colour is drawn as it is.
struct TColorScheme {
  enum TKind { skOwn, skDark, skHighContrast };
  TKind Kind = skOwn;
  TSystemColors System;  // what the system colours draw as
  TColor Window = clWhite, OtherMonth = RGBToColor(0xF0, 0xF0, 0xF0), Text = clBlack;
  TColor Red = clRed, Blue = clBlue, TodayFill = clTodayFill, TodayText = clWhite;
  // High contrast: the other months' numbers and a chevron at its limit in
  // the scheme's grey text; none: the day's own colour, a faded chevron.
  std::optional<TColor> GrayText;

  // The fixed colour Color draws with.
  TColor Draw(TColor Color) const;
  bool operator==(const TColorScheme&) const = default;
};

// The scheme a control whose background is Background (its own colour,
// fixed) is drawn in. Follow off, or a desktop neither dark nor in high
// contrast: its own, with Desktop's system colours or, where Desktop's
// window text would not read on Background, the light default set.
// High contrast: Desktop's window, text and highlight colours, its grey
// text for the other months where it reads at 4.5:1 on its window; the red
// and blue (the own ones on a light window, the dark set's on a dark one)
// where they read at 4.5:1 on the window and on a selected day's tint,
// else the window text. Dark: a fixed set the same on every desktop,
// whose every text reads at 4.5:1 on what it is drawn on.
TColorScheme SchemeFor(bool Follow, const TSystemColors& Desktop, TColor Background);

// Character sets a font is asked for (the Windows numbering).
inline constexpr std::uint8_t ANSI_CHARSET = 0;
inline constexpr std::uint8_t DEFAULT_CHARSET = 1;

// A font as forms store it. A negative Height is the character height in
// pixels, a positive one the cell height (ascent plus internal leading).
// Name is UTF-8; no style (regular weight, upright).
struct TFont {
  std::string Name = "Segoe UI";
  int Height = -12;
  TColor Color = clWindowText;
  std::uint8_t Charset = DEFAULT_CHARSET;
  bool operator==(const TFont&) const = default;
};

// The character height of Font in pixels, at least 1.
int FontPixels(const TFont& Font);

struct TPoint {
  int X = 0, Y = 0;
  bool operator==(const TPoint&) const = default;
};

// A rectangle of device pixels: Left and Top included, Width and Height
// pixels wide and high.
struct TRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;

  int Right() const { return Left + Width; }    // first pixel past it
  int Bottom() const { return Top + Height; }  // first row below it
  bool IsEmpty() const { return Width <= 0 || Height <= 0; }
  bool Contains(TPoint P) const {
    return P.X >= Left && P.X < Right() && P.Y >= Top && P.Y < Bottom();
  }
  TPoint Center() const { return {Left + Width / 2, Top + Height / 2}; }
  // Shrunk by By pixels on every side.
  TRect Inset(int By) const { return {Left + By, Top + By, Width - 2 * By, Height - 2 * By}; }
  bool operator==(const TRect&) const = default;
};

// From the control's pixels, those of its picture at 100 %, to a screen's
// device pixels at Factor (1.25 at 125 %, 2 on a screen of twice the
// density). Each edge is rounded to the nearest device pixel, not each
// size, so that shapes that meet at 100 % meet at every factor and cells
// tile without gaps; a line keeps a whole number of pixels. Factors are
// kept within [kMinFactor, kMaxFactor].
class TScale {
 public:
  static constexpr double kMinFactor = 0.25, kMaxFactor = 8;

  TScale() = default;
  explicit TScale(double Factor);
  double Factor() const { return m_Factor; }
  bool IsIdentity() const { return m_Factor == 1; }

  // The device pixel an edge at X lies on.
  int Edge(int X) const;
  // A rectangle's edges, each by Edge.
  TRect Rect(const TRect& R) const;
  TPoint Point(TPoint P) const { return {Edge(P.X), Edge(P.Y)}; }
  // A line Width pixels thick, to the nearest whole device pixels (halves
  // down), at least one while Width is.
  int Line(int Width) const;
  // A font scaled: its height in whole pixels, at least one.
  TFont Font(TFont F) const;
  // The control's pixel whose device pixels hold device pixel X (the
  // inverse of Edge), and of a point.
  int ToControl(int X) const;
  TPoint ToControl(TPoint P) const { return {ToControl(P.X), ToControl(P.Y)}; }
  // A device length as control pixels, to the nearest.
  int LengthToControl(int Length) const;

  bool operator==(const TScale&) const = default;

 private:
  double m_Factor = 1;
};

}  // namespace koyomi
