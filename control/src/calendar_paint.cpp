// Each part of the control drawn on the face's canvas, in a written order.
#include "control/calendar_paint.h"

#include <algorithm>
#include <array>

namespace koyomi {

namespace {

using TPart = TCalendarModel::TPart;

// Today's ring in the day's colour, at the cell's edge, clear of the
// selection's inner frame 2 pixels in.
constexpr int kTodayRingWidth = 2;

// The day numbers "1" to "31" and the week numbers to 53, built once.
const std::string& DayNumberText(unsigned Day) {
  static const auto Texts = [] {
    std::array<std::string, 54> T;
    for (unsigned I = 1; I < T.size(); ++I) T[I] = std::to_string(I);
    return T;
  }();
  return Texts[Day];
}

class TPainter {
 public:
  TPainter(TCalendarModel& Model, TCanvas& Canvas, const TDrawViewInfoEvent& OnDrawDayItem)
      : M(Model), C(Canvas), OnDrawDayItem(OnDrawDayItem), L(Model.Layout()) {}

  void Paint() {
    const TDaySerial Today = M.StartPaint();
    C.FillRect({0, 0, M.Width(), M.Height()}, M.Resolve(M.Color()));
    const TColor HeaderInk = M.Resolve(M.HeaderInfo().FontColor);
    C.DrawText(L.Caption, M.Caption(), L.CaptionFont, HeaderInk, TTextAlign::Left);
    PaintButton(L.PrevButton, true, M.CanPagePrevious(), M.HoverPart() == TPart::PrevButton);
    PaintButton(L.NextButton, false, M.CanPageNext(), M.HoverPart() == TPart::NextButton);
    if (M.DisplayMode() == TCalendarModel::dmMonth) PaintMonth(Today);
    else PaintYearOrDecade(Today);
  }

 private:
  void PaintButton(const TRect& Rect, bool Up, bool Enabled, bool Hot) {
    const TColor Background = M.Resolve(M.Color());
    if (Enabled && Hot) {
      // Shaded towards the scheme's text: black on the own colours.
      const bool Pressed = M.PressedButton() != TPart::None;
      const TColor Shade = M.Resolve(clBlack);
      C.FillRect(Rect, MixColors(Background, Shade, Pressed ? 40 / 255.0 : 20 / 255.0));
    }
    const TColor Ink = M.Resolve(M.HeaderInfo().FontColor);
    const TColor Faded = M.Scheme().GrayText.value_or(MixColors(Background, Ink, 70 / 255.0));
    C.DrawChevron(Rect, Up, Enabled ? Ink : Faded);
  }

  // The number's ink of a cell that is not today's: a day of another month
  // or a year outside the decade takes the scheme's grey text if it has one.
  TColor OutOfPeriodInk(const TCellState& S, TColor Ink) const {
    return S.InShownPeriod ? Ink : M.Scheme().GrayText.value_or(Ink);
  }

  // The focus marker's outline: 3 pixels inside the cell, or nearer its edge
  // as far as the text needs (its measured width, the font's character
  // height, centred; and the 六曜's width under it) to keep a pixel clear
  // of it. The 六曜 line keeps its own room at the cell's foot.
  TRect FocusMarker(const TRect& Cell, std::string_view Text, const TFont& Font,
                    std::string_view Rokuyo) const {
    const int Pixels = FontPixels(Font);
    int Width = M.Text().TextWidth(Font, Pixels, Text);
    if (!Rokuyo.empty())
      Width = std::max(Width, M.Text().TextWidth(M.RokuyoFont(), FontPixels(M.RokuyoFont()), Rokuyo));
    // The marker's line plus one clear pixel must fit in the margin.
    const int Across = (Cell.Width - Width) / 2 - 2;
    const int Down = (L.NumberRect(Cell).Height - Pixels) / 2 - 2;
    return Cell.Inset(std::clamp(std::min(Across, Down), 0, 3));
  }

  void PaintFrames(const TRect& R, TColor Background, bool Today, bool Selected, bool Focused,
                   bool Hover, TColor Ink, std::string_view Text, const TFont& Font,
                   std::string_view Rokuyo = {}) {
    const TColor TodayInk = M.Resolve(M.TodayColor());
    if (Hover && !Today) C.DrawFrame(R, MixColors(Background, TodayInk, 0.5), 1, false);
    if (Selected) {
      if (Today) C.DrawFrame(R.Inset(2), Ink, 1, false);
      else C.DrawFrame(R.Inset(1), TodayInk, 2, false);
    }
    if (Focused && M.HasFocus())
      C.DrawFrame(FocusMarker(R, Text, Font, Rokuyo), Today ? Ink : M.Resolve(clWindowText), 1,
                  true);
  }

  // Each cell of the grid: a blank fill for one that is not Enabled, Draw(Cell,
  // its state, its rectangle) for the rest.
  template <class TDraw>
  void EachCell(TDaySerial Today, TDraw&& Draw) {
    for (int Cell = 0; Cell < L.CellCount(); ++Cell) {
      const TCellState S = M.CellState(Cell, Today);
      const TRect R = L.Cell(Cell);
      if (S.Enabled) Draw(Cell, S, R);
      else C.FillRect(R, M.Resolve(M.DisabledColor()));
    }
  }

  // An enabled cell's background before the draw event: TodayColor for
  // today (HighlightToday), Color in the shown period, else DisabledColor.
  TColor CellBackground(const TCellState& S) const {
    if (M.HighlightToday() && S.Today) return M.TodayColor();
    return S.InShownPeriod ? M.Color() : M.DisabledColor();
  }

  void PaintMonth(TDaySerial Today) {
    const TColor HeaderInk = M.Resolve(M.HeaderInfo().FontColor);
    if (M.ShowDayOfWeek()) {
      for (int Column = 0; Column < kColumnCount; ++Column) {
        TRect R = L.Cell(Column);
        R.Top = L.DayNames.Top;
        R.Height = L.DayNames.Height;
        C.DrawText(R, M.DayNames()[Column], M.DayNamesFont(), HeaderInk, TTextAlign::Center);
      }
    }
    if (!L.WeekNumbers.IsEmpty()) {
      // Grey: the header's ink half way to the background.
      const TColor WeekInk = MixColors(HeaderInk, M.Resolve(M.Color()), 0.45);
      for (int Row = 0; Row < L.Rows; ++Row) {
        const std::optional<int> Week = M.WeekNumberOf(Row);
        if (!Week) continue;
        const TRect R = L.WeekNumberCell(Row);
        C.DrawText(L.NumberRect(R), DayNumberText(static_cast<unsigned>(*Week)), M.DayNamesFont(),
                   WeekInk, TTextAlign::Center);
      }
    }
    const bool Rokuyo = M.ShowRokuyo();
    TDrawViewInfoParams Params;
    TCellItemViewInfo Info;
    EachCell(Today, [&](int Cell, const TCellState& S, const TRect& R) {
      const bool Lit = M.HighlightToday() && S.Today;
      Params.BkColor = CellBackground(S);
      Params.ForegroundColor = Lit ? clHighlightText : M.Font().Color;
      Params.Text = DayNumberText(static_cast<unsigned>(ToYmd(S.Day).day()));
      Params.Canvas = &C;
      Params.Handled = false;
      Info.Date = S.Day;
      Info.Rect = R;
      if (OnDrawDayItem) OnDrawDayItem(M.Sender(), Params, Info);
      if (Params.Handled) return;
      TColor Background = M.Resolve(Params.BkColor);
      if (S.Selected && !Lit) Background = MixColors(Background, M.Resolve(M.TodayColor()), 0.2);
      C.FillRect(R, Background);
      TColor Ink = M.Resolve(Params.ForegroundColor);
      // A red or blue number would all but vanish on today's fill (1.13:1,
      // 1.91:1): today's number keeps clHighlightText, and the day's own
      // colour rings the cell instead, where it stands against the cells
      // beside it.
      if (const TColor TodayInk = M.Resolve(clHighlightText); Lit && Ink != TodayInk) {
        C.DrawFrame(R, Ink, kTodayRingWidth, false);
        Ink = TodayInk;
      } else if (!Lit) {
        Ink = OutOfPeriodInk(S, Ink);
      }
      C.DrawText(L.NumberRect(R), Params.Text, M.Font(), Ink, TTextAlign::Center);
      std::string_view Name;
      if (Rokuyo) {
        Name = M.RokuyoName(koyomi::Rokuyo(ToYmd(S.Day)));
        C.DrawText(L.RokuyoRect(R), Name, M.RokuyoFont(), Ink, TTextAlign::Center);
      }
      PaintFrames(R, Background, Lit, S.Selected, S.Focused, Cell == M.HoverCell(), Ink,
                  Params.Text, M.Font(), Name);
    });
  }

  void PaintYearOrDecade(TDaySerial Today) {
    const bool Year = M.DisplayMode() == TCalendarModel::dmYear;
    const TColor Ink = M.Resolve(M.Font().Color);
    const TColor TodayInk = M.Resolve(clHighlightText);
    const TFont& Font = Year ? M.MonthNamesFont() : M.Font();
    std::string YearText;
    EachCell(Today, [&](int Cell, const TCellState& S, const TRect& R) {
      if (!Year) YearText = std::to_string(static_cast<int>(ToYmd(S.Day).year()));
      const std::string& Text = Year ? M.MonthNames()[Cell] : YearText;
      const bool Lit = S.Today && M.HighlightToday();
      const TColor Background = M.Resolve(CellBackground(S));
      C.FillRect(R, Background);
      const TColor CellInk = Lit ? TodayInk : OutOfPeriodInk(S, Ink);
      C.DrawText(R, Text, Font, CellInk, TTextAlign::Center);
      PaintFrames(R, Background, Lit, false, S.Focused, Cell == M.HoverCell(), CellInk, Text,
                  Font);
    });
  }

  TCalendarModel& M;
  TCanvas& C;
  const TDrawViewInfoEvent& OnDrawDayItem;
  const TCalendarLayout& L;
};

}  // namespace

void PaintCalendar(TCalendarModel& Model, TCanvas& Canvas, const TDrawViewInfoEvent& OnDrawDayItem) {
  TPainter(Model, Canvas, OnDrawDayItem).Paint();
}

}  // namespace koyomi
