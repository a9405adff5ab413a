// KOYOMI_TODAY's parser: the form koyomi-cal takes, and one line on error.
#include "today_setting.h"

#include <gtest/gtest.h>

#include "pixels.h"

namespace {

using koyomi::testing::Day;

TEST(TodaySetting, TakesExactlyTheDaysThatExist) {
  struct Row {
    const char* Text;
    koyomi::TDaySerial Want;  // 0: rejected
  } const Rows[] = {
      {"2021-03-10", Day(2021, 3, 10)},
      {"0001-01-01", Day(1, 1, 1)},
      {"9999-12-31", Day(9999, 12, 31)},
      {"2024-02-29", Day(2024, 2, 29)},
      {"2021-02-29", 0},  // not a leap year
      {"2021-04-31", 0},
      {"2021-13-01", 0},
      {"0000-12-31", 0},
      {"2021-3-10", 0},
      {"2021/03/10", 0},
      {"2021-03-1x", 0},
      {" 2021-03-10", 0},
      {"2021-03-10 ", 0},
      {"+021-03-10", 0},
      {"", 0},
  };
  for (const Row& R : Rows) {
    std::string Error;
    const auto Got = ParseTodaySetting(R.Text, Error);
    if (R.Want == 0) {
      EXPECT_FALSE(Got) << R.Text;
      EXPECT_NE(Error.find(R.Text), std::string::npos) << Error;
      EXPECT_EQ(Error.find('\n'), std::string::npos) << Error;
    } else {
      EXPECT_EQ(Got, R.Want) << R.Text;
    }
  }
}

}  // namespace
