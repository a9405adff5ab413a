// What --check says of a day.
#pragma once

#include <chrono>
#include <string>

#include "calendar/names.h"

namespace koyomi::cal {

struct TDayReport {
  bool Holiday;      // the exit status tells it
  std::string Text;  // lines, each ended by '\n'
};

// The holiday's name first when Date is one (the one line --check printed
// before it told the almanac too), then the day's solar term and 雑節 when
// it has them, its lunisolar date, its 六曜 and its era year (from 1873):
// "振替休日\n旧3月20日\n仏滅\n令和8年\n". Date must be valid.
TDayReport ReportDay(std::chrono::year_month_day Date, TLanguage Lang);

}  // namespace koyomi::cal
