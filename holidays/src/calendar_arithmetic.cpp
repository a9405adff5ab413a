#include "holidays/calendar_arithmetic.h"

#include <cmath>

#include "equinox.h"

namespace koyomi {
namespace {

// Both equinox formulas count years and leap years from this year.
constexpr std::uint16_t kEquinoxBaseYear = 1940;
// Mean drift of the equinox per year, in days.
constexpr double kEquinoxRate = 0.2421904;
constexpr double kVernalBase = 21.147;     // a day of March
constexpr double kAutumnalBase = 23.5412;  // a day of September

// Leap years in 1..Year; -1 for Year = -1, so that year 0 (a leap year)
// counts when a range starts there. Floor division keeps that exact.
constexpr std::int32_t LeapYearsThrough(std::int32_t Year) {
  auto FloorDiv = [](std::int32_t A, std::int32_t B) {
    return A / B - (A % B < 0 ? 1 : 0);
  };
  return FloorDiv(Year, 4) - FloorDiv(Year, 100) + FloorDiv(Year, 400);
}

// Like EncodeDate, for a day computed in signed arithmetic that may lie
// outside the month (or below zero) and must not wrap on its way there.
TDate EncodeComputedDate(std::uint16_t Year, std::uint16_t Month,
                         std::int64_t Day) {
  if (Day < 1 || Day > 31)
    throw DateConversionError(
        FormatIsoDate(Year, Month, static_cast<int>(Day)) +
        " is not a valid date");
  return EncodeDate(Year, Month, static_cast<std::uint16_t>(Day));
}

// Day of the month of an equinox: Base + drift - (leap years - 1), truncated.
// The product comes first, then the base, then the leap-year correction.
std::int64_t EquinoxDay(std::uint16_t Year, double Base) {
  const std::int32_t Leaps = CountLeapYears(kEquinoxBaseYear, Year);
  const double V = (static_cast<int>(Year) - kEquinoxBaseYear) * kEquinoxRate +
                   Base - (Leaps - 1);  // |V| < 1e5 for any 16-bit year
  return static_cast<std::int64_t>(std::trunc(V));
}

}  // namespace

TDate NthWeekdayOfMonth(std::uint16_t Year, std::uint16_t Month,
                        std::uint8_t Occurrence, std::uint8_t Weekday) {
  const int First = DayOfWeek(EncodeDate(Year, Month, 1));  // [1, 7]
  // The first such weekday lies in the 1st's Sunday-to-Saturday week when
  // it does not come before the 1st's weekday.
  const int Weeks = First <= Weekday ? Occurrence - 1 : Occurrence;
  const std::int64_t Day = 7 * Weeks + (Weekday - First) + 1;
  return EncodeComputedDate(Year, Month, Day);
}

std::int32_t CountLeapYears(std::uint16_t FromYear, std::uint16_t ToYear) {
  if (ToYear < FromYear) return 0;
  return LeapYearsThrough(ToYear) - LeapYearsThrough(FromYear - 1);
}

TDate VernalEquinoxDay(std::uint16_t Year) {
  return EncodeComputedDate(Year, 3, detail::VernalEquinoxDayOfMonth(Year));
}

TDate AutumnalEquinoxDay(std::uint16_t Year) {
  return EncodeComputedDate(Year, 9, detail::AutumnalEquinoxDayOfMonth(Year));
}

namespace detail {

std::int64_t VernalEquinoxDayOfMonth(std::uint16_t Year) {
  return EquinoxDay(Year, kVernalBase);
}

std::int64_t AutumnalEquinoxDayOfMonth(std::uint16_t Year) {
  // The formula gives the 23rd for 1979; that year's holiday was the 24th.
  return Year == 1979 ? 24 : EquinoxDay(Year, kAutumnalBase);
}

}  // namespace detail

}  // namespace koyomi
