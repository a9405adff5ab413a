// The calendar control as both faces drive it, against a face that records
// what it is asked: one layout, one repaint and at most one announcement pass
// per input, the held button's repeat, the keys, the tooltip.
#include "control/calendar_control.h"
#include "quiet_face.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace koyomi {
namespace {

using namespace std::chrono;
using TKey = TCalendarModel::TKey;
using TTimer = TCalendarFace::TTimer;

constexpr TDaySerial Day(int Y, unsigned M, unsigned D) {
  return ToDaySerial(year{Y} / month{M} / day{D});
}

// The core's words with a measure that counts the layouts: a layout fits
// the caption, measuring it once at the header font's own size (20 pixels
// here; no other text is measured at that size and font).
class TCountingText : public TCalendarText {
 public:
  mutable int Layouts = 0;
  int TextWidth(const TFont& Font, int Pixels, std::string_view Text) const override {
    Layouts += Font.Height == -20 && Pixels == 20;
    return TCalendarText::TextWidth(Font, Pixels, Text);
  }
};

// A face as a window is: it takes the keyboard focus at once when asked,
// and records the rest. A reader listens; it is asked once a pass.
class TRecordingFace final : public TCalendarFace {
 public:
  int Repaints = 0, SettlesAsked = 0;
  mutable int Passes = 0;
  std::map<TTimer, int> Timers;  // running, with their period
  std::optional<std::string> Tip;
  TPoint TipAt;
  TRect TipArea;
  int TipsShown = 0;
  std::vector<TAnnouncement> Heard;

  void Repaint() override { ++Repaints; }
  void SettleLater() override { ++SettlesAsked; }
  void StartTimer(TTimer Timer, int Ms) override { Timers[Timer] = Ms; }
  void StopTimer(TTimer Timer) override { Timers.erase(Timer); }
  void TakeFocus() override {
    if (Control()) Control()->FocusChanged(true);
  }
  void ShowTip(const TTip& Shown) override {
    ++TipsShown;
    Tip = Shown.Text;
    TipAt = Shown.At;
    TipArea = Shown.Area;
  }
  void HideTip() override { Tip.reset(); }
  // The menu as shown, and what the user then chooses.
  std::optional<std::vector<TMenuItem>> Menu;
  TPoint MenuAt;
  std::optional<int> Choice;
  // The tooltip as the menu opens, and what happens while it runs.
  std::optional<std::string> TipUnderMenu;
  std::function<void()> WhileMenuRuns;
  std::optional<int> ShowMenu(const std::vector<TMenuItem>& Items, TPoint At) override {
    Menu = Items;
    MenuAt = At;
    TipUnderMenu = Tip;
    if (WhileMenuRuns) WhileMenuRuns();
    return Choice;
  }
  bool ReaderListening() const override {
    ++Passes;
    return true;
  }
  void Announce(const TAnnouncement& A) override { Heard.push_back(A); }
};

// The form's control: March 2021, 30 March selected, today 10 March, its
// face attached, holidays' tooltips for 20 March and 17 April.
class CalendarControlTest : public ::testing::Test {
 protected:
  CalendarControlTest() : Control(Text, [] { return Day(2021, 3, 10); }, TReaderCells::BySlot) {
    TCalendarModel& M = Control.Model();
    M.SetFont({"Segoe UI", -18, clWindowText});
    M.SetHeaderInfo({{"Segoe UI", -13, clWindowText}, {"Segoe UI", -20, clWindowText}, clBlack});
    M.SetSize(209, 236);
    M.SetDate(Day(2021, 3, 30));
    Control.HintOf = [](TDaySerial D) {
      return D == Day(2021, 3, 20) ? "Equinox" : D == Day(2021, 4, 17) ? "April" : "";
    };
    Control.SetFace(&Face);
  }

  TPoint CellOf(TDaySerial D) const {
    const TCalendarModel& M = Control.Model();
    return M.Layout().Cell(MonthCellOf(M.ShownMonth(), D)).Center();
  }

  TCountingText Text;
  TCalendarControl Control;
  TRecordingFace Face;
};

// Guards against an input laying the control out several times, repainting
// it several times, or describing it to readers twice (a click on a control
// without the keyboard focus once took it first and pressed after, each
// with a pass of its own): for each kind of input, as each face passes it
// on, at most one layout (one when the view changes), one repaint (none when
// nothing changed) and at most one announcement pass.
TEST_F(CalendarControlTest, EachInputIsOneLayoutOneRepaintAndOnePass) {
  const TCalendarLayout L = Control.Model().Layout();
  const struct {
    const char* What;
    std::function<void()> Before, Input;
    int Layouts, Repaints;
  } Rows[] = {
      {"press a day without the focus", {}, [&] { Control.Press(CellOf(Day(2021, 3, 12))); }, 0, 1},
      {"press a day with the focus", [&] { Control.FocusChanged(true); },
       [&] { Control.Press(CellOf(Day(2021, 3, 12))); }, 0, 1},
      {"press a day of the next month", {}, [&] { Control.Press(CellOf(Day(2021, 4, 2))); }, 1, 1},
      {"press the next button", {}, [&] { Control.Press(L.NextButton.Center()); }, 1, 1},
      {"the held button repeats", [&] { Control.Press(L.NextButton.Center()); },
       [&] { Control.TimerFired(TTimer::Repeat); }, 1, 1},
      {"release it", [&] { Control.Press(L.NextButton.Center()); }, [&] { Control.Release(); }, 0, 1},
      {"release with nothing pressed", {}, [&] { Control.Release(); }, 0, 0},
      {"press the caption", {}, [&] { Control.Press(L.Caption.Center()); }, 1, 1},
      {"move onto a day", {}, [&] { Control.Move(CellOf(Day(2021, 3, 20))); }, 0, 1},
      {"move within it", [&] { Control.Move(CellOf(Day(2021, 3, 20))); },
       [&] { Control.Move({CellOf(Day(2021, 3, 20)).X + 1, CellOf(Day(2021, 3, 20)).Y}); }, 0, 0},
      {"leave", [&] { Control.Move(CellOf(Day(2021, 3, 20))); }, [&] { Control.Leave(); }, 0, 1},
      {"a wheel notch", {}, [&] { Control.Wheel(-TCalendarModel::kWheelNotch); }, 1, 1},
      {"Right", {}, [&] { Control.Key(TKey::Right); }, 0, 1},
      {"Page Down", {}, [&] { Control.Key(TKey::PageDown); }, 1, 1},
      {"Ctrl+Up", {}, [&] { Control.Key(TKey::Up, true); }, 1, 1},
      {"Enter", {}, [&] { Control.Key(TKey::Enter); }, 0, 1},
      {"the focus gained", {}, [&] { Control.FocusChanged(true); }, 0, 1},
      {"the focus lost", [&] { Control.FocusChanged(true); }, [&] { Control.FocusChanged(false); },
       0, 1},
      {"the clock's poll, the day unchanged", {}, [&] { Control.TimerFired(TTimer::TodayPoll); }, 0,
       0},
      {"a reader presses the next button",
       {}, [&] { Control.Reader().Activate(Control.Reader().View().Find(TCalendarModel::TPart::NextButton)); },
       1, 1},
      {"a reader selects a day",
       {}, [&] { Control.Reader().Select(Control.Reader().View().Find(TCalendarModel::TPart::Cell, 20), true); },
       0, 1},
      {"the toolkit asks for a tooltip", {}, [&] { Control.TipWanted(CellOf(Day(2021, 3, 20))); }, 0,
       0},
      {"a new size", {}, [&] { Control.Resize(230, 250); }, 1, 1},
      {"the same size", {}, [&] { Control.Resize(209, 236); }, 0, 0},
      {"the locale's words", {}, [&] { Control.LocaleChanged(); }, 1, 1},
      {"the desktop's colours", {}, [&] { Control.ColorsChanged({clBlack, clWhite, clBlue}); }, 0, 1},
      // The window grows the control for an option, as the view does, in
      // the same input.
      {"week numbers chosen from the menu", [&] { Face.Choice = 0; },
       [&] { Control.ContextMenu(std::nullopt); }, 1, 1},
      {"六曜 chosen from the menu", [&] { Face.Choice = 1; },
       [&] { Control.ContextMenu(std::nullopt); }, 1, 1},
      {"Go to Today chosen from the menu", [&] {
         Face.Choice = 2;
         Control.Model().SetShownMonth(2024y / July);
       }, [&] { Control.ContextMenu(std::nullopt); }, 1, 1},
      {"the menu dismissed", {}, [&] { Control.ContextMenu(std::nullopt); }, 0, 0},
      {"a right click, the menu dismissed", {}, [&] { Control.ContextMenu(CellOf(Day(2021, 3, 12))); },
       0, 1},
  };
  // A window's menu: two options and Go to Today.
  Control.MenuItems = [] {
    return std::vector<TMenuItem>{{0, "Week numbers", true}, {1, "六曜", true}, {2, "Today"}};
  };
  Control.OnMenuCommand = [&](int Command) {
    TCalendarModel& M = Control.Model();
    if (Command == 2) return M.GoToToday();
    if (Command == 0) M.SetShowWeekNumbers(!M.ShowWeekNumbers());
    else M.SetShowRokuyo(!M.ShowRokuyo());
    const TExtraSize Extra = ExtraSizeFor(M);
    Control.Resize(209 + Extra.Width, 236 + Extra.Height);
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.What);
    // From the start-up view, a reader told about it.
    Control.Release();
    Control.Leave();
    Control.FocusChanged(false);
    Control.Model().SetShowWeekNumbers(false);
    Control.Model().SetShowRokuyo(false);
    Face.Choice.reset();
    Control.Resize(209, 236);
    Control.ColorsChanged({});
    Control.Model().SetDisplayMode(TCalendarModel::dmMonth);
    Control.Model().SetDate(Day(2021, 3, 30));
    if (R.Before) R.Before();
    Control.Settle();
    Control.Reader().View();
    Text.Layouts = Face.Repaints = Face.SettlesAsked = Face.Passes = 0;
    R.Input();
    Control.Settle();  // as the face does when asked
    EXPECT_EQ(Text.Layouts, R.Layouts);
    EXPECT_EQ(Face.Repaints, R.Repaints);
    EXPECT_EQ(Face.SettlesAsked, R.Repaints);
    EXPECT_EQ(Face.Passes, R.Repaints);
  }
}

// One pass tells all an input changed: the press on a control without the
// keyboard focus is heard as the new selection and the focus on its day,
// not first as the focus on the day it left.
TEST_F(CalendarControlTest, APressThatTakesTheFocusIsHeardOnce) {
  Control.Reader().View();
  Control.Press(CellOf(Day(2021, 3, 12)));
  Control.Settle();
  using TKind = TAnnouncement::TKind;
  std::vector<TAnnouncement> Heard;
  for (const TAnnouncement& A : Face.Heard)
    if (A.Kind != TKind::DescriptionChanged) Heard.push_back(A);
  const int Mar12 = 3 + (Day(2021, 3, 12) - Day(2021, 2, 28));
  const int Mar30 = 3 + (Day(2021, 3, 30) - Day(2021, 2, 28));
  EXPECT_EQ(Heard, (std::vector<TAnnouncement>{{TKind::SelectionChanged, Mar30, false},
                                               {TKind::SelectionChanged, Mar12, true},
                                               {TKind::FocusMoved, Mar12}}));
}

// A held paging button pages at the face's timer, at the control's pace,
// until released; a release is one, however often the face reports it, and
// a repeat without a press stops its timer.
TEST_F(CalendarControlTest, AHeldButtonRepeatsUntilReleased) {
  TCalendarModel& M = Control.Model();
  const TPoint Next = M.Layout().NextButton.Center();
  EXPECT_EQ(Face.Timers[TTimer::TodayPoll], TCalendarControl::kTodayPollMs);
  Control.Press(Next);
  EXPECT_EQ(M.ShownMonth(), 2021y / April);
  EXPECT_EQ(Face.Timers[TTimer::Repeat], TCalendarControl::kRepeatDelayMs);
  Control.TimerFired(TTimer::Repeat);
  EXPECT_EQ(M.ShownMonth(), 2021y / May);
  EXPECT_EQ(Face.Timers[TTimer::Repeat], TCalendarControl::kRepeatMs);
  int Repaints = 0;
  Control.Release();
  Repaints = Face.Repaints;
  Control.Release();  // the capture's end after the button's
  EXPECT_EQ(Face.Repaints, Repaints);
  EXPECT_EQ(Face.Timers.count(TTimer::Repeat), 0u);
  Control.TimerFired(TTimer::Repeat);  // late, or sent by anyone
  EXPECT_EQ(M.ShownMonth(), 2021y / May);
  EXPECT_EQ(Face.Timers.count(TTimer::Repeat), 0u);
  // A press on a day starts no repeat.
  Control.Press(CellOf(Day(2021, 5, 12)));
  EXPECT_EQ(Face.Timers.count(TTimer::Repeat), 0u);
}

// Ctrl+Up and Ctrl+Down zoom, on either face; Ctrl with another key is the
// key alone.
TEST_F(CalendarControlTest, ControlWithUpAndDownZooms) {
  TCalendarModel& M = Control.Model();
  const struct {
    TKey Key;
    bool Control;
    TCalendarModel::TDisplayMode Mode;
    TDaySerial Focus;
  } Rows[] = {
      {TKey::Up, true, TCalendarModel::dmYear, Day(2021, 3, 30)},
      {TKey::Up, true, TCalendarModel::dmDecade, Day(2021, 3, 30)},
      {TKey::Down, true, TCalendarModel::dmYear, Day(2021, 3, 30)},
      {TKey::Down, true, TCalendarModel::dmMonth, Day(2021, 3, 30)},
      {TKey::Left, true, TCalendarModel::dmMonth, Day(2021, 3, 29)},
      {TKey::Up, false, TCalendarModel::dmMonth, Day(2021, 3, 22)},
  };
  for (const auto& R : Rows) {
    EXPECT_TRUE(Control.Key(R.Key, R.Control));
    EXPECT_EQ(M.DisplayMode(), R.Mode);
    EXPECT_EQ(M.Focused(), R.Focus);
  }
}

// Guards against a tooltip outliving the day it named, and against the two
// faces showing it each their own way: it names the day under the resting
// pointer just below its cell, follows the day when the view pages under
// the pointer (renewed, or gone for a day without a hint), and goes when
// the pointer leaves.
TEST_F(CalendarControlTest, TheTooltipFollowsTheDayUnderThePointer) {
  TCalendarModel& M = Control.Model();
  const TPoint At = CellOf(Day(2021, 3, 20));
  Control.Move(CellOf(Day(2021, 3, 19)));
  EXPECT_EQ(Face.Tip, std::nullopt);
  Control.Move(At);
  EXPECT_EQ(Face.Tip, "Equinox");
  const TRect Cell = M.Layout().Cell(MonthCellOf(2021y / March, Day(2021, 3, 20)));
  EXPECT_EQ(Face.TipAt, (TPoint{Cell.Left, Cell.Bottom() + 2}));
  Control.Key(TKey::PageDown);  // the cell now holds 17 April
  EXPECT_EQ(Face.Tip, "April");
  Control.Key(TKey::PageDown);  // 15 May: no hint
  EXPECT_EQ(Face.Tip, std::nullopt);
  Control.Key(TKey::PageUp);
  Control.Key(TKey::PageUp);
  EXPECT_EQ(Face.Tip, "Equinox");
  Control.Leave();
  EXPECT_EQ(Face.Tip, std::nullopt);
  // The toolkit's own moment for a tooltip, with no move reported before.
  Control.TipWanted(At);
  EXPECT_EQ(Face.Tip, "Equinox");
  Control.TipWanted(CellOf(Day(2021, 3, 19)));
  EXPECT_EQ(Face.Tip, std::nullopt);
}

// A tip lives while the pointer stays in the cell it names, on every face
// alike: the pointer's moves, one after another, and what shows after each
// (none: nothing; the same text and no new show for a move within the cell).
TEST_F(CalendarControlTest, ATipLivesWhileThePointerStaysInItsCell) {
  const TCalendarLayout L = Control.Model().Layout();
  const TPoint At = CellOf(Day(2021, 3, 20));
  const TRect Cell = L.Cell(MonthCellOf(2021y / March, Day(2021, 3, 20)));
  const TPoint DayNames = L.DayNames.Center();
  const struct {
    const char* What;
    std::function<void()> Input;
    std::optional<std::string> Tip;
    bool ShownAgain;
  } Steps[] = {
      {"onto 20 March", [&] { Control.Move(At); }, "Equinox", true},
      {"within its cell", [&] { Control.Move({At.X + 3, At.Y + 3}); }, "Equinox", false},
      {"onto its last pixel", [&] { Control.Move({Cell.Right() - 1, Cell.Bottom() - 1}); },
       "Equinox", false},
      {"out of it, onto the day names", [&] { Control.Move(DayNames); }, std::nullopt, false},
      // The toolkit's rest with no move reported there: the cell's rectangle
      // still bounds the tip, though no day was under the pointer.
      {"the toolkit's rest on 20 March", [&] { Control.TipWanted(At); }, "Equinox", true},
      {"a move out of its cell", [&] { Control.Move(DayNames); }, std::nullopt, false},
      {"onto 20 March again", [&] { Control.Move(At); }, "Equinox", true},
      {"paged: the cell holds 17 April", [&] { Control.Key(TKey::PageDown); }, "April", true},
      {"paged: 15 May has no tip", [&] { Control.Key(TKey::PageDown); }, std::nullopt, false},
      {"paged back", [&] { Control.Key(TKey::PageUp); }, "April", true},
      {"a press on it", [&] { Control.Press(At); }, std::nullopt, false},
      {"a move within the pressed cell", [&] { Control.Move({At.X + 1, At.Y}); }, std::nullopt,
       false},
      {"the toolkit's rest again", [&] { Control.TipWanted(At); }, "April", true},
      {"the pointer leaves the control", [&] { Control.Leave(); }, std::nullopt, false},
  };
  for (const auto& Step : Steps) {
    SCOPED_TRACE(Step.What);
    const int Shown = Face.TipsShown;
    Step.Input();
    EXPECT_EQ(Face.Tip, Step.Tip);
    EXPECT_EQ(Face.TipsShown > Shown, Step.ShownAgain);
    if (Face.Tip) {
      EXPECT_EQ(Face.TipArea, Cell);
    }
  }
}

// The context menu opens at the pointer for a right click (which takes the
// keyboard focus, as a press does) and at the focus marker's cell for the
// Menu key and Shift+F10, with the items as they are when it opens; what is
// chosen is passed on within one input. Without items there is no menu.
TEST_F(CalendarControlTest, TheContextMenuOpensWhereAskedAndPassesOnWhatIsChosen) {
  TCalendarModel& M = Control.Model();
  const TPoint At = CellOf(Day(2021, 3, 12));
  Control.ContextMenu(At);
  EXPECT_FALSE(Face.Menu);
  EXPECT_TRUE(M.HasFocus());
  Control.FocusChanged(false);

  std::vector<TMenuItem> Items = {{7, "Seven", true, true}, {}, {3, "Three"}};
  std::vector<int> Chosen;
  Control.MenuItems = [&] { return Items; };
  Control.OnMenuCommand = [&](int Command) {
    Chosen.push_back(Command);
    M.SetShownMonth(2024y / July);  // in the menu's input: one repaint
  };
  Control.ContextMenu(At);
  ASSERT_TRUE(Face.Menu);
  EXPECT_EQ(*Face.Menu, Items);
  EXPECT_EQ(Face.MenuAt, At);
  EXPECT_TRUE(M.HasFocus());
  EXPECT_TRUE(Chosen.empty());
  const TRect Marker = M.Layout().Cell(M.FocusedCell());  // 30 March
  const struct {
    const char* What;
    TKey Key;
    bool Control, Shift, Opens;
  } Keys[] = {
      {"Menu", TKey::Menu, false, false, true},
      {"Shift+F10", TKey::F10, false, true, true},
      {"F10", TKey::F10, false, false, false},
      {"Ctrl+Shift+F10", TKey::F10, true, true, false},
  };
  for (const auto& K : Keys) {
    SCOPED_TRACE(K.What);
    Face.Menu.reset();
    EXPECT_EQ(Control.Key(K.Key, K.Control, K.Shift), K.Opens);
    EXPECT_EQ(Face.Menu.has_value(), K.Opens);
    if (K.Opens) {
      EXPECT_EQ(Face.MenuAt, (TPoint{Marker.Left, Marker.Bottom()}));
    }
  }

  Items = {{7, "Seven", true, false}};
  Face.Choice = 7;
  Control.Settle();
  Face.Repaints = 0;
  Control.ContextMenu(std::nullopt);
  EXPECT_EQ(*Face.Menu, Items);
  EXPECT_EQ(Chosen, std::vector<int>{7});
  EXPECT_EQ(M.ShownMonth(), 2024y / July);
  EXPECT_EQ(Face.Repaints, 1);
}

// Guards against a second menu over the first, as a toolkit may report a
// click or a key made while its menu runs.
TEST_F(CalendarControlTest, NoMenuOpensWhileOneRuns) {
  struct TNestingFace final : TQuietFace {
    int Shown = 0;
    std::optional<int> ShowMenu(const std::vector<TMenuItem>&, TPoint) override {
      if (++Shown == 1) Control()->ContextMenu(std::nullopt);
      return 4;
    }
  } Nesting;
  std::vector<int> Chosen;
  Control.MenuItems = [] { return std::vector<TMenuItem>{{4, "Four"}}; };
  Control.OnMenuCommand = [&](int Command) { Chosen.push_back(Command); };
  Control.SetFace(&Nesting);
  Control.ContextMenu(std::nullopt);
  EXPECT_EQ(Nesting.Shown, 1);
  EXPECT_EQ(Chosen, std::vector<int>{4});
  Control.SetFace(&Face);
}

// No tooltip stays up under the context menu, whichever came first: a
// day's or the caption's hides as the menu opens, and none shows while it
// runs; once it is closed the next rest of the pointer shows one again.
TEST_F(CalendarControlTest, NoTooltipShowsWithTheContextMenu) {
  const TPoint Holiday = CellOf(Day(2021, 3, 20));
  const TPoint Caption = Control.Model().Layout().Caption.Center();
  Control.MenuItems = [] { return std::vector<TMenuItem>{{4, "Four"}}; };
  const struct {
    const char* What;
    std::function<void()> Before, WhileOpen;
  } Rows[] = {
      {"a day's tooltip, then the menu", [&] { Control.Move(Holiday); }, {}},
      {"the caption's tooltip, then the menu", [&] { Control.Move(Caption); }, {}},
      {"the menu, then a day's rest", {}, [&] { Control.TipWanted(Holiday); }},
      {"the menu, then a move onto the caption", {}, [&] { Control.Move(Caption); }},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.What);
    Control.Leave();
    if (Row.Before) Row.Before();
    EXPECT_EQ(Face.Tip.has_value(), Row.Before != nullptr);
    Face.WhileMenuRuns = Row.WhileOpen;
    Control.ContextMenu(std::nullopt);
    EXPECT_EQ(Face.TipUnderMenu, std::nullopt);
    EXPECT_EQ(Face.Tip, std::nullopt);
  }
  Face.WhileMenuRuns = nullptr;
  Control.TipWanted(Holiday);
  EXPECT_EQ(Face.Tip, "Equinox");
}

// A settings problem shows as a notice over the control's foot: each line
// wrapped to the control's width (a long path between its characters),
// the band as tall as its lines, at most the room below the header; the
// next click or key dismisses it and still does what it does, but a click
// on the band only dismisses it.
TEST_F(CalendarControlTest, ANoticeShowsUntilTheNextClickOrKey) {
  TCalendarModel& M = Control.Model();
  const int Width = M.Width() - 10;  // inside the frame and padding
  const auto Measure = [&](const std::string& Line) {
    return Text.TextWidth(M.HeaderInfo().DaysOfWeekFont,
                          FontPixels(M.HeaderInfo().DaysOfWeekFont), Line);
  };
  const struct {
    const char* What;
    std::string Notice;
    std::vector<std::string> Lines;  // empty: only that each fits
  } Rows[] = {
      {"none", "", {}},
      {"one short line", "koyomi: a", {"koyomi: a"}},
      {"two lines kept apart", "koyomi: a\nkoyomi: b", {"koyomi: a", "koyomi: b"}},
      {"a long line wrapped at its spaces",
       "koyomi: the setting Zoom in 'HKEY_CURRENT_USER\\Software\\Koyomi' is 7, not 100, "
       "125, 150, 200 or 0; it stays at 100", {}},
      {"a path longer than a line", "koyomi: '/home/" + std::string(80, 'x') + "/ファイル'", {}},
      {"more lines than the room", std::string(400, 'y'), {}},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.What);
    Control.SetNotice(Row.Notice);
    const std::vector<std::string> Lines = Control.NoticeLines();
    const TRect Band = Control.NoticeRect();
    if (Row.Notice.empty()) {
      EXPECT_TRUE(Lines.empty());
      EXPECT_TRUE(Band.IsEmpty());
      continue;
    }
    if (!Row.Lines.empty()) {
      EXPECT_EQ(Lines, Row.Lines);
    }
    ASSERT_FALSE(Lines.empty());
    for (const std::string& Line : Lines) EXPECT_LE(Measure(Line), Width) << Line;
    EXPECT_EQ(Band.Bottom(), M.Height());
    EXPECT_EQ(Band.Width, M.Width());
    EXPECT_GE(Band.Top, M.Layout().Header.Bottom());
  }
  // Every character of a wrapped notice is drawn, the spaces it broke at
  // aside, until the room runs out.
  Control.SetNotice(Rows[4].Notice);
  std::string Joined;
  for (const std::string& Line : Control.NoticeLines()) Joined += Line;
  EXPECT_EQ(Joined, "koyomi:'/home/" + std::string(80, 'x') + "/ファイル'");

  const struct {
    const char* What;
    std::function<void()> Input;
  } Dismissals[] = {
      {"a click on a day, which selects it",
       [&] {
         Control.Press(CellOf(Day(2021, 3, 12)));
         Control.Release();
         EXPECT_EQ(M.Selected(), Day(2021, 3, 12));
       }},
      {"a click on the band, which selects nothing under it",
       [&] {
         const std::optional<TDaySerial> Was = M.Selected();
         Control.Press(Control.NoticeRect().Center());
         Control.Release();
         EXPECT_EQ(M.Selected(), Was);
         EXPECT_TRUE(M.HasFocus());
       }},
      {"a key, which moves the focus marker",
       [&] {
         const int Was = M.FocusedCell();
         Control.Key(TKey::Right);
         EXPECT_EQ(M.FocusedCell(), Was + 1);
       }},
  };
  for (const auto& Row : Dismissals) {
    SCOPED_TRACE(Row.What);
    Control.SetNotice("koyomi: a");
    Face.Repaints = 0;
    Row.Input();
    EXPECT_EQ(Control.Notice(), "");
    EXPECT_TRUE(Control.NoticeRect().IsEmpty());
    EXPECT_GE(Face.Repaints, 1);
  }
}

// The caption's tooltip names the shown period's era years, and follows the
// period as it pages under the resting pointer; a day's takes its place.
TEST_F(CalendarControlTest, TheCaptionsTooltipNamesTheEra) {
  TCalendarModel& M = Control.Model();
  const TRect Caption = M.Layout().Caption;
  Control.Move(Caption.Center());
  EXPECT_EQ(Face.Tip, "Reiwa 3");
  EXPECT_EQ(Face.TipAt, (TPoint{Caption.Left, Caption.Bottom() + 2}));
  M.SetShownMonth(2019y / May);
  EXPECT_EQ(Face.Tip, "Reiwa 1");
  Control.Wheel(TCalendarModel::kWheelNotch);  // back to April: Heisei 31
  EXPECT_EQ(Face.Tip, "Heisei 31");
  Control.Key(TKey::Up, true);  // the year view
  EXPECT_EQ(Face.Tip, "Heisei 31 – Reiwa 1");
  Control.Key(TKey::Down, true);
  Control.Move(CellOf(Day(2019, 4, 30)));
  EXPECT_EQ(Face.Tip, std::nullopt);  // the fixture has no hint for that day
  M.SetShownMonth(2021y / March);
  Control.Move(CellOf(Day(2021, 3, 20)));
  EXPECT_EQ(Face.Tip, "Equinox");
  Control.Move(Caption.Center());
  EXPECT_EQ(Face.Tip, "Reiwa 3");
  Control.Leave();
  EXPECT_EQ(Face.Tip, std::nullopt);
  Control.TipWanted(Caption.Center());
  EXPECT_EQ(Face.Tip, "Reiwa 3");
}

// Today's mark follows the clock through the face's poll: a repaint when
// the day has changed since the last paint, none otherwise.
TEST(CalendarControl, TheClocksPollRepaintsWhenTheDayChanged) {
  TCalendarText Text;
  TDaySerial Today = Day(2021, 3, 10);
  TCalendarControl Control(Text, [&] { return Today; }, TReaderCells::ByPeriod);
  TRecordingFace Face;
  Control.SetFace(&Face);
  struct : TCanvas {
    void FillRect(const TRect&, TColor) override {}
    void DrawText(const TRect&, std::string_view, const TFont&, TColor, TTextAlign) override {}
    void DrawPixels(std::span<const TPoint>, TColor) override {}
  } Canvas;
  Control.Paint(Canvas);
  const int Before = Face.Repaints;
  Control.TimerFired(TTimer::TodayPoll);
  EXPECT_EQ(Face.Repaints, Before);
  ++Today;
  Control.TimerFired(TTimer::TodayPoll);
  EXPECT_EQ(Face.Repaints, Before + 1);
  Control.SetFace(nullptr);  // nothing asked of a face gone
  ++Today;
  Control.Paint(Canvas);
  ++Today;
  Control.TimerFired(TTimer::TodayPoll);
  EXPECT_EQ(Face.Repaints, Before + 1);
}

}  // namespace
}  // namespace koyomi
