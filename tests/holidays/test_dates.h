// Helpers that let the test tables name days as ISO dates.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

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

// "YYYY-MM-DD" of a serial, for failure messages.
inline std::string Iso(TDateTime Date) {
  std::uint16_t Y, M, D;
  DecodeDate(Date, Y, M, D);
  return FormatIsoDate(Y, M, D);
}

// A table row: a date and the name expected for it, "" for no holiday.
struct NamedDay {
  const char* Date;
  const char* Name;
};

}  // namespace koyomi::test
