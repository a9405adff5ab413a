// Sweeps over every day, month and year of 1 to 9999: the lunisolar dates
// step day by day through months of 29 or 30 days and convert back; every
// month begins on the Japan date of the new moon that MoonPhasesBetween
// reports (the months' dates come from a cheaper path, kept equal to it);
// every year's solar terms come in order of longitude, 24 a year until
// the calendar's drift moves 小寒 into December.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "almanac_test_support.h"

namespace koyomi {
namespace {

using namespace std::chrono;

constexpr std::array<TRokuyo, 6> kRokuyoOfRemainder = {
    TRokuyo::Taian,    TRokuyo::Shakko, TRokuyo::Sensho,
    TRokuyo::Tomobiki, TRokuyo::Senbu,  TRokuyo::Butsumetsu};

TEST(Sweep, EveryDayStepsThroughMonthsOf29Or30DaysAndConvertsBack) {
  TLunisolarDate Previous = LunisolarDate(1y / January / 1);
  ASSERT_EQ(Previous.Year, 0);
  int Failures = 0;
  for (sys_days Day = sys_days{1y / January / 2}; Day <= sys_days{9999y / December / 31} &&
                                                  Failures < 10;
       Day += days{1}) {
    const year_month_day Date{Day};
    const TLunisolarDate L = LunisolarDate(Date);
    bool Steps;
    if (L.Day > 1) {
      Steps = L.Year == Previous.Year && L.Month == Previous.Month &&
              L.Leap == Previous.Leap && L.Day == Previous.Day + 1;
    } else {
      const bool NextNumber = !L.Leap && L.Month == Previous.Month % 12 + 1;
      const bool LeapRepeat = L.Leap && !Previous.Leap && L.Month == Previous.Month;
      Steps = (Previous.Day == 29 || Previous.Day == 30) && (NextNumber || LeapRepeat) &&
              L.Year == Previous.Year + (L.Month == 1 && !L.Leap ? 1 : 0);
    }
    const bool Back = FromLunisolar(L) == Date;
    const bool RokuyoHolds = Rokuyo(Date) == kRokuyoOfRemainder[(L.Month + L.Day) % 6];
    if (!Steps || !Back || !RokuyoHolds) {
      ++Failures;
      ADD_FAILURE() << test::Iso(Date) << ": " << test::Text(L) << " after "
                    << test::Text(Previous) << (Back ? "" : ", no round trip")
                    << (RokuyoHolds ? "" : ", 六曜");
    }
    Previous = L;
  }
}

TEST(Sweep, EveryMonthBeginsOnTheDayOfANewMoon) {
  const std::vector<TMoonPhaseEvent> Phases =
      MoonPhasesBetween(1y / January / 1, 10000y / January / 1);
  std::vector<sys_days> NewMoons;
  for (const TMoonPhaseEvent& Phase : Phases) {
    if (Phase.Phase == TMoonPhase::New) NewMoons.push_back(sys_days{Phase.Date});
    // Its date is the Japan date of its instant.
    ASSERT_EQ(sys_days{Phase.Date},
              floor<days>(Phase.Instant + hours{9}))
        << test::Iso(Phase.Date);
  }
  ASSERT_GT(NewMoons.size(), 123000u);
  std::size_t At = 0;
  for (sys_days Day = sys_days{1y / January / 1}; Day <= sys_days{9999y / December / 31};
       Day += days{1}) {
    const bool Begins = LunisolarDate(year_month_day{Day}).Day == 1;
    const bool NewMoon = At < NewMoons.size() && NewMoons[At] == Day;
    if (NewMoon) ++At;
    ASSERT_EQ(Begins, NewMoon) << test::Iso(year_month_day{Day});
  }
}

TEST(Sweep, EveryYearHasItsSolarTermsInOrderOfLongitude) {
  int FirstUnusual = 0;
  TSolarTerm Last = SolarTermsInYear(1y).front();
  Last.Longitude = 270;  // the 冬至 before, for the first step
  for (int Y = kFirstYear; Y <= kLastYear; ++Y) {
    const std::vector<TSolarTerm> Terms = SolarTermsInYear(year{Y});
    if (Terms.size() != 24 && FirstUnusual == 0) FirstUnusual = Y;
    ASSERT_GE(Terms.size(), 23u) << Y;
    ASSERT_LE(Terms.size(), 25u) << Y;
    // In time order, 15° apart, across the ends of the years too; the day
    // look-up, which takes its dates from a cheaper path, names the same days.
    for (const TSolarTerm& Term : Terms) {
      ASSERT_EQ(AlmanacDay(Term.Date).SolarTerm, Term.Name) << test::Iso(Term.Date);
      ASSERT_EQ(Term.Date, year_month_day{floor<days>(Term.Instant + hours{9})});
      ASSERT_EQ(Term.Date.year(), year{Y});
      if (Y > 1 || &Term != &Terms.front()) {
        ASSERT_GT(Term.Instant, Last.Instant) << Y;
      }
      ASSERT_EQ(Term.Longitude, (Last.Longitude + 15) % 360) << Y;
      Last = Term;
    }
  }
  // The 雑節 at the Sun's longitudes fall on the days of their instants.
  for (int Y = kFirstYear; Y <= kLastYear; ++Y) {
    std::vector<year_month_day> AtSun;
    for (const TSeasonalDay& Day : SeasonalDaysInYear(year{Y}))
      if (Day.Name == "入梅" || Day.Name == "半夏生" || Day.Name == "土用の入り")
        AtSun.push_back(Day.Date);
    std::vector<year_month_day> Instants;
    for (const int Longitude : {297, 27, 80, 100, 117, 207})
      Instants.push_back(year_month_day{floor<days>(SunLongitudeInstant(year{Y}, Longitude) + hours{9})});
    std::sort(Instants.begin(), Instants.end());
    ASSERT_EQ(AtSun, Instants) << Y;
  }
  // The Gregorian calendar gains about 3 days on the seasons in 10,000
  // years, and ΔT reaches 2.5 days by 9999: from 9236 on, 小寒 (285°) may
  // fall on 31 December, giving a year 25 terms and the next 23.
  EXPECT_EQ(FirstUnusual, 9236);
}

}  // namespace
}  // namespace koyomi
