// The frames and chevrons every face draws, made of its rectangles and
// pixels.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "control/face.h"

namespace koyomi {

void TCanvas::DrawFrame(const TRect& R, TColor Color, int Width, bool Dotted) {
  if (R.IsEmpty()) return;
  if (!Dotted && (2 * Width >= R.Width || 2 * Width >= R.Height)) {
    FillRect(R, Color);  // a frame as wide as its rectangle fills it, and no more
    return;
  }
  if (!Dotted) {
    FillRect({R.Left, R.Top, R.Width, Width}, Color);
    FillRect({R.Left, R.Bottom() - Width, R.Width, Width}, Color);
    FillRect({R.Left, R.Top, Width, R.Height}, Color);
    FillRect({R.Right() - Width, R.Top, Width, R.Height}, Color);
    return;
  }
  // No screen shows a pixel at 32768 or beyond (X11's coordinates are 16
  // bits): the dots there are not made, so that a frame of any size costs
  // no more than one a screen can show.
  constexpr long long kShown = 32768;
  const long long Right = static_cast<long long>(R.Left) + R.Width;  // any ints: 64 bits
  const long long Bottom = static_cast<long long>(R.Top) + R.Height;
  const int LastX = static_cast<int>(std::min(Right, kShown));
  const int LastY = static_cast<int>(std::min(Bottom, kShown));
  std::vector<TPoint> Dots;
  for (int X = R.Left; X < LastX; X += 2) {
    Dots.push_back({X, R.Top});
    if (Bottom <= kShown) Dots.push_back({X, R.Top + R.Height - 1});
  }
  for (int Y = R.Top; Y < LastY; Y += 2) {
    Dots.push_back({R.Left, Y});
    if (Right <= kShown) Dots.push_back({R.Left + R.Width - 1, Y});
  }
  DrawPixels(Dots, Color);
}

void TCanvas::DrawChevron(const TRect& R, bool Up, TColor Color) {
  // Two arms of 5 columns from the tip, each falling 4 rows (rounded to the
  // nearest) back to the chevron's ends, the stroke doubled below.
  constexpr int kArm = 5, kRise = 4;
  const TPoint Middle = R.Center();
  const int Tip = Up ? Middle.Y - kRise / 2 : Middle.Y + kRise / 2;
  const int Back = Up ? 1 : -1;  // from the tip towards the ends
  // Only what lies in Rect: a button smaller than the chevron cuts it.
  TPoint Stroke[2 * (2 * kArm + 1)];
  std::size_t N = 0;
  for (int X = -kArm; X <= kArm; ++X) {
    const int Y = Tip + Back * (2 * kRise * std::abs(X) + kArm) / (2 * kArm);  // [0, 4] rows
    for (const TPoint P : {TPoint{Middle.X + X, Y}, TPoint{Middle.X + X, Y + 1}})
      if (R.Contains(P)) Stroke[N++] = P;
  }
  DrawPixels(std::span(Stroke, N), Color);
}

void TScaledCanvas::FillRect(const TRect& R, TColor Color) {
  const TRect Device = m_Scale.Rect(R);
  if (!Device.IsEmpty()) m_Target.FillRect(Device, Color);
}

void TScaledCanvas::DrawText(const TRect& R, std::string_view Text, const TFont& Font,
                             TColor Color, TTextAlign Align) {
  m_Target.DrawText(m_Scale.Rect(R), Text, m_Scale.Font(Font), Color, Align);
}

void TScaledCanvas::DrawPixels(std::span<const TPoint> Pixels, TColor Color) {
  if (m_Scale.IsIdentity()) return m_Target.DrawPixels(Pixels, Color);
  for (const TPoint& P : Pixels) FillRect({P.X, P.Y, 1, 1}, Color);
}

// A solid frame: its outer edges rounded, its width a whole number of
// device pixels on every side alike. A dotted one: dots of that width, a
// dot's width apart, from the top left as at 100 %.
void TScaledCanvas::DrawFrame(const TRect& R, TColor Color, int Width, bool Dotted) {
  if (m_Scale.IsIdentity()) return m_Target.DrawFrame(R, Color, Width, Dotted);
  const TRect Device = m_Scale.Rect(R);
  const int Line = m_Scale.Line(Width);
  if (!Dotted || Line <= 1) return m_Target.DrawFrame(Device, Color, Line, Dotted);
  if (Device.IsEmpty()) return;
  // Dots beyond X11's 16-bit coordinates are not made (as at 100 %).
  constexpr int kShown = 32768;
  const int Right = std::min(Device.Right(), kShown), Bottom = std::min(Device.Bottom(), kShown);
  for (int X = Device.Left; X < Right; X += 2 * Line) {
    m_Target.FillRect({X, Device.Top, std::min(Line, Right - X), Line}, Color);
    m_Target.FillRect({X, Device.Bottom() - Line, std::min(Line, Right - X), Line}, Color);
  }
  for (int Y = Device.Top; Y < Bottom; Y += 2 * Line) {
    m_Target.FillRect({Device.Left, Y, Line, std::min(Line, Bottom - Y)}, Color);
    m_Target.FillRect({Device.Right() - Line, Y, Line, std::min(Line, Bottom - Y)}, Color);
  }
}

}  // namespace koyomi
