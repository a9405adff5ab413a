// The dates of the holiday table that move from year to year: the Monday
// holidays and the two equinox days. Any thread may call them at any time.
#pragma once

#include <cstdint>

#include "koyomi/date_routines.h"
#include "koyomi/export.h"

namespace koyomi {

// The Occurrence-th day of the given weekday (1 = Sunday ... 7 = Saturday)
// in Year-Month: 2, 2 gives the second Monday. Raises DateConversionError
// for a Weekday outside 1..7 or an Occurrence outside 1..5, naming it
// ("occurrence 0 lies outside 1 to 5"), for a month that does not exist,
// and for a fifth the month does not have, naming that day ("2021-02-29 is
// not a valid date").
KOYOMI_HOLIDAYS_API TDate NthWeekdayOfMonth(std::uint16_t Year,
                                            std::uint16_t Month,
                                            std::uint8_t Occurrence,
                                            std::uint8_t Weekday);

// How many leap years lie in FromYear..ToYear, both included; 0 when
// ToYear < FromYear. Constant time.
KOYOMI_HOLIDAYS_API std::int32_t CountLeapYears(std::uint16_t FromYear,
                                                std::uint16_t ToYear) noexcept;

// The vernal equinox holiday of Year, a day in March. Defined for 1853 to
// 9999; other years raise DateConversionError naming the year ("year 1852
// lies outside 1853 to 9999, the years of the vernal equinox formula"):
// before 1853 the formula falls below day 1.
KOYOMI_HOLIDAYS_API TDate VernalEquinoxDay(std::uint16_t Year);

// The autumnal equinox holiday of Year, a day in September. Defined for
// 1843 to 9999; other years raise DateConversionError naming the year.
KOYOMI_HOLIDAYS_API TDate AutumnalEquinoxDay(std::uint16_t Year);

}  // namespace koyomi
