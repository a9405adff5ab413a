// KOYOMI_TODAY's reading: the day as the window counts it, or the calendar
// core's one-line error (its table of dates is in tests/calendar).
#include "today_setting.h"

#include <gtest/gtest.h>

#include "pixels.h"

namespace {

using koyomi::testing::Day;

TEST(TodaySetting, GivesTheDaySerialOrOnePrintableLine) {
  struct Row {
    const char* Text;
    koyomi::TDaySerial Want;  // 0: rejected, with Error
    const char* Error;
  } const Rows[] = {
      {"2021-03-10", Day(2021, 3, 10), ""},
      {"0001-01-01", Day(1, 1, 1), ""},
      {"9999-12-31", Day(9999, 12, 31), ""},
      {"2021-02-29", 0, "date '2021-02-29' does not exist; 2021-02 has days 01..28"},
      // Guards against the setting's bytes reaching the terminal raw, where an
      // escape sequence would be obeyed: a control byte comes out as \xNN.
      {"2021-03-1\x1B[2J", 0, "malformed date '2021-03-1\\x1B[2J'; give YYYY-MM-DD"},
  };
  for (const Row& R : Rows) {
    std::string Error;
    const auto Got = ParseTodaySetting(R.Text, Error);
    EXPECT_EQ(Error, R.Error) << R.Text;
    if (R.Want == 0) {
      EXPECT_FALSE(Got) << R.Text;
    } else {
      EXPECT_EQ(Got, R.Want) << R.Text;
    }
  }
}

}  // namespace
