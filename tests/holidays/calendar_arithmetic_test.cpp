#include <gtest/gtest.h>

#include <vector>

#include "test_dates.h"

namespace koyomi {
namespace {

using test::Day;
using test::Iso;

TEST(NthWeekdayOfMonth, MondayHolidays) {
  struct Case {
    std::uint16_t Y, M;
    std::uint8_t Occurrence;
    const char* Expected;
  };
  const Case Cases[] = {
      {2021, 1, 2, "2021-01-11"},  // month begins on a Friday
      {2024, 1, 2, "2024-01-08"},  // on a Monday
      {2021, 7, 3, "2021-07-19"},
      {2020, 9, 3, "2020-09-21"},  // on a Tuesday: the latest third Monday
      {2019, 10, 2, "2019-10-14"}, // on a Tuesday
      {2018, 10, 2, "2018-10-08"}, // on a Monday
      {2017, 1, 2, "2017-01-09"},  // on a Sunday
  };
  for (const Case& C : Cases)
    EXPECT_EQ(Iso(NthWeekdayOfMonth(C.Y, C.M, C.Occurrence, 2)), C.Expected);
  EXPECT_EQ(Iso(NthWeekdayOfMonth(2021, 3, 1, 1)), "2021-03-07");  // Sunday
  EXPECT_EQ(Iso(NthWeekdayOfMonth(2021, 3, 5, 4)), "2021-03-31");  // Wednesday
}

TEST(NthWeekdayOfMonth, MissingOccurrenceRaisesNamingTheDay) {
  try {
    NthWeekdayOfMonth(2021, 2, 5, 2);  // February 2021 has four Mondays
    FAIL() << "no error";
  } catch (const DateConversionError& E) {
    EXPECT_STREQ(E.what(), "2021-02-29 is not a valid date");
  }
  // Occurrence 0 computes a day before the 1st; it must not wrap into range.
  EXPECT_THROW(NthWeekdayOfMonth(2021, 3, 0, 2), DateConversionError);
  EXPECT_THROW(NthWeekdayOfMonth(2021, 3, 255, 7), DateConversionError);
}

// Guards against arguments outside their ranges answering with some day
// (weekday 0 gave the 3rd, weekday 9 the 5th) or raising about a date
// nobody asked for ("2026-01--2", "1852-03-00").
TEST(CalendarArithmetic, BadArgumentsRaiseNamingThem) {
  const struct {
    TDate (*Call)();
    const char* Message;
  } Rows[] = {
      {[] { return NthWeekdayOfMonth(2026, 1, 1, 0); },
       "weekday 0 lies outside 1 (Sunday) to 7 (Saturday)"},
      {[] { return NthWeekdayOfMonth(2026, 1, 1, 9); },
       "weekday 9 lies outside 1 (Sunday) to 7 (Saturday)"},
      {[] { return NthWeekdayOfMonth(2026, 1, 0, 2); }, "occurrence 0 lies outside 1 to 5"},
      {[] { return NthWeekdayOfMonth(2026, 1, 6, 2); }, "occurrence 6 lies outside 1 to 5"},
      {[] { return NthWeekdayOfMonth(2026, 13, 2, 2); }, "2026-13-01 is not a valid date"},
      {[] { return VernalEquinoxDay(1852); },
       "year 1852 lies outside 1853 to 9999, the years of the vernal equinox formula"},
      {[] { return VernalEquinoxDay(10000); },
       "year 10000 lies outside 1853 to 9999, the years of the vernal equinox formula"},
      {[] { return AutumnalEquinoxDay(1842); },
       "year 1842 lies outside 1843 to 9999, the years of the autumnal equinox formula"},
  };
  for (const auto& Row : Rows) {
    try {
      Row.Call();
      ADD_FAILURE() << Row.Message << ": no error";
    } catch (const DateConversionError& E) {
      EXPECT_STREQ(E.what(), Row.Message);
    }
  }
  // The fifth of a weekday where the month has one.
  EXPECT_EQ(Iso(NthWeekdayOfMonth(2026, 1, 5, 6)), "2026-01-30");
}

TEST(CountLeapYears, Anchors) {
  EXPECT_EQ(CountLeapYears(1940, 1940), 1);
  EXPECT_EQ(CountLeapYears(1940, 1939), 0);
  EXPECT_EQ(CountLeapYears(1940, 2000), 16);
  EXPECT_EQ(CountLeapYears(1940, 2100), 40);  // 2100 is no leap year
  EXPECT_EQ(CountLeapYears(1940, 2400), 113);
  EXPECT_EQ(CountLeapYears(0, 0), 1);         // year 0 is a leap year
  EXPECT_EQ(CountLeapYears(0, 65535), 15892);
}

// The constant-time count equals counting year by year, over every 16-bit
// year as the end and a spread of starts.
TEST(CountLeapYears, ClosedFormEqualsCounting) {
  std::vector<std::int32_t> Through(65537);  // Through[Y + 1]: leaps in 0..Y
  for (int Y = 0; Y <= 65535; ++Y)
    Through[Y + 1] = Through[Y] + (IsLeapYear(static_cast<std::uint16_t>(Y)) ? 1 : 0);
  for (int From = 0; From <= 65535; From += From < 2100 ? 1 : 97) {
    for (int To = 0; To <= 65535; To += To < 2100 ? 1 : 13) {
      const std::int32_t Expected = To < From ? 0 : Through[To + 1] - Through[From];
      ASSERT_EQ(CountLeapYears(static_cast<std::uint16_t>(From),
                               static_cast<std::uint16_t>(To)),
                Expected)
          << From << ".." << To;
    }
  }
}

// Where the formula lands close to a whole day, one rounding step in the
// wrong place would move the holiday.
TEST(EquinoxDays, Table) {
  // Year  vernal        autumnal
  const std::pair<std::uint16_t, const char*> Vernal[] = {
      {1949, "1949-03-21"}, {2000, "2000-03-20"}, {2012, "2012-03-20"},
      {2020, "2020-03-20"}, {2021, "2021-03-20"}, {2023, "2023-03-21"},
      {2024, "2024-03-20"}, {2025, "2025-03-20"}, {2026, "2026-03-20"},
      {2027, "2027-03-21"},
      {2055, "2055-03-20"},  // V = 20.998896
      {2088, "2088-03-19"},  // V = 19.9911792
      {2092, "2092-03-19"},  // V = 19.9599408
      {2121, "2121-03-20"},  // V = 20.9834624
      {2303, "2303-03-22"},
      {2439, "2439-03-21"},  // V = 21.0000096, the nearest to a whole day
  };
  for (const auto& [Y, Expected] : Vernal) EXPECT_EQ(Iso(VernalEquinoxDay(Y)), Expected);

  const std::pair<std::uint16_t, const char*> Autumnal[] = {
      {1948, "1948-09-23"}, {1951, "1951-09-24"}, {1978, "1978-09-23"},
      {1979, "1979-09-24"},  // the formula gives the 23rd
      {1980, "1980-09-23"}, {2012, "2012-09-22"}, {2020, "2020-09-22"},
      {2021, "2021-09-23"}, {2024, "2024-09-22"}, {2025, "2025-09-23"},
      {2074, "2074-09-22"},  // V = 22.9947136
      {2107, "2107-09-23"},  // V = 23.9869968
  };
  for (const auto& [Y, Expected] : Autumnal) EXPECT_EQ(Iso(AutumnalEquinoxDay(Y)), Expected);
}

// Every year the formulas are defined for: the day equals the truncation of
// the exact decimal value, computed here in integers scaled by 10^7.
TEST(EquinoxDays, EqualExactDecimalArithmeticForEveryYear) {
  auto ExactDay = [](int Year, std::int64_t BaseE7) {
    const std::int64_t Leaps = CountLeapYears(1940, static_cast<std::uint16_t>(Year));
    const std::int64_t VE7 =
        (Year - 1940) * std::int64_t{2421904} + BaseE7 - (Leaps - 1) * 10'000'000;
    return VE7 / 10'000'000;  // truncates toward zero
  };
  for (int Y = 1853; Y <= 9999; ++Y) {
    std::uint16_t Year, M, D;
    DecodeDate(VernalEquinoxDay(static_cast<std::uint16_t>(Y)), Year, M, D);
    ASSERT_EQ(D, ExactDay(Y, 211'470'000)) << "vernal " << Y;
    if (Y >= 1948) {
      ASSERT_TRUE(D >= 17 && D <= 22) << Y;
    }
  }
  for (int Y = 1843; Y <= 9999; ++Y) {
    if (Y == 1979) continue;
    std::uint16_t Year, M, D;
    DecodeDate(AutumnalEquinoxDay(static_cast<std::uint16_t>(Y)), Year, M, D);
    ASSERT_EQ(D, ExactDay(Y, 235'412'000)) << "autumnal " << Y;
    if (Y >= 1948) {
      ASSERT_TRUE(D >= 19 && D <= 24) << Y;
    }
  }
}

TEST(EquinoxDays, YearsBeforeTheFormulaRaise) {
  EXPECT_THROW(VernalEquinoxDay(1852), DateConversionError);
  EXPECT_NO_THROW(VernalEquinoxDay(1853));
  EXPECT_THROW(AutumnalEquinoxDay(1842), DateConversionError);
  EXPECT_NO_THROW(AutumnalEquinoxDay(1843));
  EXPECT_THROW(VernalEquinoxDay(1), DateConversionError);
  EXPECT_THROW(VernalEquinoxDay(10000), DateConversionError);
}

}  // namespace
}  // namespace koyomi
