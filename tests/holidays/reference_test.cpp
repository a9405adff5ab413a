#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "test_dates.h"

namespace koyomi {
namespace {

// Every day of 1970 to 2050 against an independently kept list of Japan's
// public holidays (data/README.md). Names follow other conventions there, so
// only the dates are compared.
TEST(Reference, HolidaysOf1970To2050MatchTheIndependentList) {
  std::ifstream Csv(KOYOMI_REFERENCE_CSV);
  ASSERT_TRUE(Csv) << KOYOMI_REFERENCE_CSV;
  std::set<std::string> Listed;
  std::string Line;
  std::getline(Csv, Line);  // header
  while (std::getline(Csv, Line))
    if (Line.size() >= 10) Listed.insert(Line.substr(0, 10));
  ASSERT_EQ(Listed.size(), 1329u);

  std::u16string Name;
  for (TDate D = test::Day("1970-01-01"); D <= test::Day("2050-12-31"); ++D) {
    const std::string Iso = test::Iso(D);
    EXPECT_EQ(IsHoliday(D, Name), Listed.count(Iso) == 1) << Iso;
  }
}

}  // namespace
}  // namespace koyomi
