// The calendar control's behaviour, run against the model alone: no
// toolkit, a canvas that records what it is told to draw.
#include "control/calendar_model.h"

#include "calendar/almanac_text.h"
#include "control/calendar_paint.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace koyomi {
namespace {

using namespace std::chrono;
using TKey = TCalendarModel::TKey;
using TPart = TCalendarModel::TPart;

constexpr TDaySerial Day(int Y, unsigned M, unsigned D) {
  return ToDaySerial(year{Y} / month{M} / day{D});
}

constexpr TColor kTodayBlue = 0xD77800;
constexpr TColor kBtnFace = 0xF0F0F0;

// Everything PaintCalendar asks for, in order; "event" marks a
// draw-day-item event.
struct TOp {
  std::string Kind;  // fill, text, frame, chevron, event
  TRect Rect;
  TColor Color = 0;
  std::string Text;
  int Width = 0;
  bool Dotted = false;
  int Pixels = 0;  // text: the font's character height
};

class TRecordingCanvas : public TCanvas {
 public:
  std::vector<TOp> Ops;
  void FillRect(const TRect& R, TColor C) override { Ops.push_back({"fill", R, C, {}}); }
  void DrawText(const TRect& R, std::string_view T, const TFont& F, TColor C,
                TTextAlign) override {
    Ops.push_back({"text", R, C, std::string(T), 0, false, FontPixels(F)});
  }
  void DrawPixels(std::span<const TPoint>, TColor) override {}
  void DrawFrame(const TRect& R, TColor C, int W, bool D) override {
    Ops.push_back({"frame", R, C, {}, W, D});
  }
  void DrawChevron(const TRect& R, bool Up, TColor C) override {
    Ops.push_back({"chevron", R, C, Up ? "up" : "down"});
  }
};

// The text ops drawn within Area, in order.
std::vector<TOp> TextsIn(const std::vector<TOp>& Ops, const TRect& Area) {
  std::vector<TOp> Found;
  for (const TOp& Op : Ops)
    if (Op.Kind == "text" && Area.Contains(Op.Rect.Center())) Found.push_back(Op);
  return Found;
}

// What one day cell was drawn with: the last fill and text inside its rect,
// and its frames.
struct TCellLook {
  TColor Background = 0, Ink = 0;
  std::string Text;
  std::vector<TOp> Frames;
};

// The model as the window sets it up (fonts, size), Sunday 7 March 2021 as
// today unless a test moves it, 30 March 2021 selected.
class CalendarModelTest : public ::testing::Test {
 protected:
  CalendarModelTest() : Model(Text, [this] { return Today; }) {
    Model.SetFont({"Segoe UI", -20, clWindowText});
    Model.SetHeaderInfo({{"Segoe UI", -13, clWindowText}, {"Segoe UI", -20, clWindowText}, clBlack});
    Model.SetSize(209, 236);
    Model.SetDate(44285);
    OnDrawDayItem = [this](TObject*, TDrawViewInfoParams& P, TCellItemViewInfo& I) {
      Raised.push_back(static_cast<TDaySerial>(I.Date));
      Prepared[static_cast<TDaySerial>(I.Date)] = P.ForegroundColor;
      Canvas.Ops.push_back({"event", I.Rect, 0, P.Text});
      if (auto It = Recolour.find(static_cast<TDaySerial>(I.Date)); It != Recolour.end())
        P.ForegroundColor = It->second;
      if (NewBackground) P.BkColor = *NewBackground;
      P.Handled = HandleAll;
    };
  }

  void Paint() {
    Canvas.Ops.clear();
    Raised.clear();
    Prepared.clear();
    PaintCalendar(Model, Canvas, OnDrawDayItem);
  }

  TRect CellRect(TDaySerial D) const {
    return Model.Layout().Cell(MonthCellOf(Model.ShownMonth(), D, Model.FirstDayOfWeek()));
  }

  TCellLook Look(const TRect& R) const {
    TCellLook L;
    for (const TOp& Op : Canvas.Ops) {
      if (Op.Kind == "fill" && Op.Rect == R) L.Background = Op.Color;
      if (Op.Kind == "text" && Op.Rect == R) {
        L.Ink = Op.Color;
        L.Text = Op.Text;
      }
      if (Op.Kind == "frame" && R.Contains(Op.Rect.Center()) && Op.Rect.Width <= R.Width)
        L.Frames.push_back(Op);
    }
    return L;
  }

  void Click(TPoint P) {
    Model.PointerDown(P);
    Model.PointerUp();
  }
  void ClickDay(TDaySerial D) { Click(CellRect(D).Center()); }

  // The day under the resting pointer, without its cell.
  std::optional<TDaySerial> HoveredDay() const {
    const auto Hover = Model.HoverDay();
    return Hover ? std::optional(Hover->Day) : std::nullopt;
  }

  TCalendarText Text;
  TDaySerial Today = Day(2021, 3, 7);
  TCalendarModel Model;
  TDrawViewInfoEvent OnDrawDayItem;
  TRecordingCanvas Canvas;
  std::vector<TDaySerial> Raised;
  std::map<TDaySerial, TColor> Prepared;
  std::map<TDaySerial, TColor> Recolour;
  std::optional<TColor> NewBackground;
  bool HandleAll = false;
};

// ---- painting and the draw event

TEST_F(CalendarModelTest, RaisesTheEventOnceForEachOf42CellsBeforeDrawingIt) {
  Paint();
  ASSERT_EQ(Raised.size(), 42u);
  for (size_t I = 0; I < Raised.size(); ++I)
    EXPECT_EQ(Raised[I], Day(2021, 2, 28) + static_cast<int>(I));
  // Each event comes before anything is drawn in its cell.
  for (size_t I = 0; I < Canvas.Ops.size(); ++I) {
    if (Canvas.Ops[I].Kind != "event") continue;
    for (size_t J = 0; J < I; ++J) {
      if (Canvas.Ops[J].Kind != "event") {
        EXPECT_NE(Canvas.Ops[J].Rect, Canvas.Ops[I].Rect);
      }
    }
  }
  EXPECT_EQ(Prepared[Today], clHighlightText);
  EXPECT_EQ(Prepared[Day(2021, 3, 8)], clWindowText);
}

TEST_F(CalendarModelTest, YearAndDecadeViewsRaiseNoEvent) {
  for (auto Mode : {TCalendarModel::dmYear, TCalendarModel::dmDecade}) {
    Model.SetDisplayMode(Mode);
    Paint();
    EXPECT_TRUE(Raised.empty());
  }
}

// Background, number colour and frames of every cell of March 2021, with
// 7 March today, 30 March selected and focused and the handler's colours.
TEST_F(CalendarModelTest, EachCellsColoursAndFrames) {
  Model.SetHasFocus(true);
  Recolour = {{Day(2021, 3, 7), clRed}, {Day(2021, 4, 3), clBlue}};
  Paint();
  const TColor Selected = MixColors(clWhite, kTodayBlue, 0.2);
  for (int Cell = 0; Cell < 42; ++Cell) {
    const TDaySerial D = Day(2021, 2, 28) + Cell;
    SCOPED_TRACE(Cell);
    const TCellLook L = Look(Model.Layout().Cell(Cell));
    const bool InMonth = D >= Day(2021, 3, 1) && D <= Day(2021, 3, 31);
    TColor Bk = InMonth ? clWhite : kBtnFace, Ink = clBlack;
    size_t Frames = 0;
    if (D == Today) {
      Bk = kTodayBlue, Ink = clWhite;
      Frames = 1;
      ASSERT_EQ(L.Frames.size(), 1u);
      EXPECT_EQ(L.Frames[0].Color, clRed);  // the handler's colour as a ring
    }
    if (D == Day(2021, 4, 3)) Ink = clBlue;
    if (D == Day(2021, 3, 30)) {
      Bk = Selected;
      Frames = 2;
      ASSERT_EQ(L.Frames.size(), 2u);
      EXPECT_EQ(L.Frames[0].Color, kTodayBlue);  // selection: 2 pixels
      EXPECT_EQ(L.Frames[0].Width, 2);
      EXPECT_TRUE(L.Frames[1].Dotted);           // focus marker
    }
    EXPECT_EQ(L.Background, Bk);
    EXPECT_EQ(L.Ink, Ink);
    EXPECT_EQ(L.Text, std::to_string(unsigned{ToYmd(D).day()}));
    EXPECT_EQ(L.Frames.size(), Frames);
  }
}

TEST_F(CalendarModelTest, TodaySelectedGetsAnInnerFrameInTheNumbersColour) {
  Today = Day(2021, 3, 30);
  Recolour = {{Today, clBlue}};
  Paint();
  const TCellLook L = Look(CellRect(Today));
  EXPECT_EQ(L.Background, kTodayBlue);
  ASSERT_EQ(L.Frames.size(), 2u);
  EXPECT_EQ(L.Frames[1].Color, clWhite);
  EXPECT_EQ(L.Frames[1].Width, 1);
  EXPECT_EQ(L.Frames[1].Rect, CellRect(Today).Inset(2));
}

// Guards against today's number vanishing on today's fill: red on #0078D7
// is 1.13:1, blue 1.91:1. On every kind of day, selected or not, the number
// and its 六曜 read at 4.5:1 on what is behind them, and the day's colour
// stays in the cell as a ring that reads against the white cells beside it
// (3:1, the floor for a mark that is not text). Ratios are compared as they
// are quoted, to two places: white on #0078D7 is 4.4987, quoted 4.50.
TEST_F(CalendarModelTest, TodayReadsOnEveryKindOfDay) {
  const auto Quoted = [](double Ratio) { return std::round(Ratio * 100) / 100; };
  struct TCase {
    const char* Kind;
    TDaySerial Day;
    std::optional<TColor> DayColour;  // the handler's; none for a weekday
  };
  const TCase Cases[] = {
      {"Sunday", Day(2021, 3, 21), clRed},
      {"Saturday", Day(2021, 3, 27), clBlue},
      {"holiday", Day(2021, 3, 20), clRed},  // 春分の日, a Saturday
      {"weekday", Day(2021, 3, 17), std::nullopt},
  };
  Model.SetShowRokuyo(true);
  Model.SetHasFocus(true);
  for (const TCase& Case : Cases) {
    for (const bool Selected : {false, true}) {
      SCOPED_TRACE(std::string(Case.Kind) + (Selected ? ", selected" : ""));
      Today = Case.Day;
      Model.SetDate(Selected ? Case.Day : Day(2021, 3, 30));
      Recolour.clear();
      if (Case.DayColour) Recolour[Case.Day] = *Case.DayColour;
      Paint();
      const TRect R = CellRect(Case.Day);
      const TCellLook L = Look(R);
      EXPECT_EQ(L.Background, kTodayBlue);
      const std::vector<TOp> Texts = TextsIn(Canvas.Ops, R);
      ASSERT_EQ(Texts.size(), 2u);  // the number and its 六曜
      for (const TOp& T : Texts) EXPECT_GE(Quoted(ContrastRatio(T.Color, L.Background)), 4.5);
      std::vector<TColor> Rings;
      const auto IsRing = [&](const TOp& F) { return F.Rect == R && F.Width == 2 && !F.Dotted; };
      for (const TOp& F : L.Frames)
        if (IsRing(F)) Rings.push_back(F.Color);
      if (Case.DayColour) {
        ASSERT_EQ(Rings, std::vector<TColor>{*Case.DayColour});
        EXPECT_GE(ContrastRatio(Rings[0], clWhite), 3.0);
      } else {
        EXPECT_TRUE(Rings.empty());
      }
      // Selected and focused: the inner frame and the marker in the
      // number's colour, so they read on the fill as the number does.
      ASSERT_EQ(L.Frames.size(), Rings.size() + (Selected ? 2u : 0u));
      for (const TOp& F : L.Frames) {
        if (!IsRing(F)) {
          EXPECT_EQ(F.Color, Texts[0].Color);
        }
      }
    }
  }
}

// Guards against BkColor being set by the handler and then ignored.
TEST_F(CalendarModelTest, HandlersBackgroundAndHandledAreHonoured) {
  NewBackground = RGBToColor(1, 2, 3);
  Paint();
  EXPECT_EQ(Look(CellRect(Day(2021, 3, 11))).Background, RGBToColor(1, 2, 3));
  HandleAll = true;
  Paint();
  EXPECT_EQ(Raised.size(), 42u);
  const TCellLook L = Look(CellRect(Day(2021, 3, 11)));
  EXPECT_TRUE(L.Text.empty());
  EXPECT_TRUE(L.Frames.empty());
}

// Guards against a hover mark that looks like DisabledColor (a grey fill).
TEST_F(CalendarModelTest, HoverIsAFrameNotAnotherMonthsBackground) {
  const TRect R = CellRect(Day(2021, 3, 11));
  Model.PointerMove(R.Center());
  Paint();
  const TCellLook L = Look(R);
  EXPECT_EQ(L.Background, clWhite);
  ASSERT_EQ(L.Frames.size(), 1u);
  EXPECT_NE(L.Frames[0].Color, kBtnFace);
  EXPECT_GT(ContrastRatio(L.Frames[0].Color, kBtnFace), 1.5);
  Model.PointerLeave();
  Paint();
  EXPECT_TRUE(Look(R).Frames.empty());
}

TEST_F(CalendarModelTest, DarkDesktopColoursGiveWayToTheLightSet) {
  Model.SetSystemColors({RGBToColor(240, 240, 240), clBlack, RGBToColor(50, 50, 50)});
  Paint();
  EXPECT_EQ(Look(CellRect(Day(2021, 3, 11))).Ink, clBlack);
  EXPECT_GT(ContrastRatio(Look(CellRect(Day(2021, 4, 1))).Background, clBlack), 4.5);
  // A light desktop's own colours are kept.
  Model.SetSystemColors({RGBToColor(20, 20, 60), clWhite, RGBToColor(200, 200, 200)});
  Paint();
  EXPECT_EQ(Look(CellRect(Day(2021, 3, 11))).Ink, RGBToColor(20, 20, 60));
}

// ---- the desktop's colours

// Desktops as the faces report them: Windows' high-contrast themes with
// their system colours, and a dark desktop (a light one is the default).
TSystemColors HighContrast(TColor Window, TColor Text, TColor Highlight, TColor HighlightText,
                           TColor GrayText) {
  TSystemColors S{Text, HighlightText, Window};
  S.Window = Window;
  S.Highlight = Highlight;
  S.GrayText = GrayText;
  S.HighContrast = true;
  S.Dark = IsDarkScheme(Window, Text);
  return S;
}
TSystemColors DarkDesktop() {
  TSystemColors S{RGBToColor(0xF0, 0xF0, 0xF0), clWhite, RGBToColor(0x35, 0x35, 0x35)};
  S.Window = RGBToColor(0x2D, 0x2D, 0x2D);
  S.Dark = true;
  return S;
}
const TSystemColors kHighContrastBlack = HighContrast(
    clBlack, clWhite, RGBToColor(0x1A, 0xEB, 0xFF), clBlack, RGBToColor(0x3F, 0xF2, 0x3F));
const TSystemColors kHighContrastWhite = HighContrast(
    clWhite, clBlack, RGBToColor(0x37, 0x00, 0x6E), clWhite, RGBToColor(0x60, 0x00, 0x00));
const TSystemColors kHighContrast1 = HighContrast(
    clBlack, RGBToColor(0xFF, 0xFF, 0x00), RGBToColor(0x00, 0x80, 0x00), clWhite,
    RGBToColor(0x00, 0xFF, 0x00));
const TSystemColors kAquatic = HighContrast(
    RGBToColor(0x20, 0x20, 0x20), clWhite, RGBToColor(0x8E, 0xE3, 0xF0),
    RGBToColor(0x26, 0x3B, 0x50), RGBToColor(0xA6, 0xA6, 0xA6));

TEST(ColorSchemeTest, ChosenFromTheOptionAndTheDesktop) {
  struct TCase {
    const char* Name;
    bool Follow;
    TSystemColors Desktop;
    TColorScheme::TKind Kind;
  };
  const TCase Cases[] = {
      {"off, light", false, {}, TColorScheme::skOwn},
      {"off, dark", false, DarkDesktop(), TColorScheme::skOwn},
      {"off, high contrast", false, kHighContrastBlack, TColorScheme::skOwn},
      {"on, light", true, {}, TColorScheme::skOwn},
      {"on, dark", true, DarkDesktop(), TColorScheme::skDark},
      {"on, high contrast", true, kHighContrastWhite, TColorScheme::skHighContrast},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TColorScheme S = SchemeFor(Case.Follow, Case.Desktop, clWhite);
    EXPECT_EQ(S.Kind, Case.Kind);
    // The own scheme draws every colour as the control always has.
    if (Case.Kind == TColorScheme::skOwn) {
      EXPECT_EQ(S, SchemeFor(false, {}, clWhite)) << "a dark desktop's light text on white";
    }
  }
  // Red and blue in high contrast only where they read on its window (and
  // a selected day's tint); else its text.
  struct TRedBlue {
    const char* Name;
    TSystemColors Desktop;
    TColor Red, Blue;
  };
  const TRedBlue Shades[] = {
      {"black", kHighContrastBlack, RGBToColor(0xFF, 0x80, 0x80), RGBToColor(0x80, 0xBF, 0xFF)},
      {"white", kHighContrastWhite, clBlack, clBlue},  // #FF0000 on white: 4.00
      {"#1", kHighContrast1, RGBToColor(0xFF, 0x80, 0x80), RGBToColor(0x80, 0xBF, 0xFF)},
      // #FF8080 on a selected day's tint towards #8EE3F0: 4.04.
      {"aquatic", kAquatic, clWhite, RGBToColor(0x80, 0xBF, 0xFF)},
  };
  for (const TRedBlue& Case : Shades) {
    SCOPED_TRACE(Case.Name);
    const TColorScheme S = SchemeFor(true, Case.Desktop, clWhite);
    EXPECT_EQ(S.Draw(clRed), Case.Red);
    EXPECT_EQ(S.Draw(clBlue), Case.Blue);
    EXPECT_EQ(S.Draw(clWhite), Case.Desktop.Window);
    EXPECT_EQ(S.Draw(clTodayFill), Case.Desktop.Highlight);
    EXPECT_EQ(S.Draw(clHighlightText), Case.Desktop.HighlightText);
    EXPECT_EQ(S.GrayText, Case.Desktop.GrayText);
  }
}

// The lowest contrast of each part of the month view as painted in a
// scheme, over today on each kind of day, selected or not, with the 六曜,
// the week numbers, the focus marker and the hover frame shown and the
// form's rule for the day colours (Sunday and holidays red, Saturday blue).
class SchemeContrastTest : public CalendarModelTest {
 protected:
  using TMinima = std::map<std::string, double>;

  SchemeContrastTest() {
    for (TDaySerial D = Day(2021, 2, 28); D < Day(2021, 2, 28) + 42; ++D) {
      const auto Weekday = weekday{sys_days{days{D - Day(1970, 1, 1)}}};
      if (Weekday == Sunday || D == Day(2021, 3, 20)) Recolour[D] = clRed;
      else if (Weekday == Saturday) Recolour[D] = clBlue;
    }
    Model.SetShowRokuyo(true);
    Model.SetShowWeekNumbers(true);
    Model.SetHasFocus(true);
  }

  std::string KindOf(TDaySerial D) const {
    if (D == Today) return "today";
    if (D < Day(2021, 3, 1) || D > Day(2021, 3, 31)) return "other month";
    if (D == Day(2021, 3, 20)) return "holiday";
    const auto It = Recolour.find(D);
    if (It == Recolour.end()) return "weekday";
    return It->second == clRed ? "Sunday" : "Saturday";
  }

  void Note(TMinima& Min, const std::string& Part, TColor A, TColor B) const {
    // As ratios are quoted, to two places: white on #0078D7 is 4.4987, 4.50.
    const double Ratio = std::round(ContrastRatio(A, B) * 100) / 100;
    auto [It, New] = Min.emplace(Part, Ratio);
    if (!New) It->second = std::min(It->second, Ratio);
  }

  // The parts drawn by the last paint, each against the fill behind it.
  void Measure(TMinima& Min) const {
    const TCalendarLayout& L = Model.Layout();
    std::vector<TOp> Fills;
    const auto Behind = [&](TPoint P) {
      for (auto It = Fills.rbegin(); It != Fills.rend(); ++It)
        if (It->Rect.Contains(P)) return It->Color;
      return TColor{0x123456};
    };
    for (const TOp& Op : Canvas.Ops) {
      const TPoint At = Op.Rect.Center();
      if (Op.Kind == "fill") {
        Fills.push_back(Op);
        continue;
      }
      if (Op.Kind == "chevron") {
        Note(Min, "chevron", Op.Color, Behind(At));
        continue;
      }
      if (Op.Kind != "text" && Op.Kind != "frame") continue;
      if (L.Caption.Contains(At)) Note(Min, "caption", Op.Color, Behind(At));
      else if (L.DayNames.Contains(At)) Note(Min, "day names", Op.Color, Behind(At));
      else if (L.WeekNumbers.Contains(At)) Note(Min, "week numbers", Op.Color, Behind(At));
      for (int Cell = 0; Cell < L.CellCount(); ++Cell) {
        const TRect R = L.Cell(Cell);
        if (!R.Contains(At)) continue;
        const TDaySerial D = Day(2021, 2, 28) + Cell;
        // A frame lies on the cell's own fill, inside its edge.
        const TColor Fill = Behind({R.Left + 3, R.Top + 3});
        if (Op.Kind == "text") {
          const bool Rokuyo = Op.Rect == L.RokuyoRect(R);
          Note(Min, KindOf(D) + (Rokuyo ? " 六曜" : ""), Op.Color, Fill);
        } else if (Op.Dotted) {
          Note(Min, "focus marker", Op.Color, Fill);
        } else if (Op.Rect == R.Inset(1)) {
          Note(Min, "selection frame", Op.Color, Fill);
        } else if (Op.Rect == R.Inset(2)) {
          Note(Min, "today's selection frame", Op.Color, Fill);
        } else if (Op.Rect == R && D != Today) {
          Note(Min, "hover frame", Op.Color, Fill);
        }
      }
    }
  }

  TMinima Minima(bool Follow, const TSystemColors& Desktop) {
    Model.SetFollowDesktopColours(Follow);
    Model.SetSystemColors(Desktop);
    Model.SetShownMonth(2021y / March);
    Model.PointerMove(CellRect(Day(2021, 3, 11)).Center());
    TMinima Min;
    for (const TDaySerial D : {Day(2021, 3, 21), Day(2021, 3, 27), Day(2021, 3, 20),
                               Day(2021, 3, 17), Day(2021, 4, 3)}) {
      for (const bool Selected : {false, true}) {
        Today = D;
        Model.SetDate(Selected ? D : Day(2021, 3, 30));
        Model.SetShownMonth(2021y / March);
        Paint();
        Measure(Min);
      }
    }
    // The chevrons at the limit, faded.
    Model.SetMinYear(2021);
    Model.SetMaxYear(2021);
    Model.SetShownMonth(2021y / January);
    Paint();
    for (const TOp& Op : Canvas.Ops)
      if (Op.Kind == "chevron" && Op.Text == "up")
        Note(Min, "chevron at the limit", Op.Color, Model.Resolve(Model.Color()));
    Model.SetMinYear(0);
    Model.SetMaxYear(0);
    Model.PointerLeave();
    return Min;
  }

  // Every part Expected names reaches its figure, and every part drawn has
  // one.
  static void ExpectFloors(const TMinima& Measured, const TMinima& Expected) {
    for (const auto& [Part, Ratio] : Measured) {
      const auto It = Expected.find(Part);
      if (It == Expected.end()) {
        ADD_FAILURE() << "no figure for " << Part << " (measured " << Ratio << ")";
        continue;
      }
      EXPECT_GE(Ratio, It->second) << Part;
    }
    EXPECT_EQ(Measured.size(), Expected.size());
  }
};

// The light colours, as they always were: red reads at 4.00:1 on white,
// and less on the other months' grey and a selected day's tint; the week
// numbers' grey and the hover frame as before.
TEST_F(SchemeContrastTest, TheOwnColoursFigures) {
  const TMinima Off = Minima(false, {});
  ExpectFloors(Off, {{"caption", 21},          {"day names", 21},
                     {"week numbers", 4.74},   {"chevron", 21},
                     {"chevron at the limit", 1.96},
                     {"weekday", 16.01},       {"weekday 六曜", 16.01},
                     {"Sunday", 4.0},          {"Sunday 六曜", 4.0},
                     {"holiday", 4.0},         {"holiday 六曜", 4.0},
                     {"Saturday", 8.59},       {"Saturday 六曜", 8.59},
                     {"other month", 3.51},    {"other month 六曜", 3.51},
                     {"today", 4.5},           {"today 六曜", 4.5},
                     {"focus marker", 4.5},    {"selection frame", 3.43},
                     {"today's selection frame", 4.5},
                     {"hover frame", 2.04}});
  // Following a light desktop, or a dark one with the option off, draws the
  // same.
  EXPECT_EQ(Minima(true, {}), Off);
  EXPECT_EQ(Minima(false, DarkDesktop()), Off);
}

// Dark and high contrast: every text at 4.5:1 on what it is drawn on;
// the marks that are not text (the frames, a chevron at its limit) as the
// light colours have them or better.
TEST_F(SchemeContrastTest, TheDesktopsSchemesReadEverywhere) {
  const TMinima Text = {{"caption", 4.5},      {"day names", 4.5},        {"week numbers", 4.5},
                        {"chevron", 4.5},      {"weekday", 4.5},          {"weekday 六曜", 4.5},
                        {"Sunday", 4.5},       {"Sunday 六曜", 4.5},      {"holiday", 4.5},
                        {"holiday 六曜", 4.5}, {"Saturday", 4.5},         {"Saturday 六曜", 4.5},
                        {"other month", 4.5},  {"other month 六曜", 4.5}, {"today", 4.5},
                        {"today 六曜", 4.5},   {"focus marker", 4.5},
                        {"today's selection frame", 4.5}};
  struct TCase {
    const char* Name;
    TSystemColors Desktop;
    double Selection, Hover, Limit;  // the figures of the marks
  };
  const TCase Cases[] = {
      {"dark", DarkDesktop(), 2.94, 1.82, 2.33},
      {"high contrast black", kHighContrastBlack, 3.0, 1.5, 4.5},
      {"high contrast white", kHighContrastWhite, 3.0, 1.5, 4.5},
      {"high contrast #1", kHighContrast1, 3.0, 1.5, 4.5},
      {"aquatic", kAquatic, 3.0, 1.5, 4.5},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TMinima Expected = Text;
    Expected["selection frame"] = Case.Selection;
    Expected["hover frame"] = Case.Hover;
    Expected["chevron at the limit"] = Case.Limit;
    const TMinima Measured = Minima(true, Case.Desktop);
    ExpectFloors(Measured, Expected);
  }
}

// Guards against today's mark staying on yesterday after midnight.
TEST_F(CalendarModelTest, TodayChangedOnceWhenTheClocksDayMoves) {
  EXPECT_FALSE(Model.TodayChanged());  // nothing painted yet
  Paint();
  EXPECT_FALSE(Model.TodayChanged());
  ++Today;
  EXPECT_TRUE(Model.TodayChanged());
  EXPECT_FALSE(Model.TodayChanged());
  Paint();
  EXPECT_EQ(Look(CellRect(Today)).Background, kTodayBlue);
  EXPECT_EQ(Look(CellRect(Today - 1)).Background, clWhite);
}

// The frames and chevrons every face draws, from the core: which pixels
// each is made of.
TEST(Canvas, FramesAndChevronsAreDrawnAlikeOnEveryFace) {
  struct TPixels : TCanvas {
    std::set<std::pair<int, int>> Set;
    void FillRect(const TRect& R, TColor) override {
      for (int Y = R.Top; Y < R.Bottom(); ++Y)
        for (int X = R.Left; X < R.Right(); ++X) Set.insert({X, Y});
    }
    void DrawText(const TRect&, std::string_view, const TFont&, TColor, TTextAlign) override {}
    void DrawPixels(std::span<const TPoint> Pixels, TColor) override {
      for (const TPoint& P : Pixels) Set.insert({P.X, P.Y});
    }
    std::string Picture(int Width, int Height) const {
      std::string Out;
      for (int Y = 0; Y < Height; ++Y, Out += '\n')
        for (int X = 0; X < Width; ++X) Out += Set.count({X, Y}) ? '#' : '.';
      return Out;
    }
  };
  const struct {
    const char* What;
    std::function<void(TCanvas&)> Draw;
    int Width, Height;
    const char* Picture;
  } Rows[] = {
      {"a frame 2 pixels thick", [](TCanvas& C) { C.DrawFrame({0, 0, 6, 5}, clRed, 2, false); }, 6,
       5, "######\n######\n##..##\n######\n######\n"},
      // Every other pixel of the outline, counted from the top left.
      {"a dotted frame", [](TCanvas& C) { C.DrawFrame({0, 0, 7, 5}, clRed, 1, true); }, 7, 5,
       "#.#.#.#\n.......\n#.....#\n.......\n#.#.#.#\n"},
      // 11 wide and 5 high, the stroke doubled below: about the centre (6, 4)
      // of a 13 x 9 button.
      {"the previous button's chevron", [](TCanvas& C) { C.DrawChevron({0, 0, 13, 9}, true, clRed); },
       13, 9,
       ".............\n.............\n......#......\n.....###.....\n...###.###...\n"
       "..###...###..\n.##.......##.\n.#.........#.\n.............\n"},
      {"the next button's chevron", [](TCanvas& C) { C.DrawChevron({0, 0, 13, 9}, false, clRed); },
       13, 9,
       ".............\n.............\n.#.........#.\n.##.......##.\n..###...###..\n"
       "...###.###...\n.....###.....\n......#......\n.............\n"},
      // Guards against a frame or a chevron drawn past a cell or button
      // smaller than it, outside the control.
      {"a frame wider than its cell", [](TCanvas& C) { C.DrawFrame({1, 1, 3, 2}, clRed, 2, false); },
       5, 4, ".....\n.###.\n.###.\n.....\n"},
      {"a chevron cut to its button", [](TCanvas& C) { C.DrawChevron({1, 1, 5, 3}, true, clRed); },
       7, 5, ".......\n..###..\n.##.##.\n.#...#.\n.......\n"},
  };
  for (const auto& R : Rows) {
    TPixels Canvas;
    R.Draw(Canvas);
    EXPECT_EQ(Canvas.Picture(R.Width, R.Height), R.Picture) << R.What;
  }
  // Guards against a focus marker of a huge control making billions of
  // dots: none where no screen shows them, at 32768 and beyond.
  TPixels Huge;
  Huge.DrawFrame({0, 0, INT_MAX, 3}, clRed, 1, true);
  EXPECT_EQ(Huge.Set.size(), 2u * 32768 / 2);  // every other pixel, top and bottom
  EXPECT_EQ(Huge.Set.rbegin()->first, 32766);
}

// ---- paging, zoom, selection

TEST_F(CalendarModelTest, PagesByButtonsAndWheelWithPartialNotchesSummed) {
  const TCalendarLayout L = Model.Layout();
  Click(L.NextButton.Center());
  EXPECT_EQ(Model.ShownMonth(), 2021y / April);
  Click(L.PrevButton.Center());
  Click(L.PrevButton.Center());
  EXPECT_EQ(Model.ShownMonth(), 2021y / February);
  Model.PointerDown(L.NextButton.Center());  // held: pages at the repeat pace
  Model.PointerRepeat();
  Model.PointerMove({0, 200});  // moved off: no more
  Model.PointerRepeat();
  Model.PointerUp();
  EXPECT_EQ(Model.ShownMonth(), 2021y / April);

  const struct {
    int Delta;
    year_month Shown;
  } Turns[] = {{-120, 2021y / May}, {240, 2021y / March}, {60, 2021y / March},
               {60, 2021y / February}, {-119, 2021y / February}, {-1, 2021y / March}};
  for (const auto& T : Turns) {
    Model.Wheel(T.Delta);
    EXPECT_EQ(Model.ShownMonth(), T.Shown) << T.Delta;
  }
  EXPECT_EQ(Model.Selected(), Day(2021, 3, 30));  // paging leaves the selection
}

// Guards against a wheel delta of INT_MIN or INT_MAX overflowing the sum of
// partial notches, and against notches past the last page being kept: the
// next turn the other way pages at once.
TEST_F(CalendarModelTest, WheelDeltasOfAnySize) {
  const struct {
    int Delta;
    year_month Shown;
  } Turns[] = {{INT_MAX, 1y / January},      {-120, 1y / February},
               {INT_MIN, 9999y / December},  {INT_MIN, 9999y / December},
               {120, 9999y / November},      {-119, 9999y / November},
               {INT_MAX, 1y / January},      {-120, 1y / February}};
  for (const auto& T : Turns) {
    Model.Wheel(T.Delta);
    EXPECT_EQ(Model.ShownMonth(), T.Shown) << T.Delta;
  }
}

// Guards against the focus marker staying behind when the view pages: it
// pages along, its day clamped to the month, in every view.
TEST_F(CalendarModelTest, FocusMarkerPagesWithTheView) {
  const struct {
    const char* Name;
    TCalendarModel::TDisplayMode Mode;
    TDaySerial Focus;
    int Pages;  // forward, negative back
    TDaySerial Expected;
  } Rows[] = {
      {"three months on", TCalendarModel::dmMonth, Day(2021, 3, 30), 3, Day(2021, 6, 30)},
      {"31st into April", TCalendarModel::dmMonth, Day(2021, 3, 31), 1, Day(2021, 4, 30)},
      {"back into February", TCalendarModel::dmMonth, Day(2021, 3, 31), -1, Day(2021, 2, 28)},
      {"a year on", TCalendarModel::dmYear, Day(2020, 2, 29), 1, Day(2021, 2, 28)},
      {"a decade back", TCalendarModel::dmDecade, Day(2021, 3, 30), -1, Day(2011, 3, 30)},
      {"to the first decade", TCalendarModel::dmDecade, Day(15, 5, 1), -1, Day(5, 5, 1)},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    Model.SetDisplayMode(TCalendarModel::dmMonth);
    Model.SetDate(R.Focus);
    Model.SetDisplayMode(R.Mode);
    for (int I = 0; I < std::abs(R.Pages); ++I) {
      if (R.Pages > 0) Model.PageNext();
      else Model.PagePrevious();
    }
    EXPECT_EQ(Model.Focused(), R.Expected);
  }
  // Enter then acts on the marker in the shown month.
  Model.SetDisplayMode(TCalendarModel::dmMonth);
  Model.SetDate(Day(2021, 3, 30));
  for (int I = 0; I < 3; ++I) Click(Model.Layout().NextButton.Center());
  Model.KeyDown(TKey::Right);
  EXPECT_EQ(Model.Focused(), Day(2021, 7, 1));
  EXPECT_EQ(Model.ShownMonth(), 2021y / July);
  Model.KeyDown(TKey::Enter);
  EXPECT_EQ(Model.Selected(), Day(2021, 7, 1));
}

TEST_F(CalendarModelTest, ZoomsOutByTheCaptionAndBackInByTheCells) {
  const TPoint Caption = Model.Layout().Caption.Center();
  Click(Caption);
  EXPECT_EQ(Model.DisplayMode(), TCalendarModel::dmYear);
  EXPECT_EQ(Model.Caption(), "2021");
  Click(Caption);
  EXPECT_EQ(Model.DisplayMode(), TCalendarModel::dmDecade);
  EXPECT_EQ(Model.Caption(), "2020 – 2029");
  Click(Caption);  // no view beyond the decade
  EXPECT_EQ(Model.DisplayMode(), TCalendarModel::dmDecade);

  Click(Model.Layout().Cell(DecadeCellOf(2020, 2024)).Center());
  EXPECT_EQ(Model.DisplayMode(), TCalendarModel::dmYear);
  EXPECT_EQ(Model.ShownMonth().year(), 2024y);
  Click(Model.Layout().Cell(YearCellOf(November)).Center());
  EXPECT_EQ(Model.DisplayMode(), TCalendarModel::dmMonth);
  EXPECT_EQ(Model.ShownMonth(), 2024y / November);
  Paint();
  EXPECT_EQ(Raised.front(), Day(2024, 10, 27));
}

TEST_F(CalendarModelTest, ClickSelectsASecondClickClearsOtherMonthsDaysShowTheirMonth) {
  int Changes = 0;
  Model.OnChange = [&](TObject*) { ++Changes; };
  const struct {
    TDaySerial Clicked;
    std::optional<TDaySerial> Selected;
    year_month Shown;
  } Rows[] = {
      {Day(2021, 3, 12), Day(2021, 3, 12), 2021y / March},
      {Day(2021, 3, 12), std::nullopt, 2021y / March},
      {Day(2021, 3, 12), Day(2021, 3, 12), 2021y / March},
      {Day(2021, 4, 2), Day(2021, 4, 2), 2021y / April},
      {Day(2021, 3, 31), Day(2021, 3, 31), 2021y / March},  // in April's first row
  };
  for (const auto& R : Rows) {
    ClickDay(R.Clicked);
    EXPECT_EQ(Model.Selected(), R.Selected);
    EXPECT_EQ(Model.ShownMonth(), R.Shown);
    EXPECT_EQ(Model.Focused(), R.Clicked);
  }
  EXPECT_EQ(Changes, 5);
  EXPECT_EQ(Model.Selected(), Day(2021, 3, 31));
  Model.SetSelectionMode(TCalendarModel::smNone);
  EXPECT_EQ(Model.Selected(), std::nullopt);
}

// ---- keyboard

TEST_F(CalendarModelTest, KeysMoveTheFocusAndPage) {
  const struct {
    TCalendarModel::TDisplayMode Mode;
    TKey Key;
    TDaySerial Focus;
    year_month Shown;
  } Rows[] = {
      {TCalendarModel::dmMonth, TKey::Right, Day(2021, 3, 31), 2021y / March},
      {TCalendarModel::dmMonth, TKey::Right, Day(2021, 4, 1), 2021y / April},
      {TCalendarModel::dmMonth, TKey::Up, Day(2021, 3, 25), 2021y / March},
      {TCalendarModel::dmMonth, TKey::Down, Day(2021, 4, 1), 2021y / April},
      {TCalendarModel::dmMonth, TKey::Left, Day(2021, 3, 31), 2021y / March},
      {TCalendarModel::dmMonth, TKey::PageDown, Day(2021, 4, 30), 2021y / April},
      {TCalendarModel::dmMonth, TKey::PageUp, Day(2021, 3, 30), 2021y / March},
      {TCalendarModel::dmYear, TKey::Down, Day(2021, 7, 30), 2021y / March},
      {TCalendarModel::dmYear, TKey::Right, Day(2021, 8, 30), 2021y / March},
      {TCalendarModel::dmYear, TKey::PageDown, Day(2022, 8, 30), 2022y / March},
      {TCalendarModel::dmDecade, TKey::Left, Day(2021, 8, 30), 2022y / March},
      {TCalendarModel::dmDecade, TKey::Up, Day(2017, 8, 30), 2017y / August},
      {TCalendarModel::dmDecade, TKey::PageUp, Day(2007, 8, 30), 2007y / August},
  };
  for (const auto& R : Rows) {
    Model.SetDisplayMode(R.Mode);
    EXPECT_TRUE(Model.KeyDown(R.Key));
    EXPECT_EQ(Model.Focused(), R.Focus) << int{ToYmd(R.Focus).year()};
    EXPECT_EQ(Model.ShownMonth(), R.Shown);
  }
}

TEST_F(CalendarModelTest, EnterAndSpaceClickTheFocusedCell) {
  Model.KeyDown(TKey::Space);  // 30 March is selected: clears
  EXPECT_FALSE(Model.Selected());
  Model.KeyDown(TKey::Enter);
  EXPECT_EQ(Model.Selected(), Day(2021, 3, 30));
  Model.SetDisplayMode(TCalendarModel::dmYear);
  Model.KeyDown(TKey::Down);  // a row is four months
  Model.KeyDown(TKey::Enter);
  EXPECT_EQ(Model.DisplayMode(), TCalendarModel::dmMonth);
  EXPECT_EQ(Model.ShownMonth(), 2021y / July);
  Model.SetDisplayMode(TCalendarModel::dmDecade);
  Model.KeyDown(TKey::Left);
  Model.KeyDown(TKey::Space);
  EXPECT_EQ(Model.DisplayMode(), TCalendarModel::dmYear);
  EXPECT_EQ(Model.ShownMonth().year(), 2020y);
}

// A reader's focus and selection requests by cell: each row starts from
// 30 March 2021 selected and focused in Mode (the view keeps the marker's
// period), and asks for cell Cell.
TEST_F(CalendarModelTest, ReadersFocusAndSelectCells) {
  using TMode = TCalendarModel::TDisplayMode;
  enum TAsk { Focus, Select, Deselect };
  struct TRow {
    const char* What;
    TMode Mode;
    TAsk Ask;
    int Cell;
    bool Done;
    TDaySerial Focused;
    std::optional<TDaySerial> Selected;
    year_month Shown;
    TMode After;
  } Rows[] = {
      {"focus a day", TMode::dmMonth, Focus, 20, true, Day(2021, 3, 20), Day(2021, 3, 30),
       2021y / March, TMode::dmMonth},
      {"focus a grey day shows its month", TMode::dmMonth, Focus, 0, true, Day(2021, 2, 28),
       Day(2021, 3, 30), 2021y / February, TMode::dmMonth},
      {"focus a month", TMode::dmYear, Focus, 5, true, Day(2021, 6, 30), Day(2021, 3, 30),
       2021y / March, TMode::dmYear},
      {"focus a year", TMode::dmDecade, Focus, 3, true, Day(2022, 3, 30), Day(2021, 3, 30),
       2021y / March, TMode::dmDecade},
      {"no cell", TMode::dmMonth, Focus, 42, false, Day(2021, 3, 30), Day(2021, 3, 30),
       2021y / March, TMode::dmMonth},
      {"no cell before it", TMode::dmDecade, Focus, -1, false, Day(2021, 3, 30), Day(2021, 3, 30),
       2021y / March, TMode::dmDecade},
      {"select a day", TMode::dmMonth, Select, 20, true, Day(2021, 3, 20), Day(2021, 3, 20),
       2021y / March, TMode::dmMonth},
      // Unlike a second click, selecting the selected day keeps it.
      {"select the selected day", TMode::dmMonth, Select, 30, true, Day(2021, 3, 30),
       Day(2021, 3, 30), 2021y / March, TMode::dmMonth},
      {"select a grey day shows its month", TMode::dmMonth, Select, 41, true, Day(2021, 4, 10),
       Day(2021, 4, 10), 2021y / April, TMode::dmMonth},
      {"months are not selected", TMode::dmYear, Select, 5, false, Day(2021, 3, 30),
       Day(2021, 3, 30), 2021y / March, TMode::dmYear},
      {"deselect the selected day", TMode::dmMonth, Deselect, 30, true, Day(2021, 3, 30),
       std::nullopt, 2021y / March, TMode::dmMonth},
      {"deselect another day", TMode::dmMonth, Deselect, 20, true, Day(2021, 3, 30),
       Day(2021, 3, 30), 2021y / March, TMode::dmMonth},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.What);
    Model.SetDate(Day(2021, 3, 30));
    Model.SetDisplayMode(R.Mode);
    const bool Done = R.Ask == Focus    ? Model.FocusCell(R.Cell)
                      : R.Ask == Select ? Model.SelectCell(R.Cell)
                                        : Model.SelectCell(R.Cell, false);
    EXPECT_EQ(Done, R.Done);
    EXPECT_EQ(Model.Focused(), R.Focused);
    EXPECT_EQ(Model.Selected(), R.Selected);
    EXPECT_EQ(Model.ShownMonth(), R.Shown);
    EXPECT_EQ(Model.DisplayMode(), R.After);
  }
  // With selection off nothing is selected.
  Model.SetSelectionMode(TCalendarModel::smNone);
  EXPECT_FALSE(Model.SelectCell(20));
  EXPECT_EQ(Model.Selected(), std::nullopt);
}

// Home and End reach the ends of the shown period, Ctrl+Up and Ctrl+Down
// (ZoomOut, ZoomIn) change the view around the marker; each row starts
// from 30 March 2021 selected and focused, in Mode.
TEST_F(CalendarModelTest, HomeEndAndZoomKeys) {
  using TMode = TCalendarModel::TDisplayMode;
  const struct {
    const char* What;
    TMode Mode;
    TDaySerial Start;
    TKey Key;
    TMode ModeAfter;
    TDaySerial Focus;
    year_month Shown;
  } Rows[] = {
      {"Home: the 1st", TCalendarModel::dmMonth, Day(2021, 3, 30), TKey::Home,
       TCalendarModel::dmMonth, Day(2021, 3, 1), 2021y / March},
      {"End: the last day", TCalendarModel::dmMonth, Day(2021, 2, 10), TKey::End,
       TCalendarModel::dmMonth, Day(2021, 2, 28), 2021y / February},
      {"Home in the year: January", TCalendarModel::dmYear, Day(2021, 3, 30), TKey::Home,
       TCalendarModel::dmYear, Day(2021, 1, 30), 2021y / March},
      // The same day clamped to December's length.
      {"End in the year: December", TCalendarModel::dmYear, Day(2021, 2, 28), TKey::End,
       TCalendarModel::dmYear, Day(2021, 12, 28), 2021y / February},
      // The decade's own first and last years, not the grey years around it.
      {"Home in the decade: its first year", TCalendarModel::dmDecade, Day(2024, 2, 29),
       TKey::Home, TCalendarModel::dmDecade, Day(2020, 2, 29), 2024y / February},
      {"End in the decade: its last year", TCalendarModel::dmDecade, Day(2024, 2, 29),
       TKey::End, TCalendarModel::dmDecade, Day(2029, 2, 28), 2024y / February},
      {"Home in the decade of year 1 stays in year 1", TCalendarModel::dmDecade, Day(5, 6, 1),
       TKey::Home, TCalendarModel::dmDecade, Day(1, 6, 1), 5y / June},
      {"End in the decade of 9999", TCalendarModel::dmDecade, Day(9995, 6, 1), TKey::End,
       TCalendarModel::dmDecade, Day(9999, 6, 1), 9995y / June},
      {"ZoomOut: the year", TCalendarModel::dmMonth, Day(2021, 3, 30), TKey::ZoomOut,
       TCalendarModel::dmYear, Day(2021, 3, 30), 2021y / March},
      {"ZoomOut: the decade", TCalendarModel::dmYear, Day(2021, 3, 30), TKey::ZoomOut,
       TCalendarModel::dmDecade, Day(2021, 3, 30), 2021y / March},
      {"ZoomOut: nothing beyond the decade", TCalendarModel::dmDecade, Day(2021, 3, 30),
       TKey::ZoomOut, TCalendarModel::dmDecade, Day(2021, 3, 30), 2021y / March},
      {"ZoomIn: nothing within the month", TCalendarModel::dmMonth, Day(2021, 3, 30),
       TKey::ZoomIn, TCalendarModel::dmMonth, Day(2021, 3, 30), 2021y / March},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.What);
    Model.SetDisplayMode(TCalendarModel::dmMonth);
    Model.SetDate(R.Start);
    Model.SetDisplayMode(R.Mode);
    EXPECT_TRUE(Model.KeyDown(R.Key));
    EXPECT_EQ(Model.DisplayMode(), R.ModeAfter);
    EXPECT_EQ(Model.Focused(), R.Focus);
    EXPECT_EQ(Model.ShownMonth(), R.Shown);
    EXPECT_EQ(Model.Selected(), R.Start);  // no key here selects
  }
}

// Zooming in goes to the marker's year, then its month, wherever the
// arrows took it (here from another decade and another year).
TEST_F(CalendarModelTest, ZoomInFollowsTheMarker) {
  Model.KeyDown(TKey::ZoomOut);
  Model.KeyDown(TKey::ZoomOut);
  Model.KeyDown(TKey::Left);  // 2020
  Model.KeyDown(TKey::Left);  // 2019, shown in the 2010s
  EXPECT_EQ(Model.Caption(), "2010 – 2019");
  Model.KeyDown(TKey::ZoomIn);
  EXPECT_EQ(Model.DisplayMode(), TCalendarModel::dmYear);
  EXPECT_EQ(Model.Caption(), "2019");
  Model.KeyDown(TKey::Down);  // four months on: July
  Model.KeyDown(TKey::ZoomIn);
  EXPECT_EQ(Model.DisplayMode(), TCalendarModel::dmMonth);
  EXPECT_EQ(Model.ShownMonth(), 2019y / July);
  EXPECT_EQ(Model.Focused(), Day(2019, 7, 30));
  EXPECT_EQ(Model.Selected(), Day(2021, 3, 30));
}

// Activate is what every way of pressing a part does: the caption zooms
// out, the buttons page (not past the limits), a cell is clicked.
TEST_F(CalendarModelTest, ActivateIsAPressOfThePart) {
  Model.Activate(TPart::NextButton);
  EXPECT_EQ(Model.ShownMonth(), 2021y / April);
  Model.Activate(TPart::PrevButton);
  EXPECT_EQ(Model.ShownMonth(), 2021y / March);
  Model.Activate(TPart::Cell, MonthCellOf(2021y / March, Day(2021, 3, 12), dwSunday, 42));
  EXPECT_EQ(Model.Selected(), Day(2021, 3, 12));
  EXPECT_EQ(Model.FocusedCell(), 12);  // the grid starts on 28 February
  Model.Activate(TPart::Cell, -1);          // no such cell: nothing
  Model.Activate(TPart::None);
  EXPECT_EQ(Model.Selected(), Day(2021, 3, 12));
  Model.Activate(TPart::Caption);
  EXPECT_EQ(Model.DisplayMode(), TCalendarModel::dmYear);
  EXPECT_EQ(Model.FocusedCell(), YearCellOf(March));
  Model.SetDate(Day(9999, 12, 1));
  Model.Activate(TPart::NextButton);
  EXPECT_EQ(Model.ShownMonth(), 9999y / December);
}

// ---- the ends of the range

TEST_F(CalendarModelTest, StopsAtJanuaryOfYear1) {
  Model.SetDate(Day(1, 1, 3));
  EXPECT_FALSE(Model.CanPagePrevious());
  Model.PagePrevious();
  EXPECT_EQ(Model.ShownMonth(), 1y / January);
  Paint();
  ASSERT_EQ(Raised.size(), 41u);  // no cell for 31 December of year 0
  EXPECT_EQ(Raised.front(), kFirstDay);
  EXPECT_TRUE(Look(Model.Layout().Cell(0)).Text.empty());
  ClickDay(kFirstDay - 1);
  EXPECT_EQ(Model.Selected(), Day(1, 1, 3));
  for (int I = 0; I < 5; ++I) Model.KeyDown(TKey::Left);
  Model.KeyDown(TKey::PageUp);
  EXPECT_EQ(Model.Focused(), kFirstDay);
  Model.SetDisplayMode(TCalendarModel::dmDecade);
  EXPECT_FALSE(Model.CanPagePrevious());
  Model.ClickCell(0);  // year 0 is no year to zoom into
  EXPECT_EQ(Model.DisplayMode(), TCalendarModel::dmDecade);
}

TEST_F(CalendarModelTest, StopsAtDecemberOf9999) {
  Model.SetDate(Day(9999, 12, 30));
  EXPECT_FALSE(Model.CanPageNext());
  Model.PageNext();
  EXPECT_EQ(Model.ShownMonth(), 9999y / December);
  Paint();
  ASSERT_EQ(Raised.size(), 34u);  // 28 November to 31 December
  EXPECT_EQ(Raised.back(), kLastDay);
  EXPECT_TRUE(Look(Model.Layout().Cell(41)).Text.empty());
  Model.KeyDown(TKey::Down);
  Model.KeyDown(TKey::PageDown);
  EXPECT_EQ(Model.Focused(), kLastDay);
  ClickDay(kLastDay + 3);
  EXPECT_EQ(Model.Selected(), Day(9999, 12, 30));
  for (auto Mode : {TCalendarModel::dmYear, TCalendarModel::dmDecade}) {
    Model.SetDisplayMode(Mode);
    EXPECT_FALSE(Model.CanPageNext());
  }
  Model.ClickCell(11);  // 10000
  EXPECT_EQ(Model.DisplayMode(), TCalendarModel::dmDecade);
}

// A date serial names a day only within the years 1 to 9999, its time of
// day dropped; a day outside them leaves the model as it was.
TEST_F(CalendarModelTest, IgnoresDatesItCannotShow) {
  for (double Bad : {std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity(), double(kFirstDay) - 1,
                     double(kLastDay) + 1, -1e300}) {
    EXPECT_EQ(DayOfDate(Bad), std::nullopt) << Bad;
  }
  for (TDaySerial Bad : {kFirstDay - 1, kLastDay + 1, INT_MIN, INT_MAX}) {
    Model.SetDate(Bad);
    EXPECT_EQ(Model.Selected(), 44285);
    EXPECT_EQ(Model.ShownMonth(), 2021y / March);
  }
  EXPECT_EQ(DayOfDate(44285.75), 44285);  // the time of day is dropped
}

// ---- geometry

TEST_F(CalendarModelTest, LayoutAndHitTesting) {
  const TCalendarLayout L = Model.Layout();
  EXPECT_EQ(L.Caption, (TRect{4, 0, 153, 40}));
  EXPECT_EQ(L.PrevButton, (TRect{157, 8, 24, 24}));
  EXPECT_EQ(L.NextButton, (TRect{181, 8, 24, 24}));
  EXPECT_EQ(L.Cell(0), (TRect{3, 64, 29, 28}));
  EXPECT_EQ(L.Cell(41), (TRect{177, 204, 29, 28}));
  using THit = TCalendarModel::THit;
  const struct {
    TPoint At;
    THit Hit;
  } Rows[] = {
      {{10, 20}, {TPart::Caption}},       {{157, 8}, {TPart::PrevButton}},
      {{204, 31}, {TPart::NextButton}},   {{205, 20}, {}},
      {{156, 8}, {TPart::Caption}},       {{181, 32}, {}},
      {{100, 50}, {}},                    {{3, 64}, {TPart::Cell, 0}},
      {{2, 64}, {}},                      {{31, 91}, {TPart::Cell, 0}},
      {{32, 92}, {TPart::Cell, 8}},       {{205, 231}, {TPart::Cell, 41}},
      {{206, 231}, {}},                   {{100, 232}, {}},
      // A reader may ask for any point: no overflow measuring from the grid.
      {{INT_MIN, INT_MIN}, {}},           {{INT_MAX, INT_MAX}, {}},
      {{INT_MIN, 100}, {}},               {{100, INT_MIN}, {}},
      {{INT_MAX, 100}, {}},               {{100, INT_MAX}, {}},
  };
  for (const auto& R : Rows)
    EXPECT_EQ(Model.HitTest(R.At), R.Hit) << R.At.X << "," << R.At.Y;
  // The day under a point and its cell, where a tooltip for it goes.
  EXPECT_EQ(Model.DayAt({10, 70}), (TDayCell{Day(2021, 2, 28), {3, 64, 29, 28}}));
  EXPECT_EQ(Model.DayAt({205, 231}), (TDayCell{Day(2021, 4, 10), {177, 204, 29, 28}}));
  EXPECT_EQ(Model.DayAt({100, 50}), std::nullopt);
  EXPECT_EQ(Model.DayAt({INT_MIN, INT_MIN}), std::nullopt);
  Model.SetDisplayMode(TCalendarModel::dmYear);
  EXPECT_EQ(Model.HitTest({3, 40}), (THit{TPart::Cell, 0}));
  EXPECT_EQ(Model.DayAt({10, 70}), std::nullopt);
}

// Guards against the header's parts reaching past a control smaller than
// them (buttons at negative x, a header below the bottom edge): every part
// and cell lies within the control at any size.
TEST_F(CalendarModelTest, EveryPartLiesWithinTheControlAtAnySize) {
  const auto Within = [](const TRect& R, int W, int H) {
    return R.Width >= 0 && R.Height >= 0 && R.Left >= 0 && R.Top >= 0 && R.Right() <= W &&
           R.Bottom() <= H;
  };
  const struct {
    int Width, Height;
  } Sizes[] = {{0, 0}, {1, 1}, {20, 20}, {27, 300}, {300, 30}, {209, 50}, {209, 236}};
  for (const auto Mode : {TCalendarModel::dmMonth, TCalendarModel::dmDecade}) {
    Model.SetDisplayMode(Mode);
    for (const auto& S : Sizes) {
      Model.SetSize(S.Width, S.Height);
      const TCalendarLayout L = Model.Layout();
      for (const TRect& R : {L.Header, L.Caption, L.PrevButton, L.NextButton, L.DayNames, L.Grid})
        EXPECT_TRUE(Within(R, S.Width, S.Height)) << S.Width << "x" << S.Height;
      for (int I = 0; I < L.CellCount(); ++I)
        EXPECT_TRUE(Within(L.Cell(I), S.Width, S.Height)) << S.Width << "x" << S.Height;
      // Nothing outside the control is hit.
      EXPECT_EQ(Model.HitTest({-1, 10}), TCalendarModel::THit{});
      EXPECT_EQ(Model.HitTest({S.Width, 10}), TCalendarModel::THit{});
    }
  }
}

// A measure that makes every character 12 pixels wide at 20 pixels.
class TWideText : public TCalendarText {
 public:
  int TextWidth(const TFont&, int Pixels, std::string_view Text) const override {
    return static_cast<int>(Text.size()) * Pixels * 3 / 5;
  }
};

TEST(CalendarModelCaption, ShrinksOnlyACaptionThatWouldNotFit) {
  TWideText Text;
  TCalendarModel Model(Text);
  Model.SetHeaderInfo({{"Segoe UI", -13, clWindowText}, {"Segoe UI", -20, clWindowText}, clBlack});
  Model.SetShownMonth(2021y / May);  // "May 2021": 96 of 153 pixels
  EXPECT_EQ(Model.Layout().CaptionPixels, 20);
  Model.SetShownMonth(2021y / September);  // 168 pixels at 20
  const TCalendarLayout& L = Model.Layout();
  EXPECT_LT(L.CaptionPixels, 20);
  EXPECT_LE(Text.TextWidth(L.CaptionFont, L.CaptionPixels, Model.Caption()),
            Model.Layout().Caption.Width);
  EXPECT_EQ(FontPixels(L.CaptionFont), L.CaptionPixels);
}

// Words far wider than their cells: short day names two and a half columns
// wide with a narrow form of one letter, month names of seven letters.
class TLongNames : public TWideText {
 public:
  std::string ShortDayName(std::chrono::weekday Weekday) const override {
    return "Weekday" + std::to_string(Weekday.c_encoding());
  }
  std::string NarrowDayName(std::chrono::weekday Weekday) const override {
    return std::string(1, static_cast<char>('A' + Weekday.c_encoding()));
  }
  std::string ShortMonthName(unsigned Month) const override {
    return "Month" + std::to_string(Month);
  }
};

// The text of each kind drawn, the widest, and the space between cell edges
// it was drawn in.
struct TDrawnText {
  std::string Text;
  int Pixels = 0;
  TRect Rect;
};
std::vector<TDrawnText> TextsIn(const TRecordingCanvas& Canvas, const TRect& Area) {
  std::vector<TDrawnText> Found;
  for (const TOp& Op : Canvas.Ops)
    if (Op.Kind == "text" && Area.Contains(Op.Rect.Center()))
      Found.push_back({Op.Text, Op.Pixels, Op.Rect});
  return Found;
}

// Guards against day names wider than their column running into one strip,
// and month names cut or touching in the year view: each is drawn in a form
// and size that leaves a pixel on either side.
TEST(CalendarModelNames, DayAndMonthNamesFitTheirCells) {
  const struct {
    const char* Name;
    int ExpectedDayPixels;  // 0: any size below the stored one
  } Rows[] = {{"short names that fit at the stored size", 13}, {"names that do not", 0}};
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    TWideText Fitting;
    TLongNames Long;
    const TWideText& Text = R.ExpectedDayPixels ? Fitting : Long;
    TCalendarModel Model(Text);
    Model.SetFont({"Segoe UI", -20, clWindowText});
    Model.SetHeaderInfo({{"Segoe UI", -13, clWindowText}, {"Segoe UI", -20, clWindowText}, clBlack});
    Model.SetSize(209, 236);
    TRecordingCanvas Canvas;
    PaintCalendar(Model, Canvas);
    const TCalendarLayout L = Model.Layout();
    const auto Names = TextsIn(Canvas, L.DayNames);
    ASSERT_EQ(Names.size(), 7u);
    for (const auto& N : Names) {
      EXPECT_LE(Text.TextWidth({}, N.Pixels, N.Text), N.Rect.Width - 2) << N.Text;
      if (R.ExpectedDayPixels) {
        EXPECT_EQ(N.Pixels, R.ExpectedDayPixels);
      }
    }
    if (!R.ExpectedDayPixels) {
      EXPECT_EQ(Names.front().Text, "A");  // the narrow form
    }
    Model.SetDisplayMode(TCalendarModel::dmYear);
    Canvas.Ops.clear();
    PaintCalendar(Model, Canvas);
    const auto Months = TextsIn(Canvas, L.Grid);
    ASSERT_EQ(Months.size(), 12u);
    for (const auto& M : Months)
      EXPECT_LE(Text.TextWidth({}, M.Pixels, M.Text), M.Rect.Width - 2) << M.Text;
  }
}

// Guards against the dotted focus marker crossing a four-digit year or
// touching a two-digit day number: it lies inside its cell with a pixel
// between it and the text, in every view.
TEST_F(CalendarModelTest, FocusMarkerStaysInsideItsCellClearOfTheText) {
  Model.SetHasFocus(true);
  const struct {
    TCalendarModel::TDisplayMode Mode;
    TDaySerial Focus;
  } Rows[] = {{TCalendarModel::dmMonth, Day(2021, 3, 28)},
              {TCalendarModel::dmMonth, Day(2021, 3, 1)},
              {TCalendarModel::dmYear, Day(2021, 9, 28)},
              {TCalendarModel::dmDecade, Day(2028, 3, 28)}};
  for (const auto& R : Rows) {
    Model.SetDisplayMode(TCalendarModel::dmMonth);
    Model.SetDate(R.Focus);
    Model.SetDisplayMode(R.Mode);
    Paint();
    std::optional<TOp> Marker, Label;
    for (const TOp& Op : Canvas.Ops)
      if (Op.Kind == "frame" && Op.Dotted) Marker = Op;
    ASSERT_TRUE(Marker);
    for (const TOp& Op : Canvas.Ops)
      if (Op.Kind == "text" && Op.Rect.Contains(Marker->Rect.Center())) Label = Op;
    ASSERT_TRUE(Label);
    SCOPED_TRACE(Label->Text);
    const TRect& Cell = Label->Rect;
    const TRect& F = Marker->Rect;
    EXPECT_GE(F.Left, Cell.Left);
    EXPECT_GE(F.Top, Cell.Top);
    EXPECT_LE(F.Right(), Cell.Right());
    EXPECT_LE(F.Bottom(), Cell.Bottom());
    // The text's box, centred in the cell: its width by the measure, its
    // height the font's character height.
    const int W = Text.TextWidth({}, Label->Pixels, Label->Text);
    const int TextLeft = Cell.Left + (Cell.Width - W) / 2;
    const int TextTop = Cell.Top + (Cell.Height - Label->Pixels) / 2;
    EXPECT_LT(F.Left + 1, TextLeft);
    EXPECT_GT(F.Right() - 1, TextLeft + W);
    EXPECT_LT(F.Top + 1, TextTop);
    EXPECT_GT(F.Bottom() - 1, TextTop + Label->Pixels);
  }
  // With the 六曜 under the numbers, clear of those too.
  Model.SetDisplayMode(TCalendarModel::dmMonth);
  Model.SetShowRokuyo(true);
  Model.SetSize(209, 236 + ExtraSizeFor(Model).Height);
  Text.SetJapanese(true);
  Model.LocaleChanged();
  Model.SetDate(Day(2021, 3, 31));
  Paint();
  std::optional<TOp> Marker;
  for (const TOp& Op : Canvas.Ops)
    if (Op.Kind == "frame" && Op.Dotted) Marker = Op;
  ASSERT_TRUE(Marker);
  const TRect Line = Model.Layout().RokuyoRect(CellRect(Day(2021, 3, 31)));
  const std::vector<TOp> Name = TextsIn(Canvas.Ops, Line);
  ASSERT_EQ(Name.size(), 1u);
  const int W = Text.TextWidth({}, Name[0].Pixels, Name[0].Text);
  EXPECT_LT(Marker->Rect.Left + 1, Line.Left + (Line.Width - W) / 2);
  EXPECT_GT(Marker->Rect.Right() - 1, Line.Left + (Line.Width + W) / 2);
  EXPECT_LE(Line.Bottom(), Marker->Rect.Bottom() - 1);
}

// Guards against a tooltip left over a day that paging moved away: the day
// under a resting pointer follows the view, and the face is told each time
// it changes.
TEST_F(CalendarModelTest, TheDayUnderThePointerFollowsPaging) {
  int Told = 0;
  Model.OnHoverDayChanged = [&] { ++Told; };
  Model.PointerMove(CellRect(Day(2021, 3, 20)).Center());
  EXPECT_EQ(HoveredDay(), Day(2021, 3, 20));
  EXPECT_EQ(Told, 1);
  const TPoint At = CellRect(Day(2021, 3, 20)).Center();
  Model.PointerMove({At.X + 1, At.Y + 1});  // the same day
  EXPECT_EQ(Told, 1);
  Model.KeyDown(TCalendarModel::TKey::PageDown);  // the same cell holds 17 April
  EXPECT_EQ(HoveredDay(), Day(2021, 4, 17));
  EXPECT_EQ(Told, 2);
  Model.Wheel(TCalendarModel::kWheelNotch);  // back to March by the wheel
  EXPECT_EQ(HoveredDay(), Day(2021, 3, 20));
  EXPECT_EQ(Told, 3);
  Model.ZoomOut();  // no day under the pointer in the year view
  EXPECT_EQ(HoveredDay(), std::nullopt);
  EXPECT_EQ(Told, 4);
  Model.SetDisplayMode(TCalendarModel::dmMonth);
  EXPECT_EQ(HoveredDay(), Day(2021, 3, 20));
  Model.PointerLeave();
  EXPECT_EQ(HoveredDay(), std::nullopt);
  EXPECT_EQ(Told, 6);
}

// Guards against a stale day under the pointer: a press with no move before
// it (a touch, a synthesised click), and hiding the day names or showing
// fewer weeks, which move the cells under a resting pointer.
TEST_F(CalendarModelTest, TheDayUnderThePointerFollowsPressesAndTheGrid) {
  int Told = 0;
  Model.OnHoverDayChanged = [&] { ++Told; };
  const TRect Cell = CellRect(Day(2021, 3, 20));
  const TPoint At{Cell.Center().X, Cell.Bottom() - 1};
  Model.PointerDown(At);
  Model.PointerUp();
  EXPECT_EQ(HoveredDay(), Day(2021, 3, 20));
  EXPECT_EQ(Model.HoverCell(), MonthCellOf(2021y / March, Day(2021, 3, 20)));
  EXPECT_EQ(Told, 1);
  Model.SetShowDayOfWeek(false);  // the grid moves up, its rows grow
  EXPECT_EQ(Model.HoverDay(), Model.DayAt(At));
  EXPECT_NE(HoveredDay(), Day(2021, 3, 20));
  EXPECT_EQ(Told, 2);
  Model.SetShowDayOfWeek(true);
  Model.SetNumberOfWeeksInView(2);  // taller rows
  EXPECT_EQ(Model.HoverDay(), Model.DayAt(At));
  EXPECT_NE(HoveredDay(), Day(2021, 3, 20));
}

// Guards against an input repainting, and rebuilding a screen reader's
// description, two or three times, and against a setter that changes
// nothing repainting at all: each input, setter or reader's request
// invalidates once when it changes anything (none when it changes nothing),
// and tells of a new day under the pointer at most once, after the rest.
TEST_F(CalendarModelTest, EachInputInvalidatesOnce) {
  const TCalendarLayout L = Model.Layout();
  const TPoint Next = L.NextButton.Center();
  const TPoint March12 = CellRect(Day(2021, 3, 12)).Center();
  const struct {
    const char* What;
    std::function<void()> Before, Input;
    int Invalidations;
  } Rows[] = {
      {"press a day of the shown month", {}, [&] { Model.PointerDown(March12); }, 1},
      {"press a day of the next month",
       {}, [&] { Model.PointerDown(CellRect(Day(2021, 4, 2)).Center()); }, 1},
      {"press the selected day", {}, [&] { Model.PointerDown(CellRect(Day(2021, 3, 30)).Center()); },
       1},
      {"press the next button", {}, [&] { Model.PointerDown(Next); }, 1},
      {"the held button repeats", [&] { Model.PointerDown(Next); }, [&] { Model.PointerRepeat(); },
       1},
      {"release the button", [&] { Model.PointerDown(Next); }, [&] { Model.PointerUp(); }, 1},
      {"press the caption", {}, [&] { Model.PointerDown(L.Caption.Center()); }, 1},
      {"press a month of the year view", [&] { Model.ZoomOut(); },
       [&] { Model.PointerDown(Model.Layout().Cell(5).Center()); }, 1},
      {"Right within the month", {}, [&] { Model.KeyDown(TKey::Right); }, 1},
      {"Right past the month's end", [&] { Model.SetDate(Day(2021, 3, 31)); },
       [&] { Model.KeyDown(TKey::Right); }, 1},
      {"Enter on the focused day", {}, [&] { Model.KeyDown(TKey::Enter); }, 1},
      {"End", {}, [&] { Model.KeyDown(TKey::End); }, 1},
      {"a reader focuses a day of the next month", {}, [&] { Model.FocusCell(40); }, 1},
      {"a reader selects a day of the next month", {}, [&] { Model.SelectCell(40); }, 1},
      {"a whole wheel notch", {}, [&] { Model.Wheel(-TCalendarModel::kWheelNotch); }, 1},
      {"half a notch", {}, [&] { Model.Wheel(-TCalendarModel::kWheelNotch / 2); }, 0},
      {"move onto a day", {}, [&] { Model.PointerMove(March12); }, 1},
      {"move within the same day", [&] { Model.PointerMove(March12); },
       [&] { Model.PointerMove({March12.X + 1, March12.Y}); }, 0},
      {"leave", [&] { Model.PointerMove(March12); }, [&] { Model.PointerLeave(); }, 1},
      {"select a day of another month", {}, [&] { Model.SetDate(Day(2022, 1, 5)); }, 1},
      {"zoom in from the year view", [&] { Model.ZoomOut(); }, [&] { Model.ZoomIn(); }, 1},
      {"the clock passes midnight", [&] { Paint(); ++Today; },
       [&] { Model.TodayChanged(); }, 1},
      {"leave with nothing under the pointer", {}, [&] { Model.PointerLeave(); }, 0},
      {"the selected day again", {}, [&] { Model.SetDate(Day(2021, 3, 30)); }, 0},
      {"the shown month and view again", {},
       [&] {
         Model.SetShownMonth(2021y / March);
         Model.SetDisplayMode(TCalendarModel::dmMonth);
       },
       0},
      {"the same colours and fonts", {},
       [&] {
         Model.SetColor(Model.Color());
         Model.SetDisabledColor(Model.DisabledColor());
         Model.SetTodayColor(Model.TodayColor());
         Model.SetHighlightToday(Model.HighlightToday());
         Model.SetSystemColors({});
         Model.SetFont(Model.Font());
         Model.SetHeaderInfo(Model.HeaderInfo());
       },
       0},
      {"the same size, grid, limits and focus", {},
       [&] {
         Model.SetSize(209, 236);
         Model.SetNumberOfWeeksInView(6);
         Model.SetShowDayOfWeek(true);
         Model.SetFirstDayOfWeek(dwSunday);
         Model.SetMinYear(0);
         Model.SetMaxYear(0);
         Model.SetHasFocus(false);
       },
       0},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.What);
    Model.SetDisplayMode(TCalendarModel::dmMonth);
    Model.SetDate(Day(2021, 3, 30));
    Model.PointerUp();
    Model.PointerLeave();
    Today = Day(2021, 3, 7);
    if (R.Before) R.Before();
    int Invalidations = 0, HoverChanges = 0;
    std::optional<TDayCell> ToldDay;
    Model.OnInvalidate = [&] { ++Invalidations; };
    // The day under the pointer is told once the input has settled.
    Model.OnHoverDayChanged = [&] {
      ++HoverChanges;
      ToldDay = Model.HoverDay();
    };
    const std::optional<TDayCell> Before = Model.HoverDay();
    R.Input();
    Model.OnInvalidate = nullptr;
    Model.OnHoverDayChanged = nullptr;
    EXPECT_EQ(Invalidations, R.Invalidations);
    EXPECT_EQ(HoverChanges, Model.HoverDay() != Before ? 1 : 0);
    if (HoverChanges) {
      EXPECT_EQ(ToldDay, Model.HoverDay());
    }
  }
}

// Guards against zero-padded years below 1000 ("January 0001").
// ---- what a user sets: Monday first, week numbers, 六曜, Go to Today

// March 2021 with Monday first runs from Monday 1 March to Sunday 11 April,
// its rows ISO weeks 9 to 14 in grey beside them; the day names follow the
// columns and the colours stay with the days.
TEST_F(CalendarModelTest, MondayFirstWithWeekNumbers) {
  Model.SetFirstDayOfWeek(dwMonday);
  Model.SetShowWeekNumbers(true);
  Recolour = {{Day(2021, 3, 20), clRed}};
  Paint();
  EXPECT_EQ(Model.CellState(0).Day, Day(2021, 3, 1));
  EXPECT_EQ(Model.CellState(41).Day, Day(2021, 4, 11));
  EXPECT_EQ(Model.DayNames()[0], "Mon");
  EXPECT_EQ(Model.DayNames()[6], "Sun");
  EXPECT_EQ(Raised.front(), Day(2021, 3, 1));
  EXPECT_EQ(Look(CellRect(Day(2021, 3, 20))).Ink, clRed);
  const TCalendarLayout& L = Model.Layout();
  for (int Row = 0; Row < 6; ++Row) {
    SCOPED_TRACE(Row);
    EXPECT_EQ(Model.WeekNumberOf(Row), 9 + Row);
    const std::vector<TOp> Week = TextsIn(Canvas.Ops, L.WeekNumberCell(Row));
    ASSERT_EQ(Week.size(), 1u);
    EXPECT_EQ(Week[0].Text, std::to_string(9 + Row));
    EXPECT_EQ(Week[0].Pixels, 13);  // the day names' size
    // Level with its row, left of it; grey that still reads on white.
    EXPECT_EQ(Week[0].Rect.Top, L.Cell(Row * 7).Top);
    EXPECT_LE(Week[0].Rect.Right(), L.Cell(Row * 7).Left);
    EXPECT_NE(Week[0].Color, clBlack);
    EXPECT_GE(ContrastRatio(Week[0].Color, clWhite), 4.5);
    EXPECT_EQ(Model.HitTest(L.WeekNumberCell(Row).Center()),
              (TCalendarModel::THit{TPart::WeekNumber, Row}));
  }
  // Sunday first, each row's number is its Monday's; a row whose Monday
  // lies past 9999 has none.
  Model.SetFirstDayOfWeek(dwSunday);
  EXPECT_EQ(Model.WeekNumberOf(0), 9);  // 28 February to 6 March
  Model.SetShownMonth(9999y / December);
  EXPECT_EQ(Model.WeekNumberOf(4), 52);
  EXPECT_EQ(Model.WeekNumberOf(5), std::nullopt);
  Model.SetDisplayMode(TCalendarModel::dmYear);
  Paint();
  EXPECT_TRUE(Model.Layout().WeekNumbers.IsEmpty());
}

// The week numbers and the 六曜 take room of their own rather than crowding
// the cells: grown by ExtraSizeFor, the control keeps every day cell's
// width and its number's place, with the column on the left and a line
// under each number; zooming out asks for no other size.
TEST_F(CalendarModelTest, WeekNumbersAndRokuyoGrowTheControl) {
  const TCalendarLayout Plain = Model.Layout();
  EXPECT_EQ(ExtraSizeFor(Model), TExtraSize{});
  Model.SetShowWeekNumbers(true);
  Model.SetShowRokuyo(true);
  const TExtraSize Extra = ExtraSizeFor(Model);
  EXPECT_EQ(Extra, (TExtraSize{26, 6 * 15}));  // 13-pixel digits; 11-pixel 六曜 and 4 pixels
  Model.SetSize(209 + Extra.Width, 236 + Extra.Height);
  const TCalendarLayout L = Model.Layout();
  EXPECT_EQ(L.WeekNumbers, (TRect{0, Plain.Grid.Top, 26, Plain.Grid.Height + Extra.Height}));
  for (int Cell = 0; Cell < 42; ++Cell) {
    const TRect Was = Plain.Cell(Cell), Now = L.Cell(Cell);
    EXPECT_EQ(Now.Left, Was.Left + 26);
    EXPECT_EQ(Now.Width, Was.Width);
    EXPECT_EQ(Now.Top, Was.Top + Cell / 7 * 15);
    EXPECT_EQ(L.NumberRect(Now), (TRect{Now.Left, Now.Top, Was.Width, Was.Height}));
    const TRect Line = L.RokuyoRect(Now);
    EXPECT_GT(Line.Top, Now.Top + Was.Height / 2);
    EXPECT_LE(Line.Bottom(), Now.Bottom() - 4);  // clear of the frames
  }
  Model.SetDisplayMode(TCalendarModel::dmYear);
  EXPECT_EQ(ExtraSizeFor(Model), Extra);
}

// Each day's 六曜 under its number, in the number's colour: the full names
// where they fit, else the short forms.
TEST_F(CalendarModelTest, RokuyoUnderEachNumberInItsColour) {
  Model.SetShowRokuyo(true);
  Model.SetSize(209, 236 + ExtraSizeFor(Model).Height);
  Recolour = {{Day(2021, 3, 20), clRed}, {Day(2021, 3, 27), clBlue}};
  for (const bool Japanese : {false, true}) {
    SCOPED_TRACE(Japanese);
    Text.SetJapanese(Japanese);
    Model.LocaleChanged();
    Paint();
    const TLanguage Language = Japanese ? TLanguage::Japanese : TLanguage::English;
    for (const TDaySerial D : {Day(2021, 3, 20), Day(2021, 3, 27), Day(2021, 3, 31), Day(2021, 4, 1)}) {
      const TRect Cell = CellRect(D);
      const std::vector<TOp> Line = TextsIn(Canvas.Ops, Model.Layout().RokuyoRect(Cell));
      ASSERT_EQ(Line.size(), 1u);
      const TRokuyo Value = Rokuyo(ToYmd(D));
      // 先負 fits a 29-pixel cell at 11 pixels; "Butsumetsu" does not.
      EXPECT_EQ(Line[0].Text, Japanese ? RokuyoText(Language, Value) : RokuyoShortText(Language, Value));
      EXPECT_EQ(Line[0].Color, Look(Model.Layout().NumberRect(Cell)).Ink);
      EXPECT_EQ(Line[0].Pixels, 11);
    }
  }
  // 20 March 2021 is 旧2月8日, 先負.
  EXPECT_EQ(Model.RokuyoName(Rokuyo(2021y / March / 20)), "先負");
}

TEST_F(CalendarModelTest, GoToTodayShowsTodaysMonthWithTheMarkerOnIt) {
  Today = Day(2026, 12, 15);
  for (const auto Mode : {TCalendarModel::dmMonth, TCalendarModel::dmYear, TCalendarModel::dmDecade}) {
    SCOPED_TRACE(Mode);
    Model.SetDisplayMode(TCalendarModel::dmMonth);
    Model.SetDate(44285);
    Model.SetDisplayMode(Mode);
    Model.GoToToday();
    EXPECT_EQ(Model.DisplayMode(), TCalendarModel::dmMonth);
    EXPECT_EQ(Model.ShownMonth(), 2026y / December);
    EXPECT_EQ(Model.Focused(), Today);
    EXPECT_EQ(Model.Selected(), 44285);  // not selected
  }
  // Within the year limits.
  Model.SetMaxYear(2025);
  Model.GoToToday();
  EXPECT_EQ(Model.ShownMonth(), 2025y / December);
  EXPECT_EQ(Model.Focused(), Day(2025, 12, 15));
}

TEST(CalendarText, YearsAreWrittenWithoutPadding) {
  TCalendarText Text;
  EXPECT_EQ(Text.MonthCaption(1y / January), "January 1");
  EXPECT_EQ(Text.MonthCaption(999y / December), "December 999");
  Text.SetJapanese(true);
  EXPECT_EQ(Text.MonthCaption(2021y / March), "2021年3月");
  EXPECT_EQ(Text.MonthCaption(7y / March), "7年3月");
  EXPECT_EQ(Text.YearCaption(7), "7年");
  EXPECT_EQ(Text.ShortDayName(std::chrono::Sunday), "日");
}

}  // namespace
}  // namespace koyomi
