// Dates and their parts as a user types them: "2021-03-10", a year, a month.
//
// The readers take arbitrary bytes and never throw (beyond std::bad_alloc).
// An error is one line, with no program name, that echoes the text only as
// koyomi::detail::Quote writes it. The installed library's ParseIsoDate
// (koyomi/date_routines.h) reads the same form and raises instead.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace koyomi {

struct TDateParseResult {
  std::chrono::year_month_day Date{};
  std::string Error;  // empty on success

  bool Ok() const noexcept { return Error.empty(); }
};

// Every reader takes the full-width digits and hyphen of a Japanese input
// method (２０２６－05－06) as ASCII ones.

// Exactly YYYY-MM-DD, a day that exists in the years 1 to 9999:
// "date '2023-02-29' does not exist; 2023-02 has days 01..28" otherwise.
TDateParseResult ReadIsoDate(std::string_view Text);

// A year of 1 to 9999 in digits only (leading zeros allowed) into Year, and
// an empty error; else Year is unspecified and the error says why:
// "malformed year 'x'; give a number 1..9999", "year '0' outside 1..9999".
std::string ParseYear(std::string_view Text, int& Year);
// The same for a month of 1 to 12, "month ...", Month untouched on error.
std::string ParseMonth(std::string_view Text, unsigned& Month);

}  // namespace koyomi
