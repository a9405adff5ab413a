#include "koyomi/chrono_holidays.h"

#include <algorithm>
#include <array>
#include <string>

#include "observed_rule.h"
#include "rules.h"

namespace koyomi {
namespace detail {
namespace {

using std::chrono::year;
using std::chrono::year_month_day;

// The holiday on Date; raises DateConversionError for a date that is not
// valid. Most days end at the first test, before any serial is computed.
THolidayId HolidayIdOn(year_month_day Date) {
  if (!IsValidDate(Date)) CheckedDaySerial(Date);  // raises
  const int Year{Date.year()};
  const unsigned Month{Date.month()}, Day{Date.day()};
  if (!MayBeHoliday(Year, Month, Day)) return kNoHoliday;
  const TDaySerial Serial = ToDaySerial(Date);
  return HolidayOn({Year, Month, Day, WeekdayOf(Serial)}, Serial, true);
}

THoliday ToHoliday(TDaySerial Day, THolidayId Id) {
  return {ToYmd(Day), KindOf(Id), NameOf(Id), Utf8NameOf(Id),
          EnglishNameOf(Id)};
}

// Which days of a span of serials are national holidays: one bit a day.
class TNationalDays {
 public:
  explicit TNationalDays(TDaySerial First) : m_First(First) {}

  // Day must lie in the span.
  void Add(TDaySerial Day) {
    const auto At = static_cast<std::size_t>(Day - m_First);
    m_Bits[At / 64] |= std::uint64_t{1} << (At % 64);
  }
  bool Has(TDaySerial Day) const {
    const auto At = static_cast<std::size_t>(Day - m_First);
    return Day >= m_First && At < kDays &&
           (m_Bits[At / 64] >> (At % 64) & 1) != 0;
  }

 private:
  // December of the year before, the year, January of the year after.
  static constexpr std::size_t kDays = 31 + 366 + 31;
  TDaySerial m_First;
  std::array<std::uint64_t, (kDays + 63) / 64> m_Bits{};
};

}  // namespace

std::size_t HolidaysOfYear(int Year, TListedHoliday* Out) {
  if (Year < kFirstHolidayYear) return 0;
  // The national holidays from December of the year before to January of
  // the year after: an observed day of the year may look that far (six days
  // back to a Sunday, one day on to the next holiday).
  struct TMonthOfWindow {
    int Year;
    unsigned Month;
  };
  std::array<TMonthOfWindow, 14> Months{};
  Months[0] = {Year - 1, 12};
  for (unsigned M = 1; M <= 12; ++M) Months[M] = {Year, M};
  Months[13] = {Year + 1, 1};

  std::array<TListedHoliday, 14 * kMaxRulesPerMonth> National;
  std::size_t NationalCount = 0;
  const TDaySerial WindowStart = ToDaySerial(year{Year - 1} / 12 / 1);
  TNationalDays IsNational(WindowStart);
  for (const TMonthOfWindow& M : Months) {
    const TDaySerial First =
        ToDaySerial(year{M.Year} / std::chrono::month{M.Month} / 1);
    std::array<TMonthHoliday, kMaxRulesPerMonth> OfMonth;
    const std::size_t Count = NationalHolidaysOfMonth(
        M.Year, M.Month, WeekdayOf(First), OfMonth.data());
    for (std::size_t I = 0; I < Count; ++I) {
      const TDaySerial Day = First + OfMonth[I].Day - 1;
      National[NationalCount++] = {Day, OfMonth[I].Id};
      IsNational.Add(Day);
    }
  }

  // Each observed holiday falls on the day after a national holiday, so
  // taking the national ones in order, each followed by its next day when
  // that is observed, gives the year in date order.
  const TDaySerial YearStart = ToDaySerial(year{Year} / 1 / 1);
  const TDaySerial YearEnd = ToDaySerial(year{Year + 1} / 1 / 1);
  const auto InYear = [&](TDaySerial Day) {
    return Day >= YearStart && Day < YearEnd;
  };
  std::size_t Count = 0;
  for (std::size_t I = 0; I < NationalCount; ++I) {
    const TDaySerial Day = National[I].Day;
    if (InYear(Day)) Out[Count++] = National[I];
    const TDaySerial Next = Day + 1;
    if (!InYear(Next) || IsNational.Has(Next)) continue;
    const THolidayId Id = ObservedHolidayAt(
        Next, WeekdayOf(Next),
        [&](int Offset) { return IsNational.Has(Next + Offset); });
    if (Id != kNoHoliday) Out[Count++] = {Next, Id};
  }
  return Count;
}

}  // namespace detail

bool IsHoliday(std::chrono::year_month_day Date) {
  return detail::HolidayIdOn(Date) != detail::kNoHoliday;
}

std::u16string_view HolidayName(std::chrono::year_month_day Date) {
  const detail::THolidayId Id = detail::HolidayIdOn(Date);
  return Id == detail::kNoHoliday ? std::u16string_view{} : detail::NameOf(Id);
}

std::optional<THoliday> HolidayOn(std::chrono::year_month_day Date) {
  const detail::THolidayId Id = detail::HolidayIdOn(Date);
  if (Id == detail::kNoHoliday) return std::nullopt;
  return detail::ToHoliday(ToDaySerial(Date), Id);
}

std::vector<THoliday> HolidaysInYear(std::chrono::year Year) {
  if (!(Year >= std::chrono::year{kFirstYear} &&
        Year <= std::chrono::year{kLastYear}))
    throw DateConversionError("year " + std::to_string(int{Year}) +
                              " lies outside the years 1 to 9999");
  std::array<detail::TListedHoliday, detail::kMaxHolidaysPerYear> Listed;
  const std::size_t Count = detail::HolidaysOfYear(int{Year}, Listed.data());
  std::vector<THoliday> Holidays;
  Holidays.reserve(Count);
  for (std::size_t I = 0; I < Count; ++I)
    Holidays.push_back(detail::ToHoliday(Listed[I].Day, Listed[I].Id));
  return Holidays;
}

std::vector<THoliday> HolidaysBetween(std::chrono::year_month_day From,
                                      std::chrono::year_month_day To) {
  const TDaySerial First = CheckedDaySerial(From);
  const TDaySerial End = detail::CheckedEndSerial(To);
  std::vector<THoliday> Holidays;
  if (First >= End) return Holidays;
  const int FirstYear = std::max(int{From.year()}, detail::kFirstHolidayYear);
  const int LastYear = int{ToYmd(End - 1).year()};
  // About 20 holidays a year; one allocation for most ranges.
  if (LastYear >= FirstYear)
    Holidays.reserve(static_cast<std::size_t>(LastYear - FirstYear + 1) * 20);
  std::array<detail::TListedHoliday, detail::kMaxHolidaysPerYear> Listed;
  for (int Year = FirstYear; Year <= LastYear; ++Year) {
    const std::size_t Count = detail::HolidaysOfYear(Year, Listed.data());
    for (std::size_t I = 0; I < Count; ++I)
      if (Listed[I].Day >= First && Listed[I].Day < End)
        Holidays.push_back(detail::ToHoliday(Listed[I].Day, Listed[I].Id));
  }
  return Holidays;
}

}  // namespace koyomi
