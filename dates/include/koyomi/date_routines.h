// Date serials and the routines that convert them to and from calendar dates.
//
// A date serial counts days from 30 December 1899 (day 0) in the proleptic
// Gregorian calendar; its fractional part is the time of day. 44285 is
// 30 March 2021.
#pragma once

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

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

// The serial of a date fixed at compile time; EncodeDate checks its input,
// this does not.
constexpr TDate ToSerial(std::chrono::year_month_day Ymd) {
  return static_cast<TDate>(
      (std::chrono::sys_days{Ymd} - kSerialEpoch).count());
}

// A date serial that holds a whole day, as the calendar's grids count.
using TDaySerial = std::int32_t;

// The years EncodeDate accepts, and the calendar shows.
inline constexpr int kFirstYear = 1;
inline constexpr int kLastYear = 9999;

// 1 January of year 1 and 31 December 9999, the first and last days
// EncodeDate accepts.
inline constexpr TDaySerial kFirstDay = static_cast<TDaySerial>(
    ToSerial(std::chrono::year{kFirstYear} / std::chrono::January / 1));
inline constexpr TDaySerial kLastDay = static_cast<TDaySerial>(
    ToSerial(std::chrono::year{kLastYear} / std::chrono::December / 31));
inline constexpr double kFirstSerial = kFirstDay;
inline constexpr double kLastSerial = kLastDay;

// Whole days of the years 1 to 9999, and their std::chrono dates. ToYmd
// expects a serial std::chrono can hold (its years end at 32767).
constexpr bool InRange(TDaySerial Day) {
  return Day >= kFirstDay && Day <= kLastDay;
}

constexpr TDaySerial ToDaySerial(std::chrono::year_month_day Ymd) {
  return static_cast<TDaySerial>(ToSerial(Ymd));
}

constexpr std::chrono::year_month_day ToYmd(TDaySerial Day) {
  return std::chrono::year_month_day{kSerialEpoch + std::chrono::days{Day}};
}

// True when Date exists and lies in the years 1 to 9999.
constexpr bool IsValidDate(std::chrono::year_month_day Date) {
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

// 1 = Sunday, 2 = Monday, ..., 7 = Saturday, for any finite serial
// (the weekdays run on before year 1 and after 9999). Raises
// DateConversionError for NaN or an infinity.
KOYOMI_DATES_API std::uint16_t DayOfWeek(TDateTime Date);

// The Gregorian rule: divisible by 4, and not by 100 unless by 400.
constexpr bool IsLeapYear(std::uint16_t Year) {
  return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

// "2021-02-29": a 4-digit zero-padded year, then month and day. Used for the
// messages of DateConversionError and by anything that prints dates.
KOYOMI_DATES_API std::string FormatIsoDate(int Year, int Month, int Day);
// The same of a std::chrono date, whatever its fields hold ("2026-02-30").
KOYOMI_DATES_API std::string FormatIsoDate(std::chrono::year_month_day Date);

}  // namespace koyomi
