// The almanac's calls on tables of cases: leap months, the 2033 months, the
// ends of the range, the era changes, bad input, the names, the day look-up.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "almanac_test_support.h"

namespace koyomi {
namespace {

using namespace std::chrono;
using test::Ymd;

// Leap months as the published almanacs number them: the first day of each.
TEST(Lunisolar, LeapMonths) {
  const struct {
    const char* Start;
    TLunisolarDate Date;
  } Rows[] = {
      {"2006-08-24", {2006, 7, true, 1}}, {"2009-06-23", {2009, 5, true, 1}},
      {"2012-04-21", {2012, 3, true, 1}}, {"2014-10-24", {2014, 9, true, 1}},
      {"2017-06-24", {2017, 5, true, 1}}, {"2020-05-23", {2020, 4, true, 1}},
      {"2023-03-22", {2023, 2, true, 1}}, {"2025-07-25", {2025, 6, true, 1}},
  };
  for (const auto& Row : Rows) {
    EXPECT_EQ(LunisolarDate(Ymd(Row.Start)), Row.Date) << Row.Start;
    EXPECT_EQ(FromLunisolar(Row.Date), Ymd(Row.Start)) << Row.Start;
    // The month before has the same number, not leap.
    const TLunisolarDate Before = LunisolarDate(year_month_day{sys_days{Ymd(Row.Start)} - days{1}});
    EXPECT_EQ(Before.Month, Row.Date.Month) << Row.Start;
    EXPECT_FALSE(Before.Leap) << Row.Start;
  }
}

// The 2033 problem, resolved as the calendar makers' association
// recommended in 2015: 閏11月. The months from 7 to 2 of 2034.
TEST(Lunisolar, TheMonthsOf2033) {
  const struct {
    const char* Start;
    int Year;
    unsigned Month;
    bool Leap;
  } Rows[] = {
      {"2033-07-26", 2033, 7, false}, {"2033-08-25", 2033, 8, false},
      {"2033-09-23", 2033, 9, false}, {"2033-10-23", 2033, 10, false},
      {"2033-11-22", 2033, 11, false}, {"2033-12-22", 2033, 11, true},
      {"2034-01-20", 2033, 12, false}, {"2034-02-19", 2034, 1, false},
      {"2034-03-20", 2034, 2, false},
  };
  for (const auto& Row : Rows)
    EXPECT_EQ(LunisolarDate(Ymd(Row.Start)), (TLunisolarDate{Row.Year, Row.Month, Row.Leap, 1}))
        << Row.Start;
  // 秋分 2033 (09-23) falls in the 9th month: the rule this choice breaks.
  EXPECT_EQ(LunisolarDate(2033y / 9 / 23).Month, 9u);
}

TEST(Lunisolar, EndsOfTheRange) {
  // 1 January of the year 1 lies in the lunisolar year 0; 31 December 9999
  // in 9999's 12th month.
  const TLunisolarDate First = LunisolarDate(1y / January / 1);
  EXPECT_EQ(First.Year, 0);
  EXPECT_EQ(FromLunisolar(First), 1y / January / 1);
  const TLunisolarDate Last = LunisolarDate(9999y / December / 31);
  EXPECT_EQ(Last.Year, 9999);
  EXPECT_EQ(FromLunisolar(Last), 9999y / December / 31);
  // The days just outside the range have no Gregorian date here.
  EXPECT_THROW(FromLunisolar({First.Year, First.Month, First.Leap, First.Day - 1}),
               DateConversionError);
  EXPECT_THROW(FromLunisolar({Last.Year, Last.Month, Last.Leap, Last.Day + 1}),
               DateConversionError);
  // Years' ends: 1873-01-01 was 明治5年12月3日; 旧正月 2026 is 17 February.
  EXPECT_EQ(LunisolarDate(1873y / January / 1), (TLunisolarDate{1872, 12, false, 3}));
  EXPECT_EQ(LunisolarDate(2026y / February / 16), (TLunisolarDate{2025, 12, false, 29}));
  EXPECT_EQ(LunisolarDate(2026y / February / 17), (TLunisolarDate{2026, 1, false, 1}));
}

TEST(Lunisolar, NoSuchDayRaises) {
  const TLunisolarDate Rows[] = {
      {2026, 13, false, 1}, {2026, 0, false, 1},   {2026, 1, false, 0},
      {2026, 1, false, 31}, {2026, 2, true, 1},    // 2026 has no leap month
      {2014, 1, false, 30},                        // 旧1月 2014 has 29 days
      {-1, 1, false, 1},    {10000, 1, false, 1},
  };
  for (const TLunisolarDate& Row : Rows)
    EXPECT_THROW(FromLunisolar(Row), DateConversionError) << test::Text(Row);
}

TEST(Almanac, BadDatesAndYearsRaise) {
  EXPECT_THROW(LunisolarDate(2026y / February / 30), DateConversionError);
  EXPECT_THROW(Rokuyo(0y / December / 31), DateConversionError);
  EXPECT_THROW(AlmanacDay(10000y / January / 1), DateConversionError);
  EXPECT_THROW(EraYearOf(2026y / 13 / 1), DateConversionError);
  EXPECT_THROW(SolarTermsInYear(0y), DateConversionError);
  EXPECT_THROW(SeasonalDaysInYear(10000y), DateConversionError);
  EXPECT_THROW(SunLongitudeInstant(10000y, 0), DateConversionError);
  EXPECT_THROW(SunLongitudeInstant(2026y, 360), std::invalid_argument);
  EXPECT_THROW(SunLongitudeInstant(2026y, -1), std::invalid_argument);
  EXPECT_THROW(MoonPhasesBetween(2026y / February / 30, 2027y / 1 / 1), DateConversionError);
  EXPECT_THROW(MoonPhasesBetween(2026y / 1 / 1, 10000y / 1 / 2), DateConversionError);
  // The day after the last ends a range; an empty range is no error.
  EXPECT_FALSE(MoonPhasesBetween(9999y / December / 1, 10000y / January / 1).empty());
  EXPECT_TRUE(MoonPhasesBetween(2027y / 1 / 1, 2026y / 1 / 1).empty());
}

// Both sides of each era's start, by the law's dates.
TEST(Era, BothSidesOfEachChange) {
  const struct {
    const char* Date;
    const char* Era;  // nullptr: none
    int Year;
  } Rows[] = {
      {"0001-01-01", nullptr, 0}, {"1872-12-31", nullptr, 0},
      {"1873-01-01", "明治", 6},  {"1912-07-29", "明治", 45},
      {"1912-07-30", "大正", 1},  {"1926-12-24", "大正", 15},
      {"1926-12-25", "昭和", 1},  {"1989-01-07", "昭和", 64},
      {"1989-01-08", "平成", 1},  {"2019-04-30", "平成", 31},
      {"2019-05-01", "令和", 1},  {"2026-05-06", "令和", 8},
      {"9999-12-31", "令和", 7981},
  };
  for (const auto& Row : Rows) {
    const std::optional<TEraYear> Era = EraYearOf(Ymd(Row.Date));
    if (Row.Era == nullptr) {
      EXPECT_FALSE(Era) << Row.Date;
      continue;
    }
    ASSERT_TRUE(Era) << Row.Date;
    EXPECT_EQ(Era->Era, Row.Era) << Row.Date;
    EXPECT_EQ(Era->Year, Row.Year) << Row.Date;
  }
  EXPECT_EQ(EraEnglishName("令和"), "Reiwa");
  EXPECT_EQ(EraEnglishName("明治"), "Meiji");
  EXPECT_EQ(EraEnglishName("慶応"), "");
}

TEST(Names, RokuyoPhasesAndTheirEnglish) {
  const struct {
    TRokuyo Value;
    const char* Name;
    const char* English;
  } Rows[] = {
      {TRokuyo::Sensho, "先勝", "Sensho"},     {TRokuyo::Tomobiki, "友引", "Tomobiki"},
      {TRokuyo::Senbu, "先負", "Senbu"},       {TRokuyo::Butsumetsu, "仏滅", "Butsumetsu"},
      {TRokuyo::Taian, "大安", "Taian"},       {TRokuyo::Shakko, "赤口", "Shakko"},
  };
  for (const auto& Row : Rows) {
    EXPECT_EQ(RokuyoName(Row.Value), Row.Name);
    EXPECT_EQ(RokuyoEnglishName(Row.Value), Row.English);
    EXPECT_EQ(AlmanacEnglishName(Row.Name), Row.English);
  }
  EXPECT_EQ(MoonPhaseName(TMoonPhase::Full), "望");
  EXPECT_EQ(MoonPhaseEnglishName(TMoonPhase::FirstQuarter), "First Quarter");
  EXPECT_EQ(AlmanacEnglishName("春分"), "Vernal Equinox");
  EXPECT_EQ(AlmanacEnglishName("二百十日"), "Two Hundred Tenth Day");
  EXPECT_EQ(AlmanacEnglishName("振替休日"), "");
}

// 雑節 by their definitions from the solar terms, 1873 to 2100.
TEST(SeasonalDays, FollowTheirDefinitions) {
  for (int Y = 1873; Y <= 2100; ++Y) {
    sys_days Spring{}, Vernal{}, Autumnal{};
    for (const TSolarTerm& Term : SolarTermsInYear(year{Y})) {
      if (Term.Longitude == 315) Spring = sys_days{Term.Date};
      if (Term.Longitude == 0) Vernal = sys_days{Term.Date};
      if (Term.Longitude == 180) Autumnal = sys_days{Term.Date};
    }
    const std::vector<TSeasonalDay> Days = SeasonalDaysInYear(year{Y});
    ASSERT_EQ(Days.size(), 14u);
    std::vector<sys_days> Named;
    for (const char* Name : {"節分", "八十八夜", "二百十日", "二百二十日"})
      for (const TSeasonalDay& Day : Days)
        if (Day.Name == Name) Named.push_back(sys_days{Day.Date});
    EXPECT_EQ(Named, (std::vector<sys_days>{Spring - days{1}, Spring + days{87},
                                            Spring + days{209}, Spring + days{219}}))
        << Y;
    std::vector<sys_days> Higan;
    for (const TSeasonalDay& Day : Days)
      if (Day.Name == "彼岸入り" || Day.Name == "彼岸明け") Higan.push_back(sys_days{Day.Date});
    EXPECT_EQ(Higan, (std::vector<sys_days>{Vernal - days{3}, Vernal + days{3},
                                            Autumnal - days{3}, Autumnal + days{3}}))
        << Y;
    for (std::size_t I = 1; I < Days.size(); ++I)
      EXPECT_LT(sys_days{Days[I - 1].Date}, sys_days{Days[I].Date}) << Y;
  }
}

// Guards against the kept months being built or published unsafely when
// many threads ask about the same years at once: every thread gets the same
// answers, which convert back.
TEST(Threads, ManyAskingAtOnceAgree) {
  const sys_days First{3000y / January / 1}, End{3040y / January / 1};
  std::vector<std::vector<TLunisolarDate>> Answers(4);
  std::vector<std::thread> Threads;
  for (std::vector<TLunisolarDate>& Answer : Answers)
    Threads.emplace_back([&Answer, First, End] {
      for (sys_days Day = First; Day < End; Day += days{1})
        Answer.push_back(LunisolarDate(year_month_day{Day}));
    });
  for (std::thread& Thread : Threads) Thread.join();
  for (const std::vector<TLunisolarDate>& Answer : Answers) EXPECT_EQ(Answer, Answers[0]);
  for (sys_days Day = First; Day < End; Day += days{1})
    ASSERT_EQ(FromLunisolar(Answers[0][static_cast<std::size_t>((Day - First).count())]),
              year_month_day{Day});
}

// What a calendar's tooltip shows: "2026年3月20日 春分の日 · 春分 · 旧2月2日 · 先負".
TEST(Day, WhatACellShows) {
  const TAlmanacDay Equinox = AlmanacDay(2026y / March / 20);
  EXPECT_EQ(Equinox.Lunisolar, (TLunisolarDate{2026, 2, false, 2}));
  EXPECT_EQ(Equinox.Rokuyo, TRokuyo::Senbu);
  EXPECT_EQ(Equinox.SolarTerm, "春分");
  EXPECT_EQ(Equinox.SeasonalDay, "");
  ASSERT_TRUE(Equinox.Era);
  EXPECT_EQ(Equinox.Era->Era, "令和");
  EXPECT_EQ(Equinox.Era->Year, 8);

  const TAlmanacDay Setsubun = AlmanacDay(2026y / February / 3);
  EXPECT_EQ(Setsubun.SeasonalDay, "節分");
  EXPECT_EQ(Setsubun.SolarTerm, "");
  EXPECT_FALSE(AlmanacDay(1872y / December / 31).Era);
}

}  // namespace
}  // namespace koyomi
