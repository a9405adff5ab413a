#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "koyomi/date_routines.h"
#include "koyomi/detail/text.h"

namespace koyomi {
namespace {

using std::chrono::year;

// Any year DecodeDate gives, 65535 included.
std::string Iso(TDateTime Date) {
  std::uint16_t Y, M, D;
  DecodeDate(Date, Y, M, D);
  return detail::IsoDateText(Y, M, D);
}

static_assert(ToDaySerial(year{1899} / 12 / 30) == 0);
static_assert(ToDaySerial(year{2021} / 3 / 30) == 44285);
static_assert(kFirstDay == -693593);  // 1 January of year 1
static_assert(kLastDay == 2958465);   // 31 December 9999
static_assert(IsLeapYear(2000) && IsLeapYear(2024) && !IsLeapYear(1900) &&
              !IsLeapYear(2023) && IsLeapYear(0));

TEST(EncodeDate, RejectsDaysThatDoNotExistNamingTheDate) {
  struct Case {
    std::uint16_t Y, M, D;
    const char* Message;
  };
  const Case Cases[] = {
      {2021, 2, 29, "2021-02-29 is not a valid date"},
      {1900, 2, 29, "1900-02-29 is not a valid date"},
      {2021, 4, 31, "2021-04-31 is not a valid date"},
      {2021, 13, 1, "2021-13-01 is not a valid date"},
      {2021, 0, 1, "2021-00-01 is not a valid date"},
      {2021, 1, 0, "2021-01-00 is not a valid date"},
      {0, 1, 1, "0000-01-01 is not a valid date"},
      {10000, 1, 1, "10000-01-01 is not a valid date"},
      {2021, 1, 300, "2021-01-300 is not a valid date"},  // day past 255
  };
  for (const Case& C : Cases) {
    try {
      EncodeDate(C.Y, C.M, C.D);
      ADD_FAILURE() << C.Message << ": no error";
    } catch (const DateConversionError& E) {
      EXPECT_STREQ(E.what(), C.Message);
    }
  }
  EXPECT_EQ(EncodeDate(2000, 2, 29), ToDaySerial(year{2000} / 2 / 29));
}

// Every day of the years 1 to 9999: the serial steps by one day, the date
// round-trips and the weekday steps by one.
TEST(DateRoutines, SweepEveryDayOfYears1To9999) {
  std::uint16_t PrevY = 0, PrevM = 12, PrevD = 31;
  std::uint16_t PrevWeekday = DayOfWeek(kFirstDay - 1);
  for (double S = kFirstDay; S <= kLastDay; ++S) {
    std::uint16_t Y, M, D;
    DecodeDate(S, Y, M, D);
    const bool NextDay = Y == PrevY && M == PrevM && D == PrevD + 1;
    const bool NextMonth = Y == PrevY && M == PrevM + 1 && D == 1;
    const bool NextYear = Y == PrevY + 1 && M == 1 && D == 1 && PrevM == 12;
    ASSERT_TRUE(NextDay || NextMonth || NextYear) << "serial " << S;
    ASSERT_EQ(EncodeDate(Y, M, D), S);
    const std::uint16_t Weekday = DayOfWeek(S);
    ASSERT_EQ(Weekday, PrevWeekday % 7 + 1) << "serial " << S;
    PrevY = Y, PrevM = M, PrevD = D, PrevWeekday = Weekday;
  }
  EXPECT_EQ(PrevY, 9999);
}

TEST(DecodeDate, WholePartRoundsTowardZero) {
  struct Case {
    double Serial;
    const char* Date;
  };
  const Case Cases[] = {
      {44285.0, "2021-03-30"}, {44285.999, "2021-03-30"},
      {-0.5, "1899-12-30"},    {-1.5, "1899-12-29"},
      {kFirstDay, "0001-01-01"}, {kLastDay + 1, "10000-01-01"},
  };
  for (const Case& C : Cases) EXPECT_EQ(Iso(C.Serial), C.Date) << C.Serial;
}

TEST(DecodeDate, BeforeYearOneGivesZeros) {
  for (double S : {kFirstDay - 1.0, -1e6, -1e300,
                   std::numeric_limits<double>::lowest()}) {
    std::uint16_t Y = 1, M = 1, D = 1;
    DecodeDate(S, Y, M, D);
    EXPECT_EQ(Y + M + D, 0) << S;
  }
}

TEST(DecodeDate, YearsUpTo65535DecodeAndLaterSerialsRaise) {
  // 31 December 65535 is 40000 years after 31 December 25535.
  const double Last = ToDaySerial(year{25535} / 12 / 31) + 100 * 146097.0;
  EXPECT_EQ(Iso(Last), "65535-12-31");
  EXPECT_EQ(Iso(ToDaySerial(year{32767} / 12 / 31) + 1), "32768-01-01");
  const double Inf = std::numeric_limits<double>::infinity();
  for (double S : {Last + 1, 1e300, Inf, -Inf,
                   std::numeric_limits<double>::quiet_NaN()}) {
    std::uint16_t Y, M, D;
    EXPECT_THROW(DecodeDate(S, Y, M, D), DateConversionError) << S;
  }
}

TEST(DayOfWeek, AnyFiniteSerialHasAWeekday) {
  EXPECT_EQ(DayOfWeek(44285), 3);       // Tuesday 30 March 2021
  EXPECT_EQ(DayOfWeek(44285.75), 3);
  EXPECT_EQ(DayOfWeek(-0.5), 7);        // Saturday 30 December 1899
  EXPECT_EQ(DayOfWeek(-1), 6);
  for (double S : {1e300, -1e300, std::numeric_limits<double>::denorm_min()}) {
    const auto W = DayOfWeek(S);
    EXPECT_TRUE(W >= 1 && W <= 7) << S;
  }
  EXPECT_THROW(DayOfWeek(std::nan("")), DateConversionError);
  EXPECT_THROW(DayOfWeek(-std::numeric_limits<double>::infinity()),
               DateConversionError);
}

TEST(ParseIsoDate, ExactlyYyyyMmDdOfADayThatExists) {
  const struct {
    std::string_view Text;
    const char* Answer;  // the date, or the message
  } Rows[] = {
      {"2026-05-06", "2026-05-06"},
      {"0001-01-01", "0001-01-01"},
      {"9999-12-31", "9999-12-31"},
      {"2024-02-29", "2024-02-29"},
      {"2026-02-30", "2026-02-30 is not a valid date"},
      {"2026-13-01", "2026-13-01 is not a valid date"},
      {"2026-00-10", "2026-00-10 is not a valid date"},
      {"0000-01-01", "0000-01-01 is not a valid date"},
      {"2026/1/1", "\"2026/1/1\" is not a date of the form YYYY-MM-DD"},
      {"2026-1-01", "\"2026-1-01\" is not a date of the form YYYY-MM-DD"},
      {"10000-01-01", "\"10000-01-01\" is not a date of the form YYYY-MM-DD"},
      {"+026-05-06", "\"+026-05-06\" is not a date of the form YYYY-MM-DD"},
      {" 2026-05-06", "\" 2026-05-06\" is not a date of the form YYYY-MM-DD"},
      {"", "\"\" is not a date of the form YYYY-MM-DD"},
      // One line, nothing a terminal would obey, and bounded.
      {"2026-05-06\n\x1B[2J", "\"2026-05-06\\x0A\\x1B[2J\" is not a date of the form YYYY-MM-DD"},
  };
  for (const auto& Row : Rows) {
    std::string Answer;
    try {
      Answer = FormatIsoDate(ParseIsoDate(Row.Text));
    } catch (const DateConversionError& E) {
      Answer = E.what();
    }
    EXPECT_EQ(Answer, Row.Answer) << Row.Text;
  }
  try {
    ParseIsoDate(std::string(100000, '9'));
    ADD_FAILURE() << "no error";
  } catch (const DateConversionError& E) {
    EXPECT_EQ(E.what(), '"' + std::string(40, '9') + "...\" is not a date of the form YYYY-MM-DD");
  }
}

// The dates the library takes print; any other year raises naming the date,
// its sign before four digits (the fault was "-005-01-01"), and a field no
// std::chrono date holds names the field.
TEST(FormatIsoDate, TheLibrarysDatesPrintAndOthersRaise) {
  const struct {
    std::chrono::year_month_day Date;
    const char* Answer;  // the text, or the message
  } Rows[] = {
      {year{1} / 1 / 1, "0001-01-01"},
      {year{9999} / 12 / 31, "9999-12-31"},
      {year{2026} / 2 / 30, "2026-02-30"},  // any fields of a year
      {year{2026} / 0 / 255, "2026-00-255"},
      {year{10000} / 1 / 1, "10000-01-01"},  // the end of a range
      {year{10000} / 1 / 2, "10000-01-02 lies outside the years 1 to 9999"},
      {year{10000} / 2 / 1, "10000-02-01 lies outside the years 1 to 9999"},
      {year{0} / 12 / 31, "0000-12-31 lies outside the years 1 to 9999"},
      {year{-5} / 1 / 1, "-0005-01-01 lies outside the years 1 to 9999"},
      {year{-32767} / 12 / 31, "-32767-12-31 lies outside the years 1 to 9999"},
  };
  const auto Answer = [](auto Format) {
    try {
      return Format();
    } catch (const DateConversionError& E) {
      return std::string(E.what());
    }
  };
  for (const auto& Row : Rows) {
    const int Y{Row.Date.year()};
    const int M = static_cast<int>(unsigned{Row.Date.month()});
    const int D = static_cast<int>(unsigned{Row.Date.day()});
    EXPECT_EQ(Answer([&] { return FormatIsoDate(Row.Date); }), Row.Answer) << Row.Answer;
    EXPECT_EQ(Answer([&] { return FormatIsoDate(Y, M, D); }), Row.Answer) << Row.Answer;
  }
  EXPECT_EQ(Answer([] { return FormatIsoDate(-2147483647 - 1, 1, 1); }),
            "-2147483648-01-01 lies outside the years 1 to 9999");
  EXPECT_EQ(Answer([] { return FormatIsoDate(2026, -1, 1); }), "month -1 lies outside 0 to 255");
  EXPECT_EQ(Answer([] { return FormatIsoDate(2026, 1, 256); }), "day 256 lies outside 0 to 255");
}

}  // namespace
}  // namespace koyomi
