// What the almanac's test files share: the holiday tests' ISO dates
// (test::Ymd, test::Iso) and a lunisolar date as text.
#pragma once

#include <string>

#include "koyomi/almanac.h"
#include "test_dates.h"

namespace koyomi::test {

// "2033 閏11/1" for failure messages.
inline std::string Text(const TLunisolarDate& Date) {
  return std::to_string(Date.Year) + (Date.Leap ? " 閏" : " ") +
         std::to_string(Date.Month) + "/" + std::to_string(Date.Day);
}

}  // namespace koyomi::test
