// The day of the month of each equinox holiday, as the formulas give it and
// before any check that the day exists. Constant expressions, so that the
// holiday table can bound at compile time the days its equinox rules take.
#pragma once

#include <cstdint>

namespace koyomi::detail {

// Both equinox formulas count years and leap years from this year.
inline constexpr std::uint16_t kEquinoxBaseYear = 1940;
// Mean drift of the equinox per year, in days.
inline constexpr double kEquinoxRate = 0.2421904;
inline constexpr double kVernalBase = 21.147;     // a day of March
inline constexpr double kAutumnalBase = 23.5412;  // a day of September

// Leap years in 1..Year; -1 for Year = -1, so that year 0 (a leap year)
// counts when a range starts there. Floor division keeps that exact.
constexpr std::int32_t LeapYearsThrough(std::int32_t Year) {
  auto FloorDiv = [](std::int32_t A, std::int32_t B) {
    return A / B - (A % B < 0 ? 1 : 0);
  };
  return FloorDiv(Year, 4) - FloorDiv(Year, 100) + FloorDiv(Year, 400);
}

// How many leap years lie in FromYear..ToYear, both included; 0 when
// ToYear < FromYear. CountLeapYears is this.
constexpr std::int32_t LeapYearsBetween(std::uint16_t FromYear,
                                        std::uint16_t ToYear) {
  if (ToYear < FromYear) return 0;
  return LeapYearsThrough(ToYear) - LeapYearsThrough(FromYear - 1);
}

// Base + drift - (leap years - 1), truncated toward zero. The product comes
// first, then the base, then the leap-year correction.
constexpr std::int64_t EquinoxDay(std::uint16_t Year, double Base) {
  const std::int32_t Leaps = LeapYearsBetween(kEquinoxBaseYear, Year);
  const double V = (static_cast<int>(Year) - kEquinoxBaseYear) * kEquinoxRate +
                   Base - (Leaps - 1);  // |V| < 1e5 for any 16-bit year
  return static_cast<std::int64_t>(V);
}

// A day of March; VernalEquinoxDay(Year) encodes it.
constexpr std::int64_t VernalEquinoxDayOfMonth(std::uint16_t Year) {
  return EquinoxDay(Year, kVernalBase);
}

// A day of September; AutumnalEquinoxDay(Year) encodes it.
constexpr std::int64_t AutumnalEquinoxDayOfMonth(std::uint16_t Year) {
  // The formula gives the 23rd for 1979; that year's holiday was the 24th.
  return Year == 1979 ? 24 : EquinoxDay(Year, kAutumnalBase);
}

}  // namespace koyomi::detail
