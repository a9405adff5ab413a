// The dates of the holiday table that move from year to year: the Monday
// holidays and the two equinox days.
#pragma once

#include <cstdint>

#include "koyomi/date_routines.h"
#include "koyomi/export.h"

namespace koyomi {

// The Occurrence-th day of the given weekday (1 = Sunday ... 7 = Saturday)
// in Year-Month: 2, 2 gives the second Monday. Expects Occurrence >= 1 and
// Weekday in 1..7; an occurrence the month does not have (a fifth Monday in
// most months) raises DateConversionError.
KOYOMI_HOLIDAYS_API TDate NthWeekdayOfMonth(std::uint16_t Year,
                                            std::uint16_t Month,
                                            std::uint8_t Occurrence,
                                            std::uint8_t Weekday);

// How many leap years lie in FromYear..ToYear, both included; 0 when
// ToYear < FromYear. Constant time.
KOYOMI_HOLIDAYS_API std::int32_t CountLeapYears(std::uint16_t FromYear,
                                                std::uint16_t ToYear);

// The vernal equinox holiday of Year, a day in March. Defined from 1853 on;
// earlier years raise DateConversionError (the formula falls below day 1).
KOYOMI_HOLIDAYS_API TDate VernalEquinoxDay(std::uint16_t Year);

// The autumnal equinox holiday of Year, a day in September. Defined from
// 1843 on; earlier years raise DateConversionError.
KOYOMI_HOLIDAYS_API TDate AutumnalEquinoxDay(std::uint16_t Year);

}  // namespace koyomi
