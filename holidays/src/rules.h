// What the holiday library's sources share and its users never see: a day
// taken apart as the rules read it, which holiday names a day, and the walks
// over the national table (national_holidays.cpp) that the look-ups and the
// year lists are built on.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "koyomi/chrono_holidays.h"
#include "koyomi/date_routines.h"

namespace koyomi::detail {

// A day as the national rules read it. A date serial can name years past
// 9999, which only raise or match the rules on a fixed day, and a time of
// day; every other day comes as a std::chrono date.
struct TDayParts {
  int Year;          // [1, 65535]; past 9999 only on the way to an error
  unsigned Month;    // [1, 12]
  unsigned Day;      // [1, 31]
  std::chrono::weekday Weekday;
};

// Which holiday a day is: a rule of the national table, by its index, or one
// of the two observed kinds.
using THolidayId = std::uint8_t;
inline constexpr THolidayId kNoHoliday = 255;
inline constexpr THolidayId kSubstituteId = 254;
inline constexpr THolidayId kCitizensId = 253;

// No rule holds before this year (the table asserts it), so no day before it
// is a holiday of any kind.
inline constexpr int kFirstHolidayYear = 1948;

// The most rules of one month; a month's list of national holidays never
// holds more.
inline constexpr std::size_t kMaxRulesPerMonth = 8;

// Bit D of kMayBeHoliday[M]: day D of month M is a holiday of some kind in
// some year up to 9999. Every substitute and citizens' holiday follows a
// national holiday, so these are the days of the national rules and the day
// after each. Most days of most months are clear, and their look-up ends at
// this test.
extern const std::array<std::uint32_t, 13> kMayBeHoliday;

// Bit D of kMayBeNational[M]: a rule of the national table can hold on day
// D of month M in some year up to 9999.
extern const std::array<std::uint32_t, 13> kMayBeNational;

// False for most days that are no holiday, true for every holiday: the
// first test of every look-up. Year must lie in 1..9999.
inline bool MayBeHoliday(int Year, unsigned Month, unsigned Day) {
  return Year >= kFirstHolidayYear &&
         (kMayBeHoliday[Month] & std::uint32_t{1} << Day) != 0;
}

// The same days over the 400 years (146097 days) after which the Gregorian
// calendar repeats, from 1 January of year 1 on: bit I of the table is day I
// of the cycle. Answers MayBeHoliday for a serial without taking it apart.
inline constexpr std::int32_t kCycleDays = 146097;
inline constexpr std::size_t kCycleWords = (kCycleDays + 63) / 64;
extern const std::array<std::uint64_t, kCycleWords> kMayBeHolidayInCycle;

inline constexpr TDaySerial kFirstHolidayDay =
    ToDaySerial(std::chrono::year{kFirstHolidayYear} / 1 / 1);

// MayBeHoliday for the day of a serial, which must lie in 1..9999.
inline bool MayBeHolidayOnSerial(TDaySerial Day) {
  const auto At = static_cast<std::uint32_t>(Day - kFirstDay) %
                  static_cast<std::uint32_t>(kCycleDays);
  return Day >= kFirstHolidayDay &&
         (kMayBeHolidayInCycle[At / 64] >> (At % 64) & 1) != 0;
}

// The national holiday on Day, the first rule of its month that holds. Whole
// is false for a serial with a time of day, which matches only the rules on a
// fixed day of the month. For a year past 9999 a rule on a computed date
// raises DateConversionError, as its date cannot be encoded.
THolidayId NationalHolidayOn(const TDayParts& Day, bool Whole);

// The same of a whole day of the years 1 to 9999, or 10000-01-01, the day
// after the last, which a look-up asks about as a neighbour.
inline THolidayId NationalHolidayOn(std::chrono::year_month_day Date) {
  return NationalHolidayOn({int{Date.year()}, unsigned{Date.month()}, unsigned{Date.day()},
                            std::chrono::weekday{std::chrono::sys_days{Date}}},
                           true);
}

// A national holiday of a month as the lists collect it.
struct TMonthHoliday {
  std::uint8_t Day;  // [1, 31]
  THolidayId Id;
};

// The national holidays of Year-Month, whose first day is a FirstWeekday,
// in day order, into Out (room for kMaxRulesPerMonth); their count. Year in
// 1..10000: the lists look one month past 9999. Costs per rule of the
// month, not per day.
std::size_t NationalHolidaysOfMonth(int Year, unsigned Month,
                                    std::chrono::weekday FirstWeekday,
                                    TMonthHoliday* Out);

// The names and kind of a holiday (not kNoHoliday).
std::u16string_view NameOf(THolidayId Id);
std::string_view Utf8NameOf(THolidayId Id);
std::string_view EnglishNameOf(THolidayId Id);
THolidayKind KindOf(THolidayId Id);

// The holiday of any kind on Date, a valid date of the years 1 to 9999 that
// MayBeHoliday lets through: the one look-up of a day, whichever form it was
// asked in. Day is the same date in std::chrono's other form, for a caller
// that has both at hand.
THolidayId HolidayOn(std::chrono::year_month_day Date, std::chrono::sys_days Day);
inline THolidayId HolidayOn(std::chrono::year_month_day Date) {
  return HolidayOn(Date, std::chrono::sys_days{Date});
}

// 10000-01-01, the day after the last: accepted as the end of a range.
inline constexpr TDaySerial kEndOfDays = kLastDay + 1;

// The serial of the end of a range: a valid date, or 10000-01-01; any other
// raises DateConversionError.
inline TDaySerial CheckedEndSerial(std::chrono::year_month_day Date) {
  return Date == std::chrono::year{kLastYear + 1} / 1 / 1
             ? kEndOfDays
             : CheckedDaySerial(Date);
}

// A holiday in a year's list.
struct TListedHoliday {
  TDaySerial Day;
  THolidayId Id;
};

// Room enough for any year: its national holidays, at most one observed day
// after each, and one after the last national holiday of the year before.
inline constexpr std::size_t kMaxHolidaysPerYear =
    2 * 12 * kMaxRulesPerMonth + 1;

// Every holiday of the months FirstMonth to LastMonth (1 <= FirstMonth <=
// LastMonth <= 12) of Year (1..9999) in date order, into Out (room for
// kMaxHolidaysPerYear); their count. Allocates nothing; costs per rule of
// those months, and of the month either side only where a national holiday
// there can make one of them observed.
std::size_t HolidaysOfMonths(int Year, unsigned FirstMonth, unsigned LastMonth,
                             TListedHoliday* Out);

// Every holiday of Year (1..9999) in date order: HolidaysOfMonths of its
// twelve months.
inline std::size_t HolidaysOfYear(int Year, TListedHoliday* Out) {
  return HolidaysOfMonths(Year, 1, 12, Out);
}

}  // namespace koyomi::detail
