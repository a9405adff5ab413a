// The control's pixels mapped to device pixels at each zoom: edges rounded
// so that cells tile, lines whole, points back to the pixel they lie on,
// and the picture at 200 % the one at 100 % drawn twice as large.
#include <gtest/gtest.h>

#include <climits>
#include <algorithm>
#include <string>
#include <vector>

#include "control/calendar_control.h"

namespace koyomi {
namespace {

using namespace std::chrono;

// The factors the Zoom submenu offers, and a screen's 175 %.
constexpr double kFactors[] = {1, 1.25, 1.5, 1.75, 2};

TEST(Scale, EdgesLinesAndFontsAtEachFactor) {
  const struct {
    double Factor;
    TRect Cell;        // a 29 x 30 cell at (3, 50)
    int Line1, Line2;  // lines of 1 and 2 pixels, halves rounded down
    int Font20;        // a font of 20 pixels
  } Rows[] = {
      {1, {3, 50, 29, 30}, 1, 2, 20},
      {1.25, {4, 63, 36, 37}, 1, 2, 25},
      {1.5, {5, 75, 43, 45}, 1, 3, 30},
      {2, {6, 100, 58, 60}, 2, 4, 40},
  };
  for (const auto& Row : Rows) {
    const TScale S(Row.Factor);
    EXPECT_EQ(S.Rect({3, 50, 29, 30}), Row.Cell) << Row.Factor;
    EXPECT_EQ(S.Line(1), Row.Line1) << Row.Factor;
    EXPECT_EQ(S.Line(2), Row.Line2) << Row.Factor;
    EXPECT_EQ(FontPixels(S.Font({"Segoe UI", -20})), Row.Font20) << Row.Factor;
    EXPECT_EQ(S.Font({"Segoe UI", 25}).Height, static_cast<int>(25 * Row.Factor + 0.5));
    EXPECT_EQ(S.LengthToControl(S.Edge(223)), 223) << Row.Factor;
  }
  // Factors out of reason are brought within [kMinFactor, kMaxFactor].
  EXPECT_EQ(TScale(0).Factor(), TScale::kMinFactor);
  EXPECT_EQ(TScale(-3).Factor(), TScale::kMinFactor);
  EXPECT_EQ(TScale(1e9).Factor(), TScale::kMaxFactor);
}

// Neighbouring cells share their device edge, a row of seven spans the
// grid's device width, and each device pixel maps back to the control's
// pixel whose device pixels hold it, at every factor.
TEST(Scale, CellsTileAndPointsMapBack) {
  for (const double Factor : kFactors) {
    const TScale S(Factor);
    for (int Cell = 0; Cell < 7; ++Cell) {
      const TRect A = S.Rect({3 + Cell * 29, 50, 29, 30});
      const TRect B = S.Rect({3 + (Cell + 1) * 29, 50, 29, 30});
      EXPECT_EQ(A.Right(), B.Left) << Factor << " cell " << Cell;
      EXPECT_GE(A.Width, 29 * Factor - 1);
    }
    for (int X = -40; X < 300; ++X) {
      const int C = S.ToControl(X);
      EXPECT_LE(S.Edge(C), X) << Factor << " at " << X;
      EXPECT_LT(X, S.Edge(C + 1)) << Factor << " at " << X;
    }
    // Any point may be asked for (a reader's): no overflow.
    EXPECT_LE(S.ToControl(INT_MIN), 0);
    EXPECT_GE(S.ToControl(INT_MAX), 0);
    EXPECT_EQ(S.Edge(INT_MAX) >= INT_MAX / 2, true);
  }
}

// Records what is drawn, pixel by pixel, on a canvas of the device's size.
class TPixelCanvas final : public TCanvas {
 public:
  TPixelCanvas(int Width, int Height) : W(Width), H(Height), Ink(Width * Height, clWhite) {}
  void FillRect(const TRect& R, TColor Color) override {
    for (int Y = std::max(R.Top, 0); Y < std::min(R.Bottom(), H); ++Y)
      for (int X = std::max(R.Left, 0); X < std::min(R.Right(), W); ++X) Ink[Y * W + X] = Color;
  }
  // Text as the fill of its rectangle's middle: where it lies, not its glyphs.
  void DrawText(const TRect&, std::string_view, const TFont&, TColor, TTextAlign) override {}
  void DrawPixels(std::span<const TPoint> Pixels, TColor Color) override {
    for (const TPoint& P : Pixels) FillRect({P.X, P.Y, 1, 1}, Color);
  }
  TColor At(int X, int Y) const { return Ink[Y * W + X]; }
  int W, H;
  std::vector<TColor> Ink;
};

class TNoFace final : public TCalendarFace {
 public:
  void Repaint() override {}
  void SettleLater() override {}
  void StartTimer(TTimer, int) override {}
  void StopTimer(TTimer) override {}
  void TakeFocus() override {
    if (Control()) Control()->FocusChanged(true);
  }
  void ShowTip(const TTip& Tip) override {
    TipAt = Tip.At;
    TipCell = Tip.Area;
    TipFont = Tip.Font;
  }
  void HideTip() override {}
  std::optional<int> ShowMenu(const std::vector<TMenuItem>&, TPoint At) override {
    MenuAt = At;
    return std::nullopt;
  }
  bool ReaderListening() const override { return false; }
  void Announce(const TAnnouncement&) override {}
  TPoint TipAt, MenuAt;
  TRect TipCell;
  TFont TipFont;
};

TDaySerial Day(int Y, unsigned M, unsigned D) { return ToDaySerial(year{Y} / month{M} / day{D}); }

// The form's control at Factor: 30 March 2021 selected and focused, today
// the 10th, the pointer on the 12th (its hover frame).
struct TForm {
  explicit TForm(double Factor)
      : Control(Text, [] { return Day(2021, 3, 10); }, TReaderCells::BySlot) {
    TCalendarModel& M = Control.Model();
    M.SetFont({"Segoe UI", -20, clWindowText});
    M.SetHeaderInfo({{"Segoe UI", -13, clWindowText}, {"Segoe UI", -20, clWindowText}, clBlack});
    M.SetShowWeekNumbers(true);
    M.SetDate(Day(2021, 3, 30));
    Control.SetFace(&Face);
    Control.SetScale(Factor);
    Control.Resize(TScale(Factor).Edge(209), TScale(Factor).Edge(236));
    Control.FocusChanged(true);
    const TRect Cell = M.Layout().Cell(MonthCellOf(2021y / March, Day(2021, 3, 12)));
    Control.Move(TScale(Factor).Point(Cell.Center()));
  }
  TCalendarText Text;
  TCalendarControl Control;
  TNoFace Face;
};

// Everything but text at 200 % is the 100 % picture with each pixel made
// two by two: the cells, the today fill, the selection, the focus marker,
// the hover frame and the chevrons.
TEST(Scale, ThePictureAt200IsThe100OneTwiceAsLarge) {
  TForm At100(1), At200(2);
  EXPECT_EQ(At200.Control.Model().Width(), 209);
  EXPECT_EQ(At200.Control.Model().Layout().Grid, At100.Control.Model().Layout().Grid);
  TPixelCanvas Small(209, 236), Large(418, 472);
  At100.Control.Paint(Small);
  At200.Control.Paint(Large);
  int Different = 0;
  for (int Y = 0; Y < 472; ++Y)
    for (int X = 0; X < 418; ++X) Different += Large.At(X, Y) != Small.At(X / 2, Y / 2);
  EXPECT_EQ(Different, 0);
}

// At 125 % and 150 %, each of the grid's cells is one colour up to its
// edges, shared with the next: no row or column of device pixels between
// two cells is left unpainted (white would show through between grey ones).
TEST(Scale, GreyCellsTileWithoutGapsAtEachFactor) {
  for (const double Factor : kFactors) {
    TForm Form(Factor);
    const TScale S(Factor);
    TPixelCanvas Canvas(S.Edge(209), S.Edge(236));
    Form.Control.Paint(Canvas);
    // The last row of April's days (4 to 10 April) is all grey (clBtnFace).
    const TCalendarLayout& L = Form.Control.Model().Layout();
    const TRect First = S.Rect(L.Cell(35)), Last = S.Rect(L.Cell(41));
    const int Y = First.Top + First.Height / 2;
    const TColor Grey = RGBToColor(0xF0, 0xF0, 0xF0);
    for (int X = First.Left + S.Line(3); X < Last.Right() - S.Line(3); ++X)
      if (Canvas.At(X, Y) != Grey) ADD_FAILURE() << Factor << ": white at " << X;
  }
}

// Today's cell when today is a selected Sunday: across its middle, the
// day's red ring of Line(2) device pixels at the edge, then at once the
// selection's white frame of Line(1), then today's fill, at every factor;
// neither eats into the other.
TEST(Scale, TodaysRingAndTheSelectionsFrameStayApart) {
  for (const double Factor : kFactors) {
    TForm Form(Factor);
    Form.Control.OnDrawDayItem = [](TObject*, TDrawViewInfoParams& P, TCellItemViewInfo& I) {
      if (WeekdayOf(I.Date) == std::chrono::Sunday) P.ForegroundColor = clRed;
    };
    Form.Control.Model().SetToday([] { return Day(2021, 3, 21); });
    Form.Control.Model().SetDate(Day(2021, 3, 21));
    Form.Control.FocusChanged(false);
    const TScale S(Factor);
    TPixelCanvas Canvas(S.Edge(209), S.Edge(236));
    Form.Control.Paint(Canvas);
    const TCalendarModel& M = Form.Control.Model();
    const TRect Cell = S.Rect(M.Layout().Cell(MonthCellOf(2021y / March, Day(2021, 3, 21))));
    const int Y = Cell.Top + Cell.Height / 2;
    std::vector<TColor> Across;
    for (int X = Cell.Left; X < Cell.Left + S.Line(2) + S.Line(1) + 1; ++X)
      Across.push_back(Canvas.At(X, Y));
    std::vector<TColor> Expected(static_cast<std::size_t>(S.Line(2)), clRed);
    Expected.insert(Expected.end(), static_cast<std::size_t>(S.Line(1)), clWhite);
    Expected.push_back(M.TodayColor());
    EXPECT_EQ(Across, Expected) << Factor;
  }
}

// Points from the face are device pixels; the tooltip and the menu are
// placed in device pixels too.
TEST(Scale, TheFacesPointsAndPlacesAreDevicePixels) {
  for (const double Factor : kFactors) {
    TForm Form(Factor);
    const TScale S(Factor);
    const TCalendarLayout& L = Form.Control.Model().Layout();
    const TRect Cell = L.Cell(MonthCellOf(2021y / March, Day(2021, 3, 20)));
    Form.Control.HintOf = [](TDaySerial) { return std::string("Equinox"); };
    Form.Control.TipWanted(S.Point(Cell.Center()));
    EXPECT_EQ(Form.Face.TipCell, S.Rect(Cell)) << Factor;
    EXPECT_EQ(Form.Face.TipAt, S.Point({Cell.Left, Cell.Bottom() + 2})) << Factor;
    // The tip's font is the day names' at the zoom, as the calendar draws them.
    EXPECT_EQ(Form.Face.TipFont, S.Font(Form.Control.Model().HeaderInfo().DaysOfWeekFont))
        << Factor;
    // A press on the device pixel of the 20th's last column selects it.
    Form.Control.Press({S.Rect(Cell).Right() - 1, S.Rect(Cell).Top});
    Form.Control.Release();
    EXPECT_EQ(Form.Control.Model().Selected(), Day(2021, 3, 20)) << Factor;
    Form.Control.MenuItems = [] { return std::vector<TMenuItem>{{1, "One"}}; };
    Form.Control.ContextMenu(std::nullopt);
    EXPECT_EQ(Form.Face.MenuAt, S.Point({Cell.Left, Cell.Bottom()})) << Factor;
  }
}

}  // namespace
}  // namespace koyomi
