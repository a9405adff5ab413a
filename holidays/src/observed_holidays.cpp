#include "koyomi/observed_holidays.h"

#include <array>
#include <chrono>
#include <cmath>

#include "koyomi/detail/decoding.h"
#include "koyomi/national_holidays.h"
#include "observed_rule.h"
#include "rules.h"

namespace koyomi {
namespace detail {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

// Day moved by Offset days, |Offset| < 28, across the month's and the year's
// ends.
TDayParts Shifted(const TDayParts& Day, int Offset) {
  using namespace std::chrono;
  const auto DaysIn = [](int Year, unsigned Month) {
    return static_cast<int>(
        unsigned{year_month_day_last{year{Year} / month{Month} / last}.day()});
  };
  TDayParts To = Day;
  int DayOfMonth = static_cast<int>(Day.Day) + Offset;
  if (DayOfMonth < 1) {
    if (--To.Month == 0) --To.Year, To.Month = 12;
    DayOfMonth += DaysIn(To.Year, To.Month);
  } else if (const int Days = DaysIn(To.Year, To.Month); DayOfMonth > Days) {
    DayOfMonth -= Days;
    if (++To.Month == 13) ++To.Year, To.Month = 1;
  }
  To.Day = static_cast<unsigned>(DayOfMonth);
  To.Weekday = Day.Weekday + days{Offset};
  return To;
}

// The holiday on a serial of the years 1 to 9999 with a time of day, Day its
// whole day taken apart: only the rules on a fixed day match, itself and
// its neighbours.
THolidayId HolidayWithTimeOfDay(const TDayParts& Day, sys_days Date) {
  const THolidayId National = NationalHolidayOn(Day, false);
  if (National != kNoHoliday) return National;
  const auto IsNationalNear = [&](int Offset) {
    return NationalHolidayOn(Shifted(Day, Offset), false) != kNoHoliday;
  };
  if (!IsNationalNear(-1)) return kNoHoliday;
  return ObservedHolidayAt(Date, [&](int Offset) {
    return Offset == -1 || IsNationalNear(Offset);
  });
}

}  // namespace

THolidayId HolidayOn(year_month_day Date, sys_days Day) {
  // The month's national holidays, computed once, answer for the day and for
  // the neighbours within the month; a neighbour in another month is looked
  // up by itself.
  const unsigned DayOfMonth{Date.day()};
  std::array<TMonthHoliday, kMaxRulesPerMonth> OfMonth;
  const std::size_t Count =
      NationalHolidaysOfMonth(int{Date.year()}, unsigned{Date.month()},
                              std::chrono::weekday{Day - days{DayOfMonth - 1}}, OfMonth.data());
  std::uint64_t Days = 0;  // bit D: day D of the month is a national holiday
  for (std::size_t I = 0; I < Count; ++I) {
    if (OfMonth[I].Day == DayOfMonth) return OfMonth[I].Id;
    Days |= std::uint64_t{1} << OfMonth[I].Day;
  }
  const auto IsNationalAt = [&](int Offset) {
    const int Near = static_cast<int>(DayOfMonth) + Offset;
    if (Near >= 1 && Near <= 28) return (Days >> Near & 1) != 0;
    return NationalHolidayOn(year_month_day{Day + days{Offset}}) != kNoHoliday;
  };
  // Every observed holiday follows a national one, and up to 9999 no
  // neighbour raises: the day before settles most days at once.
  if (!IsNationalAt(-1)) return kNoHoliday;
  return ObservedHolidayAt(Day, [&](int Offset) {
    return Offset == -1 || IsNationalAt(Offset);
  });
}

}  // namespace detail

std::u16string_view HolidayName(TDateTime Date) {
  using std::chrono::days;
  detail::THolidayId Id = detail::kNoHoliday;
  // Bounds one day wide, as the decoding's: serials truncate toward zero.
  if (Date > kFirstDay - 1 && Date < kLastDay + 1) {
    const auto Serial = static_cast<TDaySerial>(Date);  // truncated, as decoded
    // Most days end at the cycle's table, before the serial is taken apart.
    if (!detail::MayBeHolidayOnSerial(Serial)) return {};
    const std::chrono::sys_days Day = kSerialEpoch + days{Serial};
    const std::chrono::year_month_day Ymd{Day};
    Id = Serial == Date
             ? detail::HolidayOn(Ymd, Day)
             : detail::HolidayWithTimeOfDay({int{Ymd.year()}, unsigned{Ymd.month()},
                                             unsigned{Ymd.day()}, std::chrono::weekday{Day}},
                                            Day);
  } else {
    // Before year 1, past 9999, NaN: every rule and neighbour asked as a
    // serial, each raising what it must.
    const std::u16string_view National = NationalHolidayName(Date);
    if (!National.empty()) return National;
    // Before year 1 no day is observed; past 9999 the serial is one that
    // DecodeDate took, a 32-bit day.
    if (Date < kFirstDay) return {};
    Id = detail::ObservedHolidayAt(
        kSerialEpoch + days{static_cast<TDaySerial>(Date)},
        [&](int Offset) { return !NationalHolidayName(Date + Offset).empty(); });
  }
  return Id == detail::kNoHoliday ? std::u16string_view{} : detail::NameOf(Id);
}

bool IsHoliday(TDateTime Date, std::u16string& Name) {
  Name.clear();
  const std::u16string_view Found = HolidayName(Date);
  if (Found.empty()) return false;  // most days: no copy at all
  Name = Found;
  return true;
}

std::string_view HolidayEnglishName(std::u16string_view Name) noexcept {
  if (Name == kSubstituteHolidayName)
    return detail::EnglishNameOf(detail::kSubstituteId);
  if (Name == kCitizensHolidayName)
    return detail::EnglishNameOf(detail::kCitizensId);
  return NationalHolidayEnglishName(Name);
}

}  // namespace koyomi
