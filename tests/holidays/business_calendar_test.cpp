#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "test_dates.h"

namespace koyomi {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;
using Convention = TBusinessDayConvention;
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

// Expects Call to raise DateConversionError saying Message.
template <class TCall>
void ExpectError(TCall Call, const std::string& Message) {
  try {
    Call();
    ADD_FAILURE() << Message << ": no error";
  } catch (const DateConversionError& E) {
    EXPECT_EQ(E.what(), Message);
  }
}

// Calendars unlike the plain one, each of whose counts and moves the tests
// below hold to walking.
std::vector<std::pair<const char*, TBusinessCalendar>> VariedCalendars() {
  std::vector<std::pair<const char*, TBusinessCalendar>> Calendars;
  Calendars.emplace_back("company", CompanyCalendar());
  Calendars.emplace_back("banks", TBusinessCalendar::Banks());
  TBusinessCalendar Shop;  // closed on Wednesdays, a summer break
  Shop.SetClosedWeekdays({std::chrono::Wednesday});
  Shop.Close(Ymd("2026-08-10"), Ymd("2026-08-17"));
  Calendars.emplace_back("shop", Shop);
  TBusinessCalendar SixDays;
  SixDays.SetClosedWeekdays({std::chrono::Sunday});
  Calendars.emplace_back("six-day week", SixDays);
  TBusinessCalendar EveryDay;
  EveryDay.SetClosedWeekdays({});
  Calendars.emplace_back("no weekly closure", EveryDay);
  TBusinessCalendar Mondays;  // one open day a week, none in 2026's autumn
  Mondays.SetClosedWeekdays({std::chrono::Sunday, std::chrono::Tuesday, std::chrono::Wednesday,
                             std::chrono::Thursday, std::chrono::Friday, std::chrono::Saturday});
  Mondays.Close(Ymd("2026-09-01"), Ymd("2027-01-01"));
  Calendars.emplace_back("Mondays only", Mondays);
  return Calendars;
}

// Japanese banks close on 31 December to 3 January besides weekends and
// holidays.
TEST(BusinessCalendar, BanksCloseTheYearsEnd) {
  const TBusinessCalendar Banks = TBusinessCalendar::Banks();
  const struct {
    const char* Date;
    bool Open;
  } Rows[] = {
      {"2026-12-30", true},   // a Wednesday
      {"2026-12-31", false},  // a Thursday
      {"2027-01-01", false},  // 元日
      {"2027-01-02", false},  // a Saturday
      {"2027-01-03", false},  // a Sunday
      {"2027-01-04", true},   // a Monday
      {"2024-01-03", false},  // a Wednesday
      {"2024-01-04", true},
      {"1900-01-02", false},  // before any holiday: the year's end still
      {"2026-05-06", false},  // a substitute holiday
      {"2026-05-07", true},
  };
  for (const auto& Row : Rows)
    EXPECT_EQ(Banks.IsBusinessDay(Ymd(Row.Date)), Row.Open) << Row.Date;
  EXPECT_EQ(Iso(Banks.NextBusinessDay(Ymd("2026-12-31"))), "2027-01-04");
  EXPECT_EQ(Iso(Banks.AddBusinessDays(Ymd("2026-12-30"), 1)), "2027-01-04");
  TBusinessCalendar Open = Banks;
  Open.Open(Ymd("2026-12-31"));  // the last word wins over the year's end
  EXPECT_TRUE(Open.IsBusinessDay(Ymd("2026-12-31")));
  EXPECT_FALSE(Banks.IsBusinessDay(Ymd("2026-12-31")));
}

TEST(BusinessCalendar, WeeklyClosures) {
  TBusinessCalendar Shop;
  Shop.SetClosedWeekdays({std::chrono::Wednesday});
  EXPECT_TRUE(Shop.IsBusinessDay(Ymd("2026-05-09")));    // a Saturday
  EXPECT_TRUE(Shop.IsBusinessDay(Ymd("2026-05-10")));    // a Sunday
  EXPECT_FALSE(Shop.IsBusinessDay(Ymd("2026-05-13")));   // a Wednesday
  EXPECT_FALSE(Shop.IsBusinessDay(Ymd("2026-05-06")));   // a holiday on a Wednesday
  EXPECT_FALSE(Shop.IsBusinessDay(Ymd("2026-05-05")));   // a holiday on a Tuesday
  EXPECT_EQ(Iso(Shop.NextBusinessDay(Ymd("2026-05-03"))), "2026-05-07");
  EXPECT_EQ(Shop.BusinessDaysBetween(Ymd("2026-05-11"), Ymd("2026-05-18")), 6);
  Shop.Open(Ymd("2026-05-13"));
  EXPECT_TRUE(Shop.IsBusinessDay(Ymd("2026-05-13")));  // one's own wins

  TBusinessCalendar Never;
  Never.SetClosedWeekdays({std::chrono::Sunday, std::chrono::Monday, std::chrono::Tuesday,
                           std::chrono::Wednesday, std::chrono::Thursday, std::chrono::Friday,
                           std::chrono::Saturday});
  EXPECT_EQ(Never.BusinessDaysBetween(Ymd("0001-01-01"), Ymd("10000-01-01")), 0);
  Never.Open(Ymd("9000-06-01"));
  EXPECT_EQ(Iso(Never.NextBusinessDay(Ymd("2026-01-01"))), "9000-06-01");
  EXPECT_EQ(Iso(Never.PreviousBusinessDay(Ymd("9999-12-31"))), "9000-06-01");
  ExpectError([&] { Never.AddBusinessDays(Ymd("2026-01-01"), 2); },
              "2026-01-01 moved by 2 business days leaves the years 1 to 9999");
  ExpectError([&] { Never.PreviousBusinessDay(Ymd("8000-01-01")); },
              "no business day on or before 8000-01-01 within the years 1 to 9999");
  ExpectError([&] { Never.SetClosedWeekdays({std::chrono::weekday{9}}); },
              "weekday 9 lies outside 0 (Sunday) to 6 (Saturday)");
}

TEST(BusinessCalendar, RangedClosuresAndTheLastWordForEachDay) {
  TBusinessCalendar Calendar;
  Calendar.Close(Ymd("2026-08-01"), Ymd("2026-08-21"));  // a summer break
  Calendar.Open(Ymd("2026-08-10"));                        // a day opened inside it
  Calendar.Close(Ymd("2026-08-15"), Ymd("2026-08-25"));  // overlapping the break
  Calendar.Open(Ymd("2026-08-24"), Ymd("2026-08-28"));   // overlapping that
  Calendar.Close(Ymd("2026-09-10"), Ymd("2026-09-10"));  // empty: nothing
  Calendar.Close(Ymd("2026-12-28"), Ymd("2027-01-05"));  // across the year
  Calendar.Open(Ymd("2027-01-02"));                        // a Saturday, opened
  const struct {
    const char* Date;
    bool Open;
  } Rows[] = {
      {"2026-07-31", true},  {"2026-08-03", false}, {"2026-08-10", true},
      {"2026-08-11", false}, {"2026-08-21", false}, {"2026-08-24", true},
      {"2026-08-25", true},  {"2026-08-28", true},  {"2026-08-29", false},
      {"2026-09-10", true},  {"2026-12-28", false}, {"2027-01-02", true},
      {"2027-01-04", false}, {"2027-01-05", true},
  };
  for (const auto& Row : Rows)
    EXPECT_EQ(Calendar.IsBusinessDay(Ymd(Row.Date)), Row.Open) << Row.Date;
  // Later calls after a question: a settled range cut by new ones.
  Calendar.Open(Ymd("2026-08-03"), Ymd("2026-08-05"));
  Calendar.Close(Ymd("2026-08-10"));
  EXPECT_TRUE(Calendar.IsBusinessDay(Ymd("2026-08-03")));
  EXPECT_FALSE(Calendar.IsBusinessDay(Ymd("2026-08-05")));
  EXPECT_FALSE(Calendar.IsBusinessDay(Ymd("2026-08-10")));
  // A range may end with the years, and no further.
  Calendar.Close(Ymd("9999-12-01"), Ymd("10000-01-01"));
  EXPECT_FALSE(Calendar.IsBusinessDay(Ymd("9999-12-31")));
  EXPECT_THROW(Calendar.Close(Ymd("9999-12-01"), Ymd("10000-01-02")), DateConversionError);
  EXPECT_THROW(Calendar.Open(Ymd("2026-02-30"), Ymd("2026-03-02")), DateConversionError);
}

// Guards the settling of calls in any order: random single and ranged
// calls, asked now and then, answer as a day-by-day record of the same
// calls does, day by day and counted.
TEST(BusinessCalendar, CallsInAnyOrderAnswerAsADayByDayRecord) {
  std::mt19937 Random(20260506);  // fixed: the same calls on every machine
  const TDaySerial First = ToDaySerial(year{2026} / 1 / 1);
  constexpr int kSpan = 400;
  TBusinessCalendar Calendar;
  Calendar.SetClosedWeekdays({std::chrono::Wednesday, std::chrono::Sunday});
  std::map<TDaySerial, bool> Record;
  for (int Call = 0; Call < 2000; ++Call) {
    const TDaySerial From = First + static_cast<TDaySerial>(Random() % kSpan);
    const TDaySerial To = From + static_cast<TDaySerial>(Random() % 3 == 0 ? Random() % 30 : 1);
    const bool Open = Random() % 2 == 0;
    if (Open)
      Calendar.Open(ToYmd(From), ToYmd(To));
    else
      Calendar.Close(ToYmd(From), ToYmd(To));
    for (TDaySerial D = From; D < To; ++D) Record[D] = Open;
    if (Call % 500 != 499) continue;
    TBusinessCalendar Plain;
    Plain.SetClosedWeekdays({std::chrono::Wednesday, std::chrono::Sunday});
    std::int64_t Walked = 0;
    for (TDaySerial D = First - 10; D < First + kSpan + 40; ++D) {
      const auto Own = Record.find(D);
      const bool Expected = Own != Record.end() ? Own->second : Plain.IsBusinessDay(ToYmd(D));
      ASSERT_EQ(Calendar.IsBusinessDay(ToYmd(D)), Expected) << Iso(ToYmd(D)) << " call " << Call;
      Walked += Expected;
    }
    ASSERT_EQ(Calendar.BusinessDaysBetween(ToYmd(First - 10), ToYmd(First + kSpan + 40)), Walked);
  }
}

// Every calendar's counts, long moves and adjustments agree with walking.
TEST(BusinessCalendar, CountsAndMovesOfEveryKindOfCalendarMatchWalking) {
  for (const auto& [Name, Calendar] : VariedCalendars()) {
    for (const char* Start : {"2026-01-01", "2026-08-12", "2026-12-28"}) {
      for (const int N : {1, 2, 5, 63, 65, 250, -1, -5, -65, -250}) {
        const year_month_day Day = Ymd(Start);
        EXPECT_EQ(Iso(Calendar.AddBusinessDays(Day, N)), Iso(WalkedMove(Calendar, Day, N)))
            << Name << " " << Start << " " << N;
      }
    }
    for (const auto& [From, To] : {std::pair{"2025-12-20", "2027-01-10"},
                                   std::pair{"2026-08-09", "2026-08-20"},
                                   std::pair{"2000-01-01", "2030-01-01"}}) {
      EXPECT_EQ(Calendar.BusinessDaysBetween(Ymd(From), Ymd(To)),
                WalkedCount(Calendar, Ymd(From), Ymd(To)))
          << Name << " " << From << " " << To;
    }
  }
}

TEST(BusinessCalendar, PreviousBusinessDayAndConventions) {
  const TBusinessCalendar Calendar;
  const struct {
    const char* Day;
    Convention How;
    const char* Result;
  } Rows[] = {
      {"2026-05-07", Convention::Preceding, "2026-05-07"},  // open: itself
      {"2026-05-06", Convention::Preceding, "2026-05-01"},  // back over Golden Week
      {"2026-05-02", Convention::Following, "2026-05-07"},
      {"2026-05-02", Convention::Unadjusted, "2026-05-02"},
      {"2027-01-01", Convention::Preceding, "2026-12-31"},  // across the year
      {"2027-01-01", Convention::ModifiedPreceding, "2027-01-04"},
      {"2026-12-31", Convention::ModifiedFollowing, "2026-12-31"},
      // The month's end: Following leaves May, so ModifiedFollowing precedes.
      {"2026-05-31", Convention::Following, "2026-06-01"},
      {"2026-05-31", Convention::ModifiedFollowing, "2026-05-29"},
      {"2026-05-30", Convention::ModifiedFollowing, "2026-05-29"},
      // The month's start: Preceding leaves August, so ModifiedPreceding follows.
      {"2026-08-01", Convention::Preceding, "2026-07-31"},
      {"2026-08-01", Convention::ModifiedPreceding, "2026-08-03"},
      {"2026-08-02", Convention::ModifiedPreceding, "2026-08-03"},
      // Payroll: the 25th, or the business day before it.
      {"2026-04-25", Convention::Preceding, "2026-04-24"},  // a Saturday
      {"2027-05-25", Convention::Preceding, "2027-05-25"},
  };
  for (const auto& Row : Rows) {
    EXPECT_EQ(Iso(Calendar.Adjust(Ymd(Row.Day), Row.How)), Row.Result)
        << Row.Day << " " << static_cast<int>(Row.How);
  }
  EXPECT_EQ(Iso(Calendar.PreviousBusinessDay(Ymd("2026-05-06"))), "2026-05-01");
  EXPECT_EQ(Iso(Calendar.PreviousBusinessDay(Ymd("2026-05-01"))), "2026-05-01");

  // Guards against a month matched without its year: past a closed year
  // Following lands in May again, which leaves the month all the same.
  TBusinessCalendar Sparse;
  Sparse.SetClosedWeekdays({std::chrono::Sunday, std::chrono::Monday, std::chrono::Tuesday,
                            std::chrono::Wednesday, std::chrono::Thursday, std::chrono::Friday,
                            std::chrono::Saturday});
  Sparse.Open(Ymd("2026-05-04"));
  Sparse.Open(Ymd("2027-05-20"));
  EXPECT_EQ(Iso(Sparse.Adjust(Ymd("2026-05-10"), Convention::ModifiedFollowing)), "2026-05-04");
  EXPECT_EQ(Iso(Sparse.Adjust(Ymd("2027-05-10"), Convention::ModifiedPreceding)), "2027-05-20");

  // The limits of the years: the modified conventions turn back there.
  TBusinessCalendar Ends;
  Ends.Close(Ymd("0001-01-01"));  // a Monday
  Ends.Close(Ymd("9999-12-31"));  // a Friday
  EXPECT_EQ(Iso(Ends.Adjust(Ymd("9999-12-31"), Convention::ModifiedFollowing)), "9999-12-30");
  EXPECT_EQ(Iso(Ends.Adjust(Ymd("0001-01-01"), Convention::ModifiedPreceding)), "0001-01-02");
  ExpectError([&] { Ends.PreviousBusinessDay(Ymd("0001-01-01")); },
              "no business day on or before 0001-01-01 within the years 1 to 9999");
  ExpectError([&] { Ends.Adjust(Ymd("9999-12-31"), Convention::Following); },
              "no business day on or after 9999-12-31 within the years 1 to 9999");
  EXPECT_THROW(Ends.Adjust(Ymd("2026-02-30"), Convention::Unadjusted), DateConversionError);
  EXPECT_THROW(Ends.PreviousBusinessDay(Ymd("2026-02-30")), DateConversionError);
}

// Guards against copies that share or lose days not yet settled.
TEST(BusinessCalendar, CopiesAndMovesKeepDaysNotYetAsked) {
  TBusinessCalendar Calendar;
  Calendar.Close(Ymd("2026-07-01"), Ymd("2026-07-04"));
  const TBusinessCalendar Copy = Calendar;
  Calendar.Open(Ymd("2026-07-02"));
  TBusinessCalendar Moved = std::move(Calendar);
  EXPECT_FALSE(Copy.IsBusinessDay(Ymd("2026-07-02")));
  EXPECT_TRUE(Moved.IsBusinessDay(Ymd("2026-07-02")));
  EXPECT_FALSE(Moved.IsBusinessDay(Ymd("2026-07-03")));
}

// Const calls from many threads at once, the first of them settling the
// calls made before: every thread gets the same answers.
TEST(BusinessCalendar, ConstCallsFromManyThreads) {
  TBusinessCalendar Calendar;
  for (int Day = 0; Day < 2000; Day += 3)
    Calendar.Close(ToYmd(ToDaySerial(year{2026} / 1 / 1) + Day));
  const year_month_day From = year{2026} / 1 / 1, To = year{2032} / 1 / 1;
  std::vector<std::int64_t> Counts(4);
  std::vector<std::thread> Threads;
  for (std::size_t I = 0; I < Counts.size(); ++I)
    Threads.emplace_back([&, I] { Counts[I] = Calendar.BusinessDaysBetween(From, To); });
  for (std::thread& Thread : Threads) Thread.join();
  for (const std::int64_t Count : Counts) EXPECT_EQ(Count, WalkedCount(Calendar, From, To));
}

}  // namespace
}  // namespace koyomi
