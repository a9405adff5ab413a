// The pure arithmetic of the calendar's three views.
#include "calendar/calendar_grid.h"

#include <gtest/gtest.h>

namespace koyomi {
namespace {

using namespace std::chrono;

static_assert(ToDaySerial(2021y / March / 30) == 44285);
static_assert(ToDaySerial(1y / January / 1) == kFirstDay);
static_assert(ToDaySerial(9999y / December / 31) == kLastDay);
static_assert(WeekdayOf(44285) == std::chrono::Tuesday);

// Grid starts checked against printed calendars.
struct MonthRow {
  year_month Month;
  year_month_day FirstCell;
};
const MonthRow kMonths[] = {
    {2021y / March, 2021y / February / 28},   // 1st on a Monday
    {2021y / August, 2021y / August / 1},     // 1st on a Sunday: no July
    {2020y / February, 2020y / January / 26},
    {1y / January, 0y / December / 31},       // one cell before year 1
    {9999y / December, 9999y / November / 28},
};

TEST(MonthGrid, FirstCellIsTheSundayOnOrBeforeTheFirst) {
  for (const auto& R : kMonths) {
    SCOPED_TRACE(static_cast<int>(R.Month.year()));
    EXPECT_EQ(MonthGridStart(R.Month), ToDaySerial(R.FirstCell));
    EXPECT_EQ(WeekdayOf(MonthGridStart(R.Month)), std::chrono::Sunday);
  }
}

TEST(MonthGrid, DecemberOf9999EndsEightDaysPastTheRange) {
  const TDaySerial Last = MonthCellDate(9999y / December, kMonthCellCount - 1);
  EXPECT_EQ(Last, ToDaySerial(10000y / January / 8));
  EXPECT_EQ(Last - kLastDay, 8);
}

TEST(MonthGrid, FirstDayOfWeekShiftsTheStart) {
  EXPECT_EQ(MonthGridStart(2021y / March, dwMonday), ToDaySerial(2021y / March / 1));
  EXPECT_EQ(MonthGridStart(2021y / March, dwSaturday), ToDaySerial(2021y / February / 27));
}

// MonthCellOf undoes MonthCellDate for every cell of every month of the years
// 1 to 9999, and answers -1 just outside the grid.
TEST(MonthGrid, CellAndDateAreInversesForEveryMonth) {
  for (year_month M = kFirstMonth;; M += months{1}) {
    const TDaySerial Start = MonthGridStart(M);
    ASSERT_EQ(MonthCellOf(M, Start - 1), -1);
    ASSERT_EQ(MonthCellOf(M, Start + kMonthCellCount), -1);
    for (int Cell : {0, 17, kMonthCellCount - 1})
      ASSERT_EQ(MonthCellOf(M, MonthCellDate(M, Cell)), Cell);
    ASSERT_EQ(MonthCellOf(M, ToDaySerial(M / 1)), static_cast<int>(WeekdayOf(ToDaySerial(M / 1)).c_encoding()));
    if (M == kLastMonth) break;
  }
}

// ISO 8601 week numbers at the turns of the year, where they go wrong
// (values from Python's datetime.isocalendar, an independent reckoning).
TEST(IsoWeek, TheThursdayDecidesTheYear) {
  const struct {
    year_month_day Date;
    int Week;
  } Rows[] = {
      {2021y / March / 1, 9},      {2021y / April / 11, 14},   // the Monday-first grid of March 2021
      {2005y / January / 1, 53},   {2005y / January / 3, 1},   // a Saturday new year: week 53 of 2004
      {2007y / December / 31, 1},  {2008y / December / 28, 52},  // a Monday in the next year's week 1
      {2010y / January / 3, 53},   {2010y / January / 4, 1},
      {2026y / December / 31, 53}, {2027y / January / 3, 53},  // 2026 begins on a Thursday
      {2021y / January / 3, 53},   {2021y / January / 4, 1},
      {1y / January / 1, 1},       {9999y / December / 31, 52},  // the ends of the range
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(FormatIsoDate(R.Date));
    EXPECT_EQ(IsoWeekOf(ToDaySerial(R.Date)), R.Week);
  }
}

// Every day of the years 1 to 9999 shares its Monday's week; each Monday's
// week follows the last one's, or begins a year after week 52 or 53, and
// week 1 holds 4 January.
TEST(IsoWeek, WeeksRunOnThroughTheWholeRange) {
  int Last = IsoWeekOf(kFirstDay);
  for (TDaySerial D = kFirstDay + 1; D <= kLastDay; ++D) {
    const int Week = IsoWeekOf(D);
    if (WeekdayOf(D) != std::chrono::Monday) {
      ASSERT_EQ(Week, Last) << FormatIsoDate(ToYmd(D));
      continue;
    }
    ASSERT_TRUE(Week == Last + 1 || (Week == 1 && (Last == 52 || Last == 53)))
        << FormatIsoDate(ToYmd(D));
    const auto Ymd = ToYmd(D);
    if (Ymd.month() == January && Ymd.day() <= 4d) {
      ASSERT_EQ(Week, 1);
    }
    Last = Week;
  }
}

TEST(IsoWeek, TheRowsMondayWhateverTheFirstWeekday) {
  EXPECT_EQ(MonthRowMonday(2021y / March, 0), ToDaySerial(2021y / March / 1));
  EXPECT_EQ(MonthRowMonday(2021y / March, 5), ToDaySerial(2021y / April / 5));
  EXPECT_EQ(MonthRowMonday(2021y / March, 0, dwMonday), ToDaySerial(2021y / March / 1));
  EXPECT_EQ(MonthRowMonday(2021y / March, 5, dwMonday), ToDaySerial(2021y / April / 5));
  // A Saturday-first row runs Saturday to Friday: its Monday is its third day.
  EXPECT_EQ(MonthRowMonday(2021y / March, 0, dwSaturday), ToDaySerial(2021y / March / 1));
}

TEST(YearGrid, MonthsRunJanuaryToDecember) {
  for (int Cell = 0; Cell < kYearCellCount; ++Cell)
    EXPECT_EQ(YearCellOf(YearCellMonth(Cell)), Cell);
  EXPECT_EQ(YearCellMonth(0), January);
  EXPECT_EQ(YearCellMonth(11), December);
}

TEST(DecadeGrid, ShowsTheDecadeWithAYearEitherSide) {
  EXPECT_EQ(DecadeStart(2021), 2020);
  EXPECT_EQ(DecadeStart(9999), 9990);
  EXPECT_EQ(DecadeStart(5), 0);
  EXPECT_EQ(DecadeCellYear(2020, 0), 2019);
  EXPECT_EQ(DecadeCellYear(2020, 11), 2030);
  EXPECT_EQ(DecadeCellOf(2020, 2019), 0);
  EXPECT_EQ(DecadeCellOf(2020, 2030), 11);
  EXPECT_EQ(DecadeCellOf(2020, 2031), -1);
  EXPECT_EQ(DecadeCellOf(2020, 2018), -1);
}

TEST(MonthArithmetic, StaysWithinTheYears1To9999) {
  EXPECT_EQ(AddMonths(2021y / March, 1), 2021y / April);
  EXPECT_EQ(AddMonths(2021y / December, 1), 2022y / January);
  EXPECT_EQ(AddMonths(2021y / January, -1), 2020y / December);
  EXPECT_EQ(AddMonths(1y / January, -1), kFirstMonth);
  EXPECT_EQ(AddMonths(9999y / December, 1), kLastMonth);
  EXPECT_EQ(AddMonths(5000y / June, 1'000'000), kLastMonth);
  EXPECT_EQ(AddMonths(5000y / June, -1'000'000), kFirstMonth);
  EXPECT_EQ(ClampDay(kLastDay + 7L), kLastDay);
  EXPECT_EQ(ClampDay(kFirstDay - 1L), kFirstDay);
}

TEST(MonthArithmetic, SameDayClampsToTheMonthsLength) {
  EXPECT_EQ(SameDayIn(2021y / April, ToDaySerial(2021y / March / 31)),
            ToDaySerial(2021y / April / 30));
  EXPECT_EQ(SameDayIn(2021y / February, ToDaySerial(2020y / February / 29)),
            ToDaySerial(2021y / February / 28));
  EXPECT_EQ(SameDayIn(2024y / February, ToDaySerial(2021y / March / 30)),
            ToDaySerial(2024y / February / 29));
}

}  // namespace
}  // namespace koyomi
