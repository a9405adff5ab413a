#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "test_dates.h"

namespace koyomi {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;
using test::Iso;
using test::Ymd;

year_month_day Plus(year_month_day Date, int Days) {
  return year_month_day{sys_days{Date} + days{Days}};
}

// A company's calendar: the year-end days off, a working Saturday and a
// working substitute holiday.
TBusinessCalendar CompanyCalendar() {
  TBusinessCalendar Calendar;
  for (const char* Day : {"2026-12-29", "2026-12-30", "2026-12-31",
                          "2027-01-04"})
    Calendar.Close(Ymd(Day));
  Calendar.Open(Ymd("2026-05-02"));
  Calendar.Open(Ymd("2026-05-06"));
  return Calendar;
}

// Business days in [From, To), From <= To, counted a day at a time.
std::int64_t WalkedCount(const TBusinessCalendar& Calendar,
                         year_month_day From, year_month_day To) {
  std::int64_t Count = 0;
  for (sys_days D{From}; D < sys_days{To}; D += days{1})
    Count += Calendar.IsBusinessDay(year_month_day{D});
  return Count;
}

// The N-th business day from Day, found a day at a time.
year_month_day WalkedMove(const TBusinessCalendar& Calendar,
                          year_month_day Day, int N) {
  const int Step = N > 0 ? 1 : -1;
  for (int Left = N > 0 ? N : -N; Left > 0;) {
    Day = Plus(Day, Step);
    if (Calendar.IsBusinessDay(Day)) --Left;
  }
  return Day;
}

TEST(BusinessCalendar, WeekendsAndEveryKindOfHolidayAreClosed) {
  const TBusinessCalendar Calendar;
  const struct {
    const char* Date;
    bool Open;
  } Rows[] = {
      {"2026-05-01", true},   // a Friday
      {"2026-05-02", false},  // a Saturday
      {"2026-05-03", false},  // a Sunday and a holiday
      {"2026-05-04", false},  // a national holiday
      {"2026-05-06", false},  // a substitute holiday
      {"2026-09-22", false},  // a citizens' holiday
      {"2026-05-07", true},
      {"2026-12-31", true},
      {"2027-01-01", false},
  };
  for (const auto& Row : Rows)
    EXPECT_EQ(Calendar.IsBusinessDay(Ymd(Row.Date)), Row.Open) << Row.Date;
}

TEST(BusinessCalendar, DaysOfOnesOwnAndTheLastWordWins) {
  TBusinessCalendar Calendar = CompanyCalendar();
  EXPECT_FALSE(Calendar.IsBusinessDay(Ymd("2026-12-30")));
  EXPECT_FALSE(Calendar.IsBusinessDay(Ymd("2027-01-04")));
  EXPECT_TRUE(Calendar.IsBusinessDay(Ymd("2026-05-02")));  // a Saturday
  EXPECT_TRUE(Calendar.IsBusinessDay(Ymd("2026-05-06")));  // a holiday
  EXPECT_TRUE(Calendar.IsBusinessDay(Ymd("2026-12-28")));

  Calendar.Close(Ymd("2026-05-02"));
  Calendar.Open(Ymd("2026-12-31"));
  Calendar.Close(Ymd("2026-12-31"));
  Calendar.Open(Ymd("2026-12-31"));
  EXPECT_FALSE(Calendar.IsBusinessDay(Ymd("2026-05-02")));
  EXPECT_TRUE(Calendar.IsBusinessDay(Ymd("2026-12-31")));
}

// Guards against days shared between calendars, as with a common table.
TEST(BusinessCalendar, CalendarsAreIndependentValues) {
  const TBusinessCalendar Company = CompanyCalendar();
  TBusinessCalendar Copy = Company;
  Copy.Close(Ymd("2026-05-07"));
  Copy.Open(Ymd("2026-12-30"));
  EXPECT_TRUE(Company.IsBusinessDay(Ymd("2026-05-07")));
  EXPECT_FALSE(Company.IsBusinessDay(Ymd("2026-12-30")));
  EXPECT_FALSE(Copy.IsBusinessDay(Ymd("2026-05-07")));

  const TBusinessCalendar Plain;
  EXPECT_FALSE(Plain.IsBusinessDay(Ymd("2026-05-02")));
  EXPECT_TRUE(Plain.IsBusinessDay(Ymd("2026-12-30")));
}

TEST(BusinessCalendar, NextBusinessDayIsTheDayItselfWhenOpen) {
  const TBusinessCalendar Calendar;
  const struct {
    const char* Day;
    const char* Next;
  } Rows[] = {
      {"2026-05-01", "2026-05-01"},
      {"2026-05-02", "2026-05-07"},  // past Golden Week
      {"2019-04-27", "2019-05-07"},  // ten days off in 2019
      {"2027-01-01", "2027-01-04"},
      {"9999-12-31", "9999-12-31"},  // a Friday
  };
  for (const auto& Row : Rows)
    EXPECT_EQ(Iso(Calendar.NextBusinessDay(Ymd(Row.Day))), Row.Next) << Row.Day;
  EXPECT_EQ(Iso(CompanyCalendar().NextBusinessDay(Ymd("2026-12-29"))),
            "2027-01-05");
}

TEST(BusinessCalendar, AddBusinessDays) {
  const TBusinessCalendar Calendar;
  const struct {
    const char* Day;
    int N;
    const char* Result;
  } Rows[] = {
      {"2026-05-01", 1, "2026-05-07"},   // over Golden Week
      {"2026-05-07", -1, "2026-05-01"},
      {"2026-05-02", 1, "2026-05-07"},   // from a closed day
      {"2026-05-02", -1, "2026-05-01"},
      {"2026-05-01", 0, "2026-05-01"},   // 0: NextBusinessDay
      {"2026-05-02", 0, "2026-05-07"},
      {"2026-04-28", 2, "2026-05-01"},   // over 昭和の日
      {"2026-01-05", 5, "2026-01-13"},   // over 成人の日, Monday the 12th
      {"2026-01-13", -5, "2026-01-05"},
      {"2026-12-30", 2, "2027-01-04"},   // over New Year's Day
      {"2027-01-04", -2, "2026-12-30"},
  };
  for (const auto& Row : Rows)
    EXPECT_EQ(Iso(Calendar.AddBusinessDays(Ymd(Row.Day), Row.N)), Row.Result)
        << Row.Day << " " << Row.N;
  EXPECT_EQ(Iso(CompanyCalendar().AddBusinessDays(Ymd("2026-12-28"), 1)),
            "2027-01-05");
  EXPECT_EQ(Iso(CompanyCalendar().AddBusinessDays(Ymd("2026-05-01"), 1)),
            "2026-05-02");  // the working Saturday
}

// Long moves jump by counting; guards against a jump that passes the
// answer or stops one short, on either side of where walking takes over.
TEST(BusinessCalendar, LongMovesLandWhereWalkingDoes) {
  const TBusinessCalendar Company = CompanyCalendar();
  for (const char* Start : {"2026-01-01", "2026-05-02", "2026-12-28"})
    for (const int N : {63, 64, 65, 66, 129, 250, 1000, 10000, -63, -64, -65,
                        -66, -250, -1000, -10000}) {
      const year_month_day Day = Ymd(Start);
      EXPECT_EQ(Iso(Company.AddBusinessDays(Day, N)),
                Iso(WalkedMove(Company, Day, N)))
          << Start << " " << N;
    }
}

TEST(BusinessCalendar, BusinessDaysBetweenCountsHalfOpenRanges) {
  const TBusinessCalendar Calendar;
  EXPECT_EQ(Calendar.BusinessDaysBetween(Ymd("2026-05-01"), Ymd("2026-05-08")),
            2);  // the Friday and the Thursday after Golden Week
  EXPECT_EQ(Calendar.BusinessDaysBetween(Ymd("2026-05-08"), Ymd("2026-05-01")),
            -2);
  EXPECT_EQ(Calendar.BusinessDaysBetween(Ymd("2026-05-01"), Ymd("2026-05-01")),
            0);
  EXPECT_EQ(Calendar.BusinessDaysBetween(Ymd("2026-05-01"), Ymd("2026-05-02")),
            1);

  const TBusinessCalendar Company = CompanyCalendar();
  const struct {
    const char* From;
    const char* To;
  } Rows[] = {
      {"2026-01-01", "2027-01-01"},
      {"2026-05-02", "2026-05-03"},  // just the working Saturday
      {"2026-12-29", "2027-01-05"},  // just days off
      {"2026-03-17", "2026-03-24"},  // less than a week, over an equinox
      {"1947-12-25", "1948-01-10"},  // where the holidays begin
      {"2000-01-01", "2100-01-01"},  // a century
  };
  for (const auto& Row : Rows) {
    const std::int64_t Walked =
        WalkedCount(Company, Ymd(Row.From), Ymd(Row.To));
    EXPECT_EQ(Company.BusinessDaysBetween(Ymd(Row.From), Ymd(Row.To)), Walked)
        << Row.From << " " << Row.To;
    EXPECT_EQ(Company.BusinessDaysBetween(Ymd(Row.To), Ymd(Row.From)), -Walked)
        << Row.To << " " << Row.From;
  }
}

TEST(BusinessCalendar, TheYearsLimits) {
  TBusinessCalendar Calendar;
  const year_month_day Last = year{9999} / 12 / 31;
  const year_month_day First = year{1} / 1 / 1;  // a Monday
  const year_month_day End = year{10000} / 1 / 1;
  EXPECT_EQ(Calendar.AddBusinessDays(First, 0), First);
  EXPECT_EQ(Calendar.BusinessDaysBetween(year{9999} / 12 / 1, End),
            WalkedCount(Calendar, year{9999} / 12 / 1, Last) + 1);
  EXPECT_EQ(Calendar.BusinessDaysBetween(End, year{9999} / 12 / 1),
            -Calendar.BusinessDaysBetween(year{9999} / 12 / 1, End));
  EXPECT_EQ(Calendar.BusinessDaysBetween(First, End),
            Calendar.BusinessDaysBetween(First, year{5000} / 1 / 1) +
                Calendar.BusinessDaysBetween(year{5000} / 1 / 1, End));

  const auto ExpectError = [](auto Call, const std::string& Message) {
    try {
      Call();
      ADD_FAILURE() << Message << ": no error";
    } catch (const DateConversionError& E) {
      EXPECT_EQ(E.what(), Message);
    }
  };
  ExpectError([&] { Calendar.AddBusinessDays(Last, 1); },
              "9999-12-31 moved by 1 business day leaves the years 1 to 9999");
  ExpectError([&] { Calendar.AddBusinessDays(First, -2); },
              "0001-01-01 moved by -2 business days leaves the years 1 to 9999");
  ExpectError([&] { Calendar.AddBusinessDays(First, INT_MIN); },
              "0001-01-01 moved by -2147483648 business days leaves the years "
              "1 to 9999");
  ExpectError([&] { Calendar.AddBusinessDays(First, INT_MAX); },
              "0001-01-01 moved by 2147483647 business days leaves the years 1 "
              "to 9999");
  Calendar.Close(Last);
  ExpectError([&] { Calendar.NextBusinessDay(Last); },
              "no business day on or after 9999-12-31 within the years 1 to "
              "9999");
  EXPECT_THROW(Calendar.BusinessDaysBetween(First, Plus(End, 1)),
               DateConversionError);
  EXPECT_THROW(Calendar.IsBusinessDay(End), DateConversionError);
  EXPECT_THROW(Calendar.Close(End), DateConversionError);
}

TEST(BusinessCalendar, DatesThatDoNotExistRaise) {
  TBusinessCalendar Calendar;
  const year_month_day Bad = year{2026} / 2 / 30;
  const year_month_day Good = year{2026} / 3 / 2;
  EXPECT_THROW(Calendar.Close(Bad), DateConversionError);
  EXPECT_THROW(Calendar.Open(Bad), DateConversionError);
  EXPECT_THROW(Calendar.IsBusinessDay(Bad), DateConversionError);
  EXPECT_THROW(Calendar.NextBusinessDay(Bad), DateConversionError);
  EXPECT_THROW(Calendar.AddBusinessDays(Bad, 0), DateConversionError);
  EXPECT_THROW(Calendar.AddBusinessDays(Bad, 3), DateConversionError);
  EXPECT_THROW(Calendar.BusinessDaysBetween(Bad, Good), DateConversionError);
  EXPECT_THROW(Calendar.BusinessDaysBetween(Good, Bad), DateConversionError);
  try {
    Calendar.IsBusinessDay(Bad);
  } catch (const DateConversionError& E) {
    EXPECT_STREQ(E.what(), "2026-02-30 is not a valid date");
  }
}

}  // namespace
}  // namespace koyomi
