// The substitute and citizens' holidays, decided from the national holidays
// around a day. Written once for every way the library asks: a date, a date
// serial that is no whole day of the years 1 to 9999, and a year's list,
// which looks its neighbours up in a table of the year's national holidays.
#pragma once

#include <chrono>
#include <cstdint>

#include "koyomi/date_routines.h"
#include "rules.h"

namespace koyomi::detail {

// A national holiday on a Sunday moves to the Monday from this day on.
inline constexpr std::chrono::sys_days kMondaySubstituteStart{std::chrono::year{1973} / 4 / 12};
// A day between two national holidays is a holiday from this day on.
inline constexpr std::chrono::sys_days kCitizensHolidayStart{std::chrono::year{1988} / 5 / 4};
// The substitute moves on to the first day that is no national holiday.
inline constexpr std::chrono::sys_days kLaterSubstituteStart{std::chrono::year{2008} / 5 / 6};

// kSubstituteId, kCitizensId or kNoHoliday for a Date that is no national
// holiday itself. IsNationalAt(Offset) tells whether the day Offset days away
// is a national holiday; Offset lies in -6..1. Neighbours are asked only
// whether they are national: a substitute or citizens' holiday never makes
// another day a holiday. Every day this answers with a holiday follows a
// national holiday.
template <class TIsNationalAt>
THolidayId ObservedHolidayAt(std::chrono::sys_days Date, TIsNationalAt&& IsNationalAt) {
  const std::chrono::weekday Weekday{Date};
  // Up to three of the steps below ask about the day before; the first
  // asks, the others reuse its answer.
  enum class Answer : std::uint8_t { NotAsked, No, Yes };
  Answer DayBefore = Answer::NotAsked;
  auto IsNationalDayBefore = [&] {
    if (DayBefore == Answer::NotAsked)
      DayBefore = IsNationalAt(-1) ? Answer::Yes : Answer::No;
    return DayBefore == Answer::Yes;
  };

  using std::chrono::Monday, std::chrono::Sunday;
  if (Date >= kMondaySubstituteStart && Weekday == Monday &&
      IsNationalDayBefore())
    return kSubstituteId;

  if (Date >= kCitizensHolidayStart && Weekday != Sunday &&
      IsNationalDayBefore() && IsNationalAt(1))
    return kCitizensId;

  if (Date < kLaterSubstituteStart || Weekday == Sunday) return kNoHoliday;

  // Date is a substitute holiday when its week's Sunday and every day from
  // the Monday to the day before are national holidays. On a Monday the
  // Sunday is the day before.
  const auto Back = static_cast<int>(Weekday.c_encoding());  // to the Sunday, [1, 6]
  if (!(Weekday == Monday ? IsNationalDayBefore() : IsNationalAt(-Back)))
    return kNoHoliday;
  if (Weekday != Monday && !IsNationalDayBefore()) return kNoHoliday;
  for (int Offset = 2; Offset < Back; ++Offset)
    if (!IsNationalAt(-Offset)) return kNoHoliday;
  return kSubstituteId;
}

}  // namespace koyomi::detail
