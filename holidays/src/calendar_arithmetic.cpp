#include "koyomi/calendar_arithmetic.h"

#include <string>

#include "equinox.h"

namespace koyomi {
namespace {

// The weeks a month can hold a weekday in: days 29 to 31 make a fifth.
constexpr int kMostOccurrences = 5;
// The first years the equinox formulas give a day of their month for (day 1
// or later); before them the formula falls below the 1st.
constexpr int kFirstVernalYear = 1853;
constexpr int kFirstAutumnalYear = 1843;

// One line naming the argument, its value and the values it may take:
// "occurrence 0 lies outside 1 to 5".
[[noreturn]] void ThrowArgument(const char* What, int Value, const std::string& Range) {
  throw DateConversionError(std::string(What) + " " + std::to_string(Value) +
                            " lies outside " + Range);
}

void CheckEquinoxYear(std::uint16_t Year, int First, const char* Which) {
  if (Year < First || Year > kLastYear)
    ThrowArgument("year", Year,
                  std::to_string(First) + " to " + std::to_string(kLastYear) +
                      ", the years of the " + Which + " equinox formula");
}

}  // namespace

TDate NthWeekdayOfMonth(std::uint16_t Year, std::uint16_t Month,
                        std::uint8_t Occurrence, std::uint8_t Weekday) {
  if (Weekday < kSunday || Weekday > kSaturday)
    ThrowArgument("weekday", Weekday, "1 (Sunday) to 7 (Saturday)");
  if (Occurrence < 1 || Occurrence > kMostOccurrences)
    ThrowArgument("occurrence", Occurrence, "1 to 5");
  const int First = DayOfWeek(EncodeDate(Year, Month, 1));  // [1, 7]
  // The first such weekday lies in the 1st's Sunday-to-Saturday week when
  // it does not come before the 1st's weekday.
  const int Weeks = First <= Weekday ? Occurrence - 1 : Occurrence;
  const int Day = 7 * Weeks + (Weekday - First) + 1;  // [1, 35]
  // A fifth the month does not have names the day that does not exist, as
  // EncodeDate does: "2021-02-29 is not a valid date".
  return EncodeDate(Year, Month, static_cast<std::uint16_t>(Day));
}

std::int32_t CountLeapYears(std::uint16_t FromYear, std::uint16_t ToYear) noexcept {
  return detail::LeapYearsBetween(FromYear, ToYear);
}

TDate VernalEquinoxDay(std::uint16_t Year) {
  CheckEquinoxYear(Year, kFirstVernalYear, "vernal");
  return EncodeDate(Year, 3,
                    static_cast<std::uint16_t>(detail::VernalEquinoxDayOfMonth(Year)));
}

TDate AutumnalEquinoxDay(std::uint16_t Year) {
  CheckEquinoxYear(Year, kFirstAutumnalYear, "autumnal");
  return EncodeDate(Year, 9,
                    static_cast<std::uint16_t>(detail::AutumnalEquinoxDayOfMonth(Year)));
}

}  // namespace koyomi
