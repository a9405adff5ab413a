#include <gtest/gtest.h>

#include <cmath>

#include "test_dates.h"

namespace koyomi {
namespace {

using test::Day;
using test::NamedDay;

void ExpectHoliday(std::initializer_list<NamedDay> Rows) {
  for (const NamedDay& Row : Rows) {
    std::u16string Name = u"stale";
    const bool Holiday = IsHoliday(Day(Row.Date), Name);
    EXPECT_EQ(ToUtf8(Name), Row.Name) << Row.Date;
    EXPECT_EQ(Holiday, *Row.Name != '\0') << Row.Date;
    EXPECT_EQ(ToUtf8(HolidayName(Day(Row.Date))), Row.Name) << Row.Date;
  }
}

TEST(SubstituteHolidays, MondayForm) {
  ExpectHoliday({
      {"1973-02-12", ""},  // before the substitute holiday existed
      {"1973-04-29", "天皇誕生日"},
      {"1973-04-30", "振替休日"},
      {"1987-05-04", "振替休日"},
      {"1992-05-04", "振替休日"},  // also between two holidays: this kind wins
      {"1998-05-04", "振替休日"},
      {"2019-05-06", "振替休日"},
      {"2020-02-23", "天皇誕生日"},
      {"2020-02-24", "振替休日"},
      {"2021-08-09", "振替休日"},  // after Mountain Day on a Sunday
      {"2021-08-10", ""},          // 9 August is no national holiday itself
  });
}

TEST(SubstituteHolidays, LaterInTheWeek) {
  ExpectHoliday({
      {"2007-05-06", ""},  // a Sunday before the rule
      {"2008-05-06", "振替休日"},  // the first day of the rule
      {"2009-05-06", "振替休日"},
      {"2015-05-06", "振替休日"},
      {"2020-05-06", "振替休日"},
      {"2014-05-06", "振替休日"},  // Sunday 4 May then Monday 5 May
      {"2026-05-06", "振替休日"},
      {"2026-05-07", ""},
  });
}

TEST(CitizensHolidays, BetweenTwoNationalHolidays) {
  ExpectHoliday({
      {"1988-05-04", "国民の休日"},  // the first day of the rule
      {"1991-05-04", "国民の休日"},  // a Saturday
      {"1996-05-04", "国民の休日"},
      {"2002-05-04", "国民の休日"},
      {"2006-05-04", "国民の休日"},
      {"1997-05-04", ""},  // a Sunday never is
      {"2003-05-04", ""},
      {"2019-04-30", "国民の休日"},
      {"2019-05-02", "国民の休日"},
      {"2009-09-22", "国民の休日"},
      {"2015-09-22", "国民の休日"},
      {"2026-09-22", "国民の休日"},
      {"2032-09-21", "国民の休日"},
      {"1985-05-04", ""},  // before the rule
  });
}

TEST(Holidays, NationalNameComesFirstAndNeighboursAreNotChained) {
  ExpectHoliday({
      {"2007-05-04", "みどりの日"},
      {"2019-05-01", "天皇の即位"},
      {"2019-05-07", ""},  // after a substitute holiday
      {"2019-04-29", "昭和の日"},
  });
}

// A serial with a time of day matches only the fixed days, its neighbours'
// too; guards the look-up of such serials, which takes its own path.
TEST(Holidays, TimeOfDayCountsOnlyFixedDaysAround) {
  for (const NamedDay& Row : std::initializer_list<NamedDay>{
           {"2019-05-06", "振替休日"},    // after Sunday 5 May, a fixed day
           {"2021-08-09", "振替休日"},    // after Sunday 8 August 2021
           {"2008-05-06", "振替休日"},
           {"2019-04-30", "国民の休日"},  // between 29 April and 1 May
           {"2009-09-22", ""},  // between a third Monday and an equinox
           {"2024-09-23", ""},  // after an equinox on a Sunday
       }) {
    std::u16string Name;
    IsHoliday(Day(Row.Date) + 0.5, Name);
    EXPECT_EQ(ToUtf8(Name), Row.Name) << Row.Date;
  }
}

TEST(Holidays, EdgesOfTheRange) {
  std::u16string Name = u"stale";
  EXPECT_FALSE(IsHoliday(kFirstDay, Name));
  EXPECT_TRUE(Name.empty());
  EXPECT_FALSE(IsHoliday(kFirstDay - 1000, Name));
  EXPECT_NO_THROW(IsHoliday(kLastDay, Name));  // asks about 1 January 10000
  EXPECT_THROW(IsHoliday(std::nan(""), Name), DateConversionError);
  EXPECT_THROW(IsHoliday(1e300, Name), DateConversionError);
}

TEST(Holidays, EnglishNames) {
  EXPECT_EQ(HolidayEnglishName(u"振替休日"), "Substitute holiday");
  EXPECT_EQ(HolidayEnglishName(u"国民の休日"), "Citizens' holiday");
  EXPECT_EQ(HolidayEnglishName(u"春分の日"), "Vernal Equinox Day");
  EXPECT_EQ(HolidayEnglishName(u"nothing"), "");
}

}  // namespace
}  // namespace koyomi
