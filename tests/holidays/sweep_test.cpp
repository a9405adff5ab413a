#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "test_dates.h"

namespace koyomi {
namespace {

// Properties only a sweep over every day of the years 1 to 9999 can show.
TEST(HolidaySweep, EveryDayOfYears1To9999) {
  std::u16string Name, National;
  for (TDate D = kFirstDay; D <= kLastDay; ++D) {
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

// The year lists are computed from the rules, not by asking each day: they
// must name exactly the days the day-by-day answers name, with the same
// names, every day of the years 1 to 9999, through both ways of asking. The
// national days are also checked against IsNationalHoliday's own walk of the
// table.
TEST(HolidaySweep, YearListsEqualTheDayByDayAnswers) {
  std::u16string National;
  for (int Y = kFirstYear; Y <= kLastYear; ++Y) {
    const std::vector<THoliday> List = HolidaysInYear(std::chrono::year{Y});
    auto Next = List.begin();
    const TDate Last = ToDaySerial(std::chrono::year{Y} / 12 / 31);
    for (TDate D = ToDaySerial(std::chrono::year{Y} / 1 / 1); D <= Last; ++D) {
      const std::chrono::year_month_day Date = ToYmd(static_cast<TDaySerial>(D));
      const std::u16string_view Name = HolidayName(D);
      ASSERT_EQ(HolidayName(Date), Name) << test::Iso(D);
      if (Name.empty()) {
        ASSERT_TRUE(Next == List.end() || Next->Date != Date) << test::Iso(D);
        continue;
      }
      ASSERT_TRUE(Next != List.end() && Next->Date == Date)
          << test::Iso(D) << " missing from the list";
      ASSERT_EQ(Next->Name, Name) << test::Iso(D);
      ASSERT_EQ(Next->Kind == THolidayKind::National,
                IsNationalHoliday(D, National))
          << test::Iso(D);
      ASSERT_EQ(Next->Kind == THolidayKind::Substitute,
                Name == kSubstituteHolidayName)
          << test::Iso(D);
      ASSERT_EQ(Next->NameUtf8, ToUtf8(Name)) << test::Iso(D);
      ASSERT_EQ(Next->EnglishName, HolidayEnglishName(Name)) << test::Iso(D);
      ++Next;
    }
    ASSERT_TRUE(Next == List.end()) << "a holiday outside " << Y;
  }
}

}  // namespace
}  // namespace koyomi
