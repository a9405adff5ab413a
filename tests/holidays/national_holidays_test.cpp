/*
 * Runs IsNationalHoliday over tables of dates and checks both things it gives back, the bool and
 * the name written to its second argument. ExpectNational turns each ISO date into a whole serial
 * through Day, so the tables meet the rules at midnight. The tests with raw serials cover what a
 * table cannot hold: a time of day, days outside the years 1 to 9999, infinities and NaN. An empty
 * name stands for no holiday throughout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "test_dates.h"

namespace koyomi {
namespace {

using test::Day;
using test::NamedDay;

void ExpectNational(std::initializer_list<NamedDay> Rows) {
  for (const NamedDay& Row : Rows) {
    // Starts non-empty so that a call which returns false without clearing the name fails the
    // comparison with "".
    std::u16string Name = u"stale";
    const bool Holiday = IsNationalHoliday(Day(Row.Date), Name);
    EXPECT_EQ(ToUtf8(Name), Row.Name) << Row.Date;
    EXPECT_EQ(Holiday, *Row.Name != '\0') << Row.Date;
  }
}

// Expected values: the holiday law and its amendments, year by year; both
// sides of every change are listed.
TEST(NationalHolidays, FixedDays) {
  // A date can keep its holiday and change its name: 29 April has one name in 1988, a second from
  // 1989 to 2006 and a third in 2007, when 4 May takes over the second.
  ExpectNational({
      // Date        Name
      {"1947-01-01", ""},
      {"1948-01-01", "元日"},
      {"1999-01-15", "成人の日"},
      {"1966-02-11", ""},
      {"1967-02-11", "建国記念の日"},
      {"2019-02-23", ""},
      {"2020-02-23", "天皇誕生日"},
      {"1988-04-29", "天皇誕生日"},
      {"1989-04-29", "みどりの日"},
      {"2006-04-29", "みどりの日"},
      {"2007-04-29", "昭和の日"},
      {"1948-05-03", "憲法記念日"},
      {"2006-05-04", ""},
      {"2007-05-04", "みどりの日"},
      {"1948-05-05", "こどもの日"},
      {"1995-07-20", ""},
      {"1996-07-20", "海の日"},
      {"2002-07-20", "海の日"},
      {"2015-08-11", ""},
      {"2016-08-11", "山の日"},
      {"1965-09-15", ""},
      {"1966-09-15", "敬老の日"},
      {"2002-09-15", "敬老の日"},
      {"1965-10-10", ""},
      {"1966-10-10", "体育の日"},
      {"1999-10-10", "体育の日"},
      {"1948-11-03", "文化の日"},
      {"1948-11-23", "勤労感謝の日"},
      {"2018-12-23", "天皇誕生日"},
      {"2019-12-23", ""},
  });
}

TEST(NationalHolidays, MondayHolidays) {
  // A second Monday falls on the 8th to 14th, a third on the 15th to 21st. 1 January 2000 is a
  // Saturday, so its Mondays are the 3rd and the 10th.
  ExpectNational({
      {"2000-01-15", ""},  // a Saturday; the day moved to the second Monday
      {"2000-01-10", "成人の日"},
      {"2003-07-21", "海の日"},
      {"2003-09-15", "敬老の日"},  // also that year's third Monday
      {"2004-09-15", ""},
      {"2004-09-20", "敬老の日"},
      {"2000-10-09", "体育の日"},
      {"2000-10-10", ""},
      {"2019-10-14", "体育の日"},
      {"2022-10-10", "スポーツの日"},
  });
}

TEST(NationalHolidays, Equinoxes) {
  ExpectNational({
      {"1948-03-21", ""},  // the vernal equinox day begins in 1949
      {"1949-03-21", "春分の日"},
      {"2021-03-20", "春分の日"},
      {"1948-09-23", "秋分の日"},
      {"1979-09-23", ""},
      {"1979-09-24", "秋分の日"},
  });
}

TEST(NationalHolidays, OneOffDaysOnlyInTheirYear) {
  // Each day is paired with the same month and day one year away, so a rule that ignored its year
  // would fail.
  ExpectNational({
      {"1959-04-10", "皇太子明仁親王の結婚の儀"},
      {"1960-04-10", ""},
      {"1989-02-24", "昭和天皇の大喪の礼"},
      {"1990-02-24", ""},
      {"1990-11-12", "即位礼正殿の儀"},
      {"1991-11-12", ""},
      {"1993-06-09", "皇太子徳仁親王の結婚の儀"},
      {"1994-06-09", ""},
      {"2019-05-01", "天皇の即位"},
      {"2020-05-01", ""},
      {"2019-10-22", "即位礼正殿の儀"},
      {"2018-10-22", ""},
  });
}

TEST(NationalHolidays, MovesOf2020And2021) {
  // The usual day must be empty as well as the moved one named; the 2022 rows show the ordinary
  // rules back in force.
  ExpectNational({
      {"2020-07-20", ""},  // its third Monday
      {"2020-07-23", "海の日"},
      {"2020-07-24", "スポーツの日"},
      {"2020-08-10", "山の日"},
      {"2020-08-11", ""},
      {"2020-10-12", ""},  // its second Monday
      {"2021-07-19", ""},
      {"2021-07-22", "海の日"},
      {"2021-07-23", "スポーツの日"},
      {"2021-08-08", "山の日"},
      {"2021-08-11", ""},
      {"2021-10-11", ""},
      {"2022-07-18", "海の日"},
      {"2022-08-11", "山の日"},
  });
}

TEST(NationalHolidays, EarlierRuleNamesADayTwoRulesHold) {
  // The first year whose third Monday of September is the autumnal equinox.
  ExpectNational({{"3676-09-21", "敬老の日"}});
  // Proves that the equinox rule holds on this day too; without it the row above would show
  // nothing about precedence.
  EXPECT_EQ(AutumnalEquinoxDay(3676), Day("3676-09-21"));
}

TEST(NationalHolidays, TimeOfDayMatchesFixedDaysOnly) {
  std::u16string Name;
  EXPECT_TRUE(IsNationalHoliday(Day("2021-01-01") + 0.5, Name));
  EXPECT_EQ(ToUtf8(Name), "元日");
  // Noon of a day found by computation is no match, while noon of 1 January above is.
  EXPECT_FALSE(IsNationalHoliday(Day("2021-01-11") + 0.5, Name));  // 2nd Monday
  EXPECT_FALSE(IsNationalHoliday(Day("2021-03-20") + 0.25, Name));  // equinox
  // The first call left 元日 here, so this holds only if a false answer clears the name.
  EXPECT_TRUE(Name.empty());
}

TEST(NationalHolidays, OutsideYears1To9999) {
  std::u16string Name = u"stale";
  EXPECT_FALSE(IsNationalHoliday(kFirstDay - 1, Name));
  EXPECT_TRUE(Name.empty());
  // Far below the range the answer is a plain false, whereas the equally large positive value
  // further down raises.
  EXPECT_FALSE(IsNationalHoliday(-1e300, Name));
  EXPECT_NO_THROW(IsNationalHoliday(kLastDay, Name));
  // Fixed days still answer after 9999; a computed date cannot be encoded.
  EXPECT_TRUE(IsNationalHoliday(kLastDay + 1, Name));
  EXPECT_EQ(ToUtf8(Name), "元日");
  // 2 January 10000 matches no fixed day, so the search goes on to the computed dates and raises;
  // 1 January was answered before that.
  EXPECT_THROW(IsNationalHoliday(kLastDay + 2, Name), DateConversionError);
  const double Inf = std::numeric_limits<double>::infinity();
  for (double Bad : {std::nan(""), Inf, -Inf, 1e300})
    EXPECT_THROW(IsNationalHoliday(Bad, Name), DateConversionError) << Bad;
}

TEST(NationalHolidays, EnglishNames) {
  EXPECT_EQ(NationalHolidayEnglishName(u"元日"), "New Year's Day");
  EXPECT_EQ(NationalHolidayEnglishName(u"即位礼正殿の儀"), "Enthronement Ceremony");
  // The substitute holiday is not a national one, so this look-up gives "" for it, as for an
  // unknown name.
  EXPECT_EQ(NationalHolidayEnglishName(u"振替休日"), "");
  EXPECT_EQ(NationalHolidayEnglishName(u""), "");
}

}  // namespace
}  // namespace koyomi
