// The holiday rules asked with std::chrono dates: one day, a year's list, the
// list of a range of days. The same rules as IsHoliday(TDateTime, Name)
// answers with, reached without date serials.
//
// Dates must exist and lie in the years 1 to 9999; any other raises
// DateConversionError ("2026-02-30 is not a valid date"). The end of a range
// may also be 10000-01-01, the day after the last. Ranges are half-open:
// [From, To).
//
// Threads: every function here may run in many threads at once; they share
// no state.
#pragma once

#include <chrono>
#include <iosfwd>
#include <optional>
#include <string_view>
#include <vector>

#include "koyomi/date_routines.h"
#include "koyomi/export.h"

namespace koyomi {

enum class THolidayKind {
  National,    // a named national holiday
  Substitute,  // 振替休日: the day off for a national holiday on a Sunday
  Citizens,    // 国民の休日: a day between two national holidays
};

// One holiday. The names are views of static text: they stay valid for the
// life of the program.
struct THoliday {
  std::chrono::year_month_day Date;
  THolidayKind Kind;
  std::u16string_view Name;      // Japanese, the text IsHoliday gives
  std::string_view NameUtf8;     // the same in UTF-8
  std::string_view EnglishName;  // as HolidayEnglishName gives it

  friend bool operator==(const THoliday&, const THoliday&) = default;
};

// Whether Date is a holiday of any kind.
KOYOMI_HOLIDAYS_API bool IsHoliday(std::chrono::year_month_day Date);

// The holiday's Japanese name, empty when Date is none.
KOYOMI_HOLIDAYS_API std::u16string_view HolidayName(
    std::chrono::year_month_day Date);

// The holiday on Date, if any.
KOYOMI_HOLIDAYS_API std::optional<THoliday> HolidayOn(
    std::chrono::year_month_day Date);

// The first holiday on or after From, the last one on or before it; empty
// when none lies between From and the end of the years 1 to 9999 (before
// 1948 there is none). Computed from the rules a month at a time: each costs
// about one holiday, not a walk over the days between.
KOYOMI_HOLIDAYS_API std::optional<THoliday> NextHoliday(
    std::chrono::year_month_day From);
KOYOMI_HOLIDAYS_API std::optional<THoliday> PreviousHoliday(
    std::chrono::year_month_day From);

// For logs: "national", "substitute", "citizens"; and a holiday as
// "2026-05-06 振替休日 (Substitute holiday, substitute)", its name in UTF-8.
KOYOMI_HOLIDAYS_API std::ostream& operator<<(std::ostream& Out,
                                             THolidayKind Kind);
KOYOMI_HOLIDAYS_API std::ostream& operator<<(std::ostream& Out,
                                             const THoliday& Holiday);

// Every holiday of Year in date order; empty before 1948. Computed from the
// rules, not by asking each day: costs per holiday, about 0.4 µs a year.
// Raises DateConversionError for a year outside 1 to 9999.
KOYOMI_HOLIDAYS_API std::vector<THoliday> HolidaysInYear(
    std::chrono::year Year);

// Every holiday in [From, To) in date order; empty when From >= To. To may be
// 10000-01-01.
KOYOMI_HOLIDAYS_API std::vector<THoliday> HolidaysBetween(
    std::chrono::year_month_day From, std::chrono::year_month_day To);

}  // namespace koyomi
