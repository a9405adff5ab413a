// The day of the month of each equinox holiday, as the formulas give it and
// before any check that the day exists.
#pragma once

#include <cstdint>

namespace koyomi::detail {

// A day of March; VernalEquinoxDay(Year) encodes it.
std::int64_t VernalEquinoxDayOfMonth(std::uint16_t Year);
// A day of September; AutumnalEquinoxDay(Year) encodes it.
std::int64_t AutumnalEquinoxDayOfMonth(std::uint16_t Year);

}  // namespace koyomi::detail
