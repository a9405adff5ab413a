#include "koyomi/calendar_arithmetic.h"

#include "equinox.h"

namespace koyomi {
namespace {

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
  return detail::LeapYearsBetween(FromYear, ToYear);
}

TDate VernalEquinoxDay(std::uint16_t Year) {
  return EncodeComputedDate(Year, 3, detail::VernalEquinoxDayOfMonth(Year));
}

TDate AutumnalEquinoxDay(std::uint16_t Year) {
  return EncodeComputedDate(Year, 9, detail::AutumnalEquinoxDayOfMonth(Year));
}

}  // namespace koyomi
