// The frames and chevrons every face draws, made of its rectangles and
// pixels.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "control/face.h"

namespace koyomi {

void TCanvas::DrawFrame(const TRect& R, TColor Color, int Width, bool Dotted) {
  if (!Dotted) {
    FillRect({R.Left, R.Top, R.Width, Width}, Color);
    FillRect({R.Left, R.Bottom() - Width, R.Width, Width}, Color);
    FillRect({R.Left, R.Top, Width, R.Height}, Color);
    FillRect({R.Right() - Width, R.Top, Width, R.Height}, Color);
    return;
  }
  std::vector<TPoint> Dots;
  Dots.reserve(static_cast<std::size_t>(std::max(0, R.Width + R.Height)) + 2);
  for (int X = R.Left; X < R.Right(); X += 2) {
    Dots.push_back({X, R.Top});
    Dots.push_back({X, R.Bottom() - 1});
  }
  for (int Y = R.Top; Y < R.Bottom(); Y += 2) {
    Dots.push_back({R.Left, Y});
    Dots.push_back({R.Right() - 1, Y});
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
  TPoint Stroke[2 * (2 * kArm + 1)];
  int N = 0;
  for (int X = -kArm; X <= kArm; ++X) {
    const int Y = Tip + Back * (2 * kRise * std::abs(X) + kArm) / (2 * kArm);  // [0, 4] rows
    Stroke[N++] = {Middle.X + X, Y};
    Stroke[N++] = {Middle.X + X, Y + 1};
  }
  DrawPixels(Stroke, Color);
}

}  // namespace koyomi
