// What the almanac's test files share: naming days by ISO text.
#pragma once

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include "koyomi/almanac.h"

namespace koyomi::test {

// "YYYY-MM-DD" as a date (not checked: tables may name bad ones).
inline std::chrono::year_month_day Ymd(std::string_view Iso) {
  int Y = 0;
  unsigned M = 0, D = 0;
  const std::string Text(Iso);
  if (std::sscanf(Text.c_str(), "%d-%u-%u", &Y, &M, &D) != 3)
    throw std::invalid_argument("not an ISO date: " + Text);
  return std::chrono::year{Y} / std::chrono::month{M} / std::chrono::day{D};
}

inline std::string Iso(std::chrono::year_month_day Date) { return FormatIsoDate(Date); }

// "2033 閏11/1" for failure messages.
inline std::string Text(const TLunisolarDate& Date) {
  return std::to_string(Date.Year) + (Date.Leap ? " 閏" : " ") +
         std::to_string(Date.Month) + "/" + std::to_string(Date.Day);
}

}  // namespace koyomi::test
