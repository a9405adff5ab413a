#include <gtest/gtest.h>

#include "test_dates.h"

namespace koyomi {
namespace {

// Properties only a sweep over every day of the years 1 to 9999 can show.
TEST(HolidaySweep, EveryDayOfYears1To9999) {
  constexpr std::uint16_t kSunday = 1;
  std::u16string Name, National;
  for (TDate D = kFirstSerial; D <= kLastSerial; ++D) {
    const bool Holiday = IsHoliday(D, Name);
    ASSERT_EQ(Holiday, !Name.empty());
    if (!Holiday) continue;
    ASSERT_FALSE(HolidayEnglishName(Name).empty()) << test::Iso(D);
    ASSERT_GE(D, test::Day("1948-01-01"));
    if (IsNationalHoliday(D, National)) {
      ASSERT_EQ(Name, National) << test::Iso(D);
    } else if (Name == kCitizensHolidayName) {
      ASSERT_NE(DayOfWeek(D), kSunday) << test::Iso(D);
      ASSERT_TRUE(IsNationalHoliday(D - 1, National) &&
                  IsNationalHoliday(D + 1, National))
          << test::Iso(D);
    } else {
      // A substitute holiday follows an unbroken run of national holidays
      // back to a Sunday.
      ASSERT_EQ(Name, kSubstituteHolidayName) << test::Iso(D);
      TDate Back = D - 1;
      while (DayOfWeek(Back) != kSunday) {
        ASSERT_TRUE(IsNationalHoliday(Back, National)) << test::Iso(D);
        --Back;
      }
      ASSERT_TRUE(IsNationalHoliday(Back, National)) << test::Iso(D);
    }
  }
}

}  // namespace
}  // namespace koyomi
