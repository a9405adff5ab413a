// Helpers that let the test tables name days as ISO dates.
#pragma once

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

#include "koyomi/detail/text.h"
#include "koyomi/holidays.h"

namespace koyomi::test {

// The serial of "YYYY-MM-DD".
inline TDate Day(std::string_view Iso) {
  unsigned Y = 0, M = 0, D = 0;
  const std::string Text(Iso);
  if (std::sscanf(Text.c_str(), "%u-%u-%u", &Y, &M, &D) != 3)
    throw std::invalid_argument("not an ISO date: " + Text);
  return EncodeDate(static_cast<std::uint16_t>(Y), static_cast<std::uint16_t>(M),
                    static_cast<std::uint16_t>(D));
}

// "YYYY-MM-DD" of a serial, for failure messages: any year DecodeDate gives.
inline std::string Iso(TDateTime Date) {
  std::uint16_t Y, M, D;
  DecodeDate(Date, Y, M, D);
  return detail::IsoDateText(Y, M, D);
}

// "YYYY-MM-DD" as a std::chrono date, unchecked: "2026-02-30" too.
inline std::chrono::year_month_day Ymd(std::string_view Iso) {
  int Y = 0;
  unsigned M = 0, D = 0;
  const std::string Text(Iso);
  if (std::sscanf(Text.c_str(), "%d-%u-%u", &Y, &M, &D) != 3)
    throw std::invalid_argument("not an ISO date: " + Text);
  return std::chrono::year{Y} / std::chrono::month{M} / std::chrono::day{D};
}

// "YYYY-MM-DD" of a std::chrono date.
inline std::string Iso(std::chrono::year_month_day Date) {
  return FormatIsoDate(Date);
}

// A table row: a date and the name expected for it, "" for no holiday.
struct NamedDay {
  const char* Date;
  const char* Name;
};

}  // namespace koyomi::test
