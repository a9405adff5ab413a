// The reader session both faces answer from: when it describes, what a pass
// announces for each kind of tree, and what a reader may do.
#include "control/reader_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace koyomi {

void PrintTo(const TAnnouncement& A, std::ostream* Out);  // accessibility_test.cpp

namespace {

using namespace std::chrono;
using TKind = TAnnouncement::TKind;
using TKey = TCalendarModel::TKey;
using TPart = TCalendarModel::TPart;

constexpr TDaySerial Day(int Y, unsigned M, unsigned D) {
  return ToDaySerial(year{Y} / month{M} / day{D});
}

// A slot of March 2021's grid, which starts on Sunday 28 February.
int MarchSlot(TDaySerial D) { return 3 + (D - Day(2021, 2, 28)); }

// March 2021, 30 March selected and focused, the control focused, a reader
// listening that has been told about it.
struct TSession {
  TCalendarText Text;
  TCalendarModel Model{Text, [] { return Day(2021, 3, 10); }};
  TReaderSession Reader;
  bool Listening = true;
  int Passes = 0;
  std::vector<TAnnouncement> Heard;

  explicit TSession(TReaderCells Cells, bool Focus = true) : Reader(Model, Cells) {
    Reader.Listening = [this] {
      ++Passes;
      return Listening;
    };
    Reader.OnAnnounce = [this](const TAnnouncement& A) { Heard.push_back(A); };
    Model.OnInvalidate = [this] { Reader.Changed(); };
    Model.SetDate(Day(2021, 3, 30));
    Model.SetHasFocus(Focus);
    Reader.Settle();
    Reader.View();
    Heard.clear();
    Passes = 0;
  }
  // What the last pass said, names and descriptions left out (paging renames
  // most cells).
  std::vector<TAnnouncement> Said() {
    Reader.Settle();
    std::vector<TAnnouncement> Out;
    for (const TAnnouncement& A : Heard)
      if (A.Kind != TKind::NameChanged && A.Kind != TKind::DescriptionChanged) Out.push_back(A);
    Heard.clear();
    return Out;
  }
};

// Guards against each face deciding for itself what a reader hears of a new
// period, and of a selection changing under the focus: by slot (MSAA), a
// new period is the control gaining the focus (while it has the keyboard
// focus) before the cell; by period (AT-SPI), the cells are new objects,
// named first, of which only the focused one is heard, and a cell whose
// selection changes under the focus is renewed and focused again.
TEST(ReaderSession, AnnouncesForHowTheTreeHoldsItsCells) {
  const int Mar30 = MarchSlot(Day(2021, 3, 30));
  const struct {
    const char* What;
    TReaderCells Cells;
    bool Focus;
    TKey Key;
    std::vector<TAnnouncement> Expected;
  } Rows[] = {
      // April's grid starts on 28 March: 30 March moves from slot 33 to 5.
      {"by slot, paging", TReaderCells::BySlot, true, TKey::PageDown,
       {{TKind::SelectionChanged, Mar30, false},
        {TKind::SelectionChanged, 3 + 2, true},
        {TKind::PeriodChanged, 0},
        {TKind::ControlFocused},
        {TKind::FocusMoved, 3 + 33}}},
      {"by slot, paging without the keyboard focus", TReaderCells::BySlot, false, TKey::PageDown,
       {{TKind::SelectionChanged, Mar30, false},
        {TKind::SelectionChanged, 3 + 2, true},
        {TKind::PeriodChanged, 0}}},
      {"by period, paging", TReaderCells::ByPeriod, true, TKey::PageDown,
       {{TKind::CellsRenewed}, {TKind::PeriodChanged, 0}, {TKind::FocusMoved, 3 + 33}}},
      {"by period, zooming out", TReaderCells::ByPeriod, true, TKey::ZoomOut,
       {{TKind::CellsRenewed},
        {TKind::ChildrenReplaced},
        {TKind::PeriodChanged, 0},
        {TKind::FocusMoved, 3 + 2}}},
      {"by slot, Enter clears the focused day", TReaderCells::BySlot, true, TKey::Enter,
       {{TKind::FocusedSelectionChanged, Mar30, false}}},
      {"by period, Enter clears the focused day", TReaderCells::ByPeriod, true, TKey::Enter,
       {{TKind::CellRenewed, Mar30}, {TKind::FocusMoved, Mar30}}},
      {"either, an arrow", TReaderCells::ByPeriod, true, TKey::Right,
       {{TKind::FocusMoved, Mar30 + 1}}},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.What);
    TSession S(R.Cells, R.Focus);
    S.Model.KeyDown(R.Key);
    EXPECT_EQ(S.Said(), R.Expected);
    EXPECT_EQ(S.Passes, 1);
  }
}

// A new period's cells were never seen: by period, no announcement but the
// focus names one.
TEST(ReaderSession, ANewPeriodsCellsAreHeardOnlyByTheFocus) {
  TSession S(TReaderCells::ByPeriod);
  S.Model.KeyDown(TKey::PageDown);
  S.Reader.Settle();
  ASSERT_FALSE(S.Heard.empty());
  EXPECT_EQ(S.Heard.front().Kind, TKind::CellsRenewed);
  for (const TAnnouncement& A : S.Heard)
    EXPECT_TRUE(A.Slot < 3 || A.Kind == TKind::FocusMoved) << A.Slot;
  // The period left answers for its cells; none of them acts or is focused.
  const TAccessibleView* Left = S.Reader.LeftView();
  ASSERT_NE(Left, nullptr);
  EXPECT_EQ(ControlName(*Left), "March 2021");
  const TAccessibleElement* Old = Left->Find(TPart::Cell, 20);
  EXPECT_FALSE(S.Reader.CanActivate(Old));
  EXPECT_FALSE(S.Reader.Select(Old, true));
  EXPECT_FALSE(S.Reader.IsFocused(Left->Focused()));
  EXPECT_TRUE(S.Reader.IsFocused(S.Reader.View().Focused()));
  EXPECT_EQ(S.Model.Selected(), Day(2021, 3, 30));
}

// Until a reader listens nothing is described and the view is dropped; a
// reader that listens but has not asked hears only the control gaining the
// keyboard focus (its marker's cell); an input is one pass however many
// changes it made.
TEST(ReaderSession, DescribesOnlyWhatAListeningReaderNeeds) {
  TSession S(TReaderCells::BySlot, false);
  S.Listening = false;
  S.Model.KeyDown(TKey::Right);
  S.Reader.Settle();
  EXPECT_FALSE(S.Reader.Holds());
  EXPECT_TRUE(S.Heard.empty());

  S.Listening = true;
  S.Model.KeyDown(TKey::Left);
  S.Reader.Settle();
  EXPECT_FALSE(S.Reader.Holds());
  EXPECT_TRUE(S.Heard.empty());
  S.Model.SetHasFocus(true);
  EXPECT_EQ(S.Said(), (std::vector<TAnnouncement>{{TKind::FocusMoved, MarchSlot(Day(2021, 3, 30))}}));
  EXPECT_TRUE(S.Reader.Holds());

  S.Passes = 0;
  S.Model.KeyDown(TKey::Left);
  S.Model.KeyDown(TKey::Left);
  S.Reader.Settle();
  S.Reader.Settle();
  EXPECT_EQ(S.Passes, 1);
}

// One rule for every face: a reader activates what a click would press,
// moves the focus marker to any cell, and selects a day (never a month or a
// year, never with selection off); the action's name is in the reader's
// language.
TEST(ReaderSession, WhatAReaderMayDo) {
  TSession S(TReaderCells::BySlot);
  TReaderSession& R = S.Reader;
  // An element stands until the next change: each request finds its own.
  const auto Mar20 = [&] { return R.View().Find(TPart::Cell, 20); };
  EXPECT_FALSE(R.CanFocus(*R.View().Find(TPart::Caption)));
  EXPECT_FALSE(R.CanSelect(*R.View().Find(TPart::NextButton)));
  EXPECT_TRUE(R.Select(Mar20(), true));
  EXPECT_EQ(S.Model.Selected(), Day(2021, 3, 20));
  EXPECT_EQ(S.Model.Focused(), Day(2021, 3, 20));
  EXPECT_TRUE(R.Select(Mar20(), true));  // selecting again keeps it
  EXPECT_EQ(S.Model.Selected(), Day(2021, 3, 20));
  EXPECT_TRUE(R.Select(Mar20(), false));
  EXPECT_EQ(S.Model.Selected(), std::nullopt);
  EXPECT_TRUE(R.Focus(R.View().Find(TPart::Cell, 0)));
  EXPECT_EQ(S.Model.ShownMonth(), 2021y / February);
  S.Reader.Settle();
  EXPECT_TRUE(R.Activate(R.View().Find(TPart::Caption)));
  S.Reader.Settle();
  EXPECT_EQ(S.Model.DisplayMode(), TCalendarModel::dmYear);
  EXPECT_FALSE(R.Select(R.View().Find(TPart::Cell, 2), true));  // a month
  EXPECT_TRUE(R.Focus(R.View().Find(TPart::Cell, 5)));
  EXPECT_EQ(S.Model.Focused(), Day(2021, 6, 28));
  EXPECT_EQ(R.ActionName(), "Press");

  S.Model.SetDate(kLastDay);
  S.Reader.Settle();
  EXPECT_FALSE(R.CanActivate(R.View().Find(TPart::NextButton)));  // at the limit
  EXPECT_FALSE(R.Activate(R.View().Find(TPart::NextButton)));
  S.Model.SetSelectionMode(TCalendarModel::smNone);
  S.Model.SetDisplayMode(TCalendarModel::dmMonth);
  S.Reader.Settle();
  EXPECT_FALSE(R.Select(R.View().Find(TPart::Cell, 10), true));
  S.Text.SetJapanese(true);
  EXPECT_EQ(R.ActionName(), "押す");
}

}  // namespace
}  // namespace koyomi
