// Date serials and the routines that convert them to and from calendar dates.
//
// A date serial counts days from 30 December 1899 (day 0) in the proleptic
// Gregorian calendar; its fractional part is the time of day. 44285 is
// 30 March 2021.
//
// Threads: every function here may run in many threads at once.
#pragma once

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "koyomi/export.h"

namespace koyomi {

using TDateTime = double;
using TDate = double;  // a TDateTime that holds a whole day

// Raised for a calendar date that does not exist, and for a date serial that
// names no representable day (not finite, or past the year 65535).
class KOYOMI_DATES_API DateConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  ~DateConversionError() override;  // defined once, in the library
};

// Day 0 of the date serials.
inline constexpr std::chrono::sys_days kSerialEpoch{std::chrono::year{1899} /
                                                    12 / 30};

// A date serial that holds a whole day, as the calendar's grids count: the
// one type of a day in code, converted to and from std::chrono dates by
// ToDaySerial and ToYmd below. It becomes a TDate (a TDateTime) wherever one
// is asked for, exactly.
using TDaySerial = std::int32_t;

// The serial of a date; EncodeDate checks its input (CheckedDaySerial
// below does too), this does not.
constexpr TDaySerial ToDaySerial(std::chrono::year_month_day Ymd) noexcept {
  return static_cast<TDaySerial>((std::chrono::sys_days{Ymd} - kSerialEpoch).count());
}

// The years EncodeDate accepts, and the calendar shows.
inline constexpr int kFirstYear = 1;
inline constexpr int kLastYear = 9999;

// 1 January of year 1 and 31 December 9999, the first and last days
// EncodeDate accepts.
inline constexpr TDaySerial kFirstDay =
    ToDaySerial(std::chrono::year{kFirstYear} / std::chrono::January / 1);
inline constexpr TDaySerial kLastDay =
    ToDaySerial(std::chrono::year{kLastYear} / std::chrono::December / 31);

// Whole days of the years 1 to 9999, and their std::chrono dates. ToYmd
// expects a serial std::chrono can hold (its years end at 32767).
constexpr bool InRange(TDaySerial Day) noexcept {
  return Day >= kFirstDay && Day <= kLastDay;
}

constexpr std::chrono::year_month_day ToYmd(TDaySerial Day) noexcept {
  return std::chrono::year_month_day{kSerialEpoch + std::chrono::days{Day}};
}

// True when Date exists and lies in the years 1 to 9999.
constexpr bool IsValidDate(std::chrono::year_month_day Date) noexcept {
  return Date.ok() && Date.year() >= std::chrono::year{kFirstYear} &&
         Date.year() <= std::chrono::year{kLastYear};
}

// ToDaySerial of a date IsValidDate accepts; any other raises
// DateConversionError with EncodeDate's message ("2026-02-30 is not a valid
// date").
KOYOMI_DATES_API TDaySerial CheckedDaySerial(std::chrono::year_month_day Date);

// The date serial of Year-Month-Day. Accepts the years 1 to 9999; raises
// DateConversionError for any day that does not exist (its message names the
// date, "2021-02-29 is not a valid date").
KOYOMI_DATES_API TDate EncodeDate(std::uint16_t Year, std::uint16_t Month,
                                  std::uint16_t Day);

// The calendar date of the whole part of Date (rounded toward zero).
// A finite serial before 1 January of year 1 gives 0, 0, 0. A serial after
// 31 December 9999 gives its year as long as it fits in 16 bits; past
// 31 December 65535, and for NaN or an infinity, raises DateConversionError.
KOYOMI_DATES_API void DecodeDate(TDateTime Date, std::uint16_t& Year,
                                 std::uint16_t& Month, std::uint16_t& Day);

// The weekday numbers of DayOfWeek and NthWeekdayOfMonth, Sunday first from
// 1. Everywhere else a weekday is a std::chrono::weekday.
inline constexpr std::uint16_t kSunday = 1, kMonday = 2, kTuesday = 3, kWednesday = 4,
                               kThursday = 5, kFriday = 6, kSaturday = 7;
inline constexpr int kDaysPerWeek = 7;

// kSunday (1), kMonday (2), ..., kSaturday (7), for any finite serial
// (the weekdays run on before year 1 and after 9999). Raises
// DateConversionError for NaN or an infinity.
KOYOMI_DATES_API std::uint16_t DayOfWeek(TDateTime Date);

// The weekday of a whole day, at compile time.
constexpr std::chrono::weekday WeekdayOf(TDaySerial Day) noexcept {
  return std::chrono::weekday{kSerialEpoch + std::chrono::days{Day}};
}

// The Gregorian rule: divisible by 4, and not by 100 unless by 400.
constexpr bool IsLeapYear(std::uint16_t Year) noexcept {
  return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

// "2021-02-29": a 4-digit zero-padded year, then month and day, for the
// dates the library takes: those of the years 1 to 9999, whatever their
// month and day hold ("2026-02-30", as a std::chrono date holds 0 to 255),
// and 10000-01-01, the end of a range that runs to the last day. Any other
// year raises DateConversionError naming the date ("-0005-01-01 lies outside
// the years 1 to 9999"), as does a month or day outside 0 to 255 ("month 300
// lies outside 0 to 255").
KOYOMI_DATES_API std::string FormatIsoDate(int Year, int Month, int Day);
// The same of a std::chrono date.
KOYOMI_DATES_API std::string FormatIsoDate(std::chrono::year_month_day Date);

// The date Text names in the form YYYY-MM-DD (a four-digit year, two-digit
// month and day, nothing before or after), a day that exists in the years 1
// to 9999. Anything else raises DateConversionError with one line that
// quotes Text only in a printable, bounded form: "2026-02-30 is not a valid
// date", "\"2026/1/1\" is not a date of the form YYYY-MM-DD".
KOYOMI_DATES_API std::chrono::year_month_day ParseIsoDate(std::string_view Text);

}  // namespace koyomi
