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

}  // namespace

THolidayId HolidayOn(const TDayParts& Day, TDateTime Date, bool Whole) {
  // A neighbour in another month, or any day of a serial with a time of day
  // (which only the rules on a fixed day match), is looked up by itself.
  const auto IsNationalNear = [&](int Offset) {
    const TDayParts Near = Shifted(Day, Offset);
    // 1 January 10000, the day after the last: asked as a serial, whose
    // rules answer past 9999 too.
    if (Near.Year > kLastYear)
      return !NationalHolidayName(Date + Offset).empty();
    return NationalHolidayOn(Near, Whole) != kNoHoliday;
  };
  if (!Whole) {
    const THolidayId National = NationalHolidayOn(Day, Whole);
    if (National != kNoHoliday) return National;
    if (!IsNationalNear(-1)) return kNoHoliday;
    return ObservedHolidayAt(Date, Day.Weekday, [&](int Offset) {
      return Offset == -1 || IsNationalNear(Offset);
    });
  }

  // A whole day: the month's national holidays, computed once, answer for
  // the day and for the neighbours within the month.
  std::array<TMonthHoliday, kMaxRulesPerMonth> OfMonth;
  const std::chrono::weekday FirstWeekday =
      Day.Weekday - std::chrono::days{Day.Day - 1};
  const std::size_t Count = NationalHolidaysOfMonth(
      Day.Year, Day.Month, FirstWeekday, OfMonth.data());
  std::uint64_t Days = 0;  // bit D: day D of the month is a national holiday
  for (std::size_t I = 0; I < Count; ++I) {
    if (OfMonth[I].Day == Day.Day) return OfMonth[I].Id;
    Days |= std::uint64_t{1} << OfMonth[I].Day;
  }
  const auto IsNationalAt = [&](int Offset) {
    const int Near = static_cast<int>(Day.Day) + Offset;
    if (Near >= 1 && Near <= 28) return (Days >> Near & 1) != 0;
    return IsNationalNear(Offset);
  };
  // Every observed holiday follows a national one, and up to 9999 no
  // neighbour raises: the day before settles most days at once.
  if (!IsNationalAt(-1)) return kNoHoliday;
  return ObservedHolidayAt(Date, Day.Weekday, [&](int Offset) {
    return Offset == -1 || IsNationalAt(Offset);
  });
}

}  // namespace detail

std::u16string_view HolidayName(TDateTime Date) {
  // Most days end at the cycle's table, before the serial is taken apart.
  // Bounds one day wide, as the decoding's: serials truncate toward zero.
  if (Date > kFirstDay - 1 && Date < kLastDay + 1) {
    const auto Serial = static_cast<TDaySerial>(Date);  // truncated, as decoded
    const detail::THolidayId Id =
        detail::HolidayOnSerial(Serial, Date, Serial == Date);
    return Id == detail::kNoHoliday ? std::u16string_view{}
                                    : detail::NameOf(Id);
  }
  // Before year 1, past 9999, NaN: every rule and neighbour asked as a
  // serial, each raising what it must.
  const std::u16string_view National = NationalHolidayName(Date);
  if (!National.empty()) return National;
  const detail::THolidayId Id = detail::ObservedHolidayAt(
      Date, std::chrono::weekday{DayOfWeek(Date) - 1u},
      [&](int Offset) { return !NationalHolidayName(Date + Offset).empty(); });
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
