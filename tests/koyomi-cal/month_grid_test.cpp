#include "koyomi-cal/month_grid.h"

#include <gtest/gtest.h>

#include "koyomi-cal/layout.h"

namespace koyomi::cal {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::weekday;
using std::chrono::year;
using std::chrono::year_month;
using std::chrono::year_month_day;

// Every day of the first and last years and of a stretch in between sits in
// the slot of its weekday; the slots of other months' days stay empty.
TEST(TMonthGrid, EachDayInItsWeekdaysColumn) {
  for (const int Y : {1, 1899, 1900, 2000, 2026, 2027, 9999}) {
    for (unsigned M = 1; M <= 12; ++M) {
      const year_month Month = year{Y} / month{M};
      const TMonthGrid Grid = FillMonth(Month, year{2026} / 5 / 6);
      unsigned Next = 1;
      for (int Slot = 0; Slot < kMonthCellCount; ++Slot) {
        const TDayCell& Cell = Grid.Cells[static_cast<std::size_t>(Slot)];
        if (Cell.Day == 0) continue;
        ASSERT_EQ(Cell.Day, Next++);
        ASSERT_EQ(static_cast<unsigned>(Slot % kColumnCount),
                  weekday{sys_days{Month / day{Cell.Day}}}.c_encoding());
      }
      ASSERT_EQ(Next - 1, unsigned{(Month / std::chrono::last).day()});
    }
  }
}

// Each day's 六曜 when asked: 旧正月 2026 (17 February) is 先勝.
TEST(TMonthGrid, RokuyoWhenAsked) {
  const TMonthGrid Grid = FillMonth(year{2026} / 2, year{2026} / 5 / 6, true);
  for (const TDayCell& Cell : Grid.Cells) {
    if (Cell.Day == 0) continue;
    EXPECT_EQ(Cell.Rokuyo, Rokuyo(year{2026} / 2 / day{Cell.Day})) << Cell.Day;
    if (Cell.Day == 17) {
      EXPECT_EQ(Cell.Rokuyo, TRokuyo::Sensho);
    }
  }
}

// The first day's slot and each row's ISO week (its Monday's) for either
// first day, across the ends of ISO years and of the range.
TEST(TMonthGrid, FirstDayAndWeekNumbers) {
  struct Row {
    year_month Month;
    TDaysOfWeek FirstDay;
    int FirstSlot;  // where the 1st sits
    std::array<int, kMaxWeekCount> Weeks;
  };
  const Row Rows[] = {
      {year{2021} / 3, dwMonday, 0, {9, 10, 11, 12, 13, 0}},
      {year{2021} / 3, dwSunday, 1, {9, 10, 11, 12, 13, 0}},
      // Sunday 3 January 2021 lies in week 53 of 2020; its row's Monday in week 1.
      {year{2021} / 1, dwSunday, 5, {53, 1, 2, 3, 4, 5}},
      {year{2021} / 1, dwMonday, 4, {53, 1, 2, 3, 4, 0}},
      {year{2026} / 3, dwSunday, 0, {10, 11, 12, 13, 14, 0}},
      {year{2026} / 3, dwMonday, 6, {9, 10, 11, 12, 13, 14}},
      {year{2024} / 12, dwMonday, 6, {48, 49, 50, 51, 52, 1}},
      {year{1} / 1, dwMonday, 0, {1, 2, 3, 4, 5, 0}},
      {year{9999} / 12, dwSunday, 3, {48, 49, 50, 51, 52, 0}},
  };
  for (const Row& R : Rows) {
    const TMonthGrid Grid = FillMonth(R.Month, year{2026} / 5 / 6, false, R.FirstDay);
    const auto Context = std::to_string(int{R.Month.year()}) + "-" +
                         std::to_string(unsigned{R.Month.month()}) + " first " +
                         std::to_string(R.FirstDay.c_encoding());
    EXPECT_EQ(Grid.Cells[static_cast<std::size_t>(R.FirstSlot)].Day, 1u) << Context;
    EXPECT_EQ(Grid.Weeks, R.Weeks) << Context;
  }
}

TEST(TMonthGrid, KindsAndToday) {
  // November 2024: the 23rd is a holiday on a Saturday, the 4th a substitute.
  const TMonthGrid Grid = FillMonth(year{2024} / 11, year{2024} / 11 / 4);
  struct Row {
    unsigned Day;
    TDayKind Kind;
  };
  const Row Rows[] = {
      {1, TDayKind::Weekday},   {2, TDayKind::Saturday}, {3, TDayKind::Holiday},
      {4, TDayKind::Holiday},   {5, TDayKind::Weekday},  {10, TDayKind::Sunday},
      {23, TDayKind::Holiday},  {30, TDayKind::Saturday},
  };
  for (const Row& R : Rows) {
    const int Slot = MonthCellOf(Grid.Month, ToDaySerial(year{2024} / 11 / day{R.Day}));
    const TDayCell& Cell = Grid.Cells[static_cast<std::size_t>(Slot)];
    EXPECT_EQ(Cell.Day, R.Day);
    EXPECT_EQ(Cell.Kind, R.Kind) << R.Day;
    EXPECT_EQ(Cell.Today, R.Day == 4) << R.Day;
  }
  int Filled = 0;
  for (const TDayCell& Cell : Grid.Cells) Filled += Cell.Day != 0;
  EXPECT_EQ(Filled, 30);
}

// Guards against a Japanese title being centred by its bytes instead of the
// columns its wide characters take.
TEST(Layout, JapaneseTitleCentredByColumns) {
  const TMonthGrid Grid = FillMonth(year{2026} / 5, year{2026} / 5 / 6);
  const std::string Text = FormatMonths({&Grid, 1}, {TLanguage::Japanese, false});
  EXPECT_TRUE(Text.starts_with("     2026年5月\n日 月 火 水 木 金 土\n")) << Text;
  EXPECT_EQ(DisplayWidth("2026年5月"), 9);
}

// Guards against asking the holiday rules about months past 9999 or before
// year 1 when -3 reaches over the ends of the range.
TEST(Layout, ThreeMonthsStopAtTheEndsOfTheRange) {
  const TStyle Plain{TLanguage::English, false};
  const std::string Last =
      FormatCalendar(TCalendarKind::ThreeMonths, 9999, 12, year{2026} / 5 / 6, Plain);
  EXPECT_TRUE(Last.starts_with("   November 9999         December 9999\n")) << Last;
  const std::string First =
      FormatCalendar(TCalendarKind::ThreeMonths, 1, 1, year{2026} / 5 / 6, Plain);
  EXPECT_TRUE(First.starts_with("     January 1             February 1\n")) << First;
}

}  // namespace
}  // namespace koyomi::cal
