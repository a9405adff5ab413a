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

}  // namespace koyomi
