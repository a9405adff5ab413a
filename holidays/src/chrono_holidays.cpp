#include "koyomi/chrono_holidays.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string>

#include "observed_rule.h"
#include "rules.h"

namespace koyomi {
namespace detail {
namespace {

using std::chrono::months;
using std::chrono::year;
using std::chrono::year_month;
using std::chrono::year_month_day;

// The holiday on Date; raises DateConversionError for a date that is not
// valid. Most days end at the first test.
THolidayId HolidayIdOn(year_month_day Date) {
  if (!IsValidDate(Date)) CheckedDaySerial(Date);  // raises
  if (!MayBeHoliday(int{Date.year()}, unsigned{Date.month()}, unsigned{Date.day()}))
    return kNoHoliday;
  return HolidayOn(Date);
}

THoliday ToHoliday(year_month_day Date, THolidayId Id) {
  return {Date, KindOf(Id), NameOf(Id), Utf8NameOf(Id), EnglishNameOf(Id)};
}

// A holiday of a year's list.
THoliday ToHoliday(const TListedHoliday& Listed) { return ToHoliday(ToYmd(Listed.Day), Listed.Id); }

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
  // Fourteen months at most: a year and the month either side.
  static constexpr std::size_t kDays = 31 + 366 + 31;
  TDaySerial m_First;
  std::array<std::uint64_t, (kDays + 63) / 64> m_Bits{};
};

}  // namespace

std::size_t HolidaysOfMonths(int Year, unsigned FirstMonth, unsigned LastMonth,
                             TListedHoliday* Out) {
  using std::chrono::month;
  if (Year < kFirstHolidayYear) return 0;
  // The national holidays of the months, and of the month either side where
  // they can matter. An observed day looks back over a run of national
  // holidays that ends on the day before it (at most six days, to a Sunday),
  // so the month before matters only when a national holiday can fall on its
  // last day; it looks one day on, so the month after matters only when one
  // can fall on its 1st (1 January, and 1 May 2019).
  constexpr std::uint32_t kLastDaysOfAnyMonth = 0xFu << 28;  // 28th to 31st
  const year_month First = year{Year} / month{FirstMonth};
  const year_month Last = year{Year} / month{LastMonth};
  const year_month Before = First - months{1};
  const year_month After = Last + months{1};
  const year_month WindowStart =
      (kMayBeNational[unsigned{Before.month()}] & kLastDaysOfAnyMonth) != 0 ? Before : First;
  const year_month WindowEnd =
      (kMayBeNational[unsigned{After.month()}] & std::uint32_t{1} << 1) != 0 ? After : Last;

  std::array<TListedHoliday, 14 * kMaxRulesPerMonth> National;
  std::size_t NationalCount = 0;
  TNationalDays IsNational(ToDaySerial(WindowStart / 1));
  // M = M + months{1} rather than +=: the += of LLVM 14's libc++ (that of
  // emscripten 3.1.6) keeps the year, so December would go back to January.
  for (year_month M = WindowStart; M <= WindowEnd; M = M + months{1}) {
    const TDaySerial Start = ToDaySerial(M / 1);
    std::array<TMonthHoliday, kMaxRulesPerMonth> OfMonth;
    const std::size_t Count = NationalHolidaysOfMonth(
        int{M.year()}, unsigned{M.month()}, WeekdayOf(Start), OfMonth.data());
    for (std::size_t I = 0; I < Count; ++I) {
      const TDaySerial Day = Start + OfMonth[I].Day - 1;
      National[NationalCount++] = {Day, OfMonth[I].Id};
      IsNational.Add(Day);
    }
  }

  // Each observed holiday falls on the day after a national holiday, so
  // taking the national ones in order, each followed by its next day when
  // that is observed, gives the months in date order.
  const TDaySerial SpanStart = ToDaySerial(First / 1);
  const TDaySerial SpanEnd = ToDaySerial((Last + months{1}) / 1);
  const auto InSpan = [&](TDaySerial Day) {
    return Day >= SpanStart && Day < SpanEnd;
  };
  std::size_t Count = 0;
  for (std::size_t I = 0; I < NationalCount; ++I) {
    const TDaySerial Day = National[I].Day;
    if (InSpan(Day)) Out[Count++] = National[I];
    const TDaySerial Next = Day + 1;
    if (!InSpan(Next) || IsNational.Has(Next)) continue;
    const THolidayId Id = ObservedHolidayAt(
        kSerialEpoch + std::chrono::days{Next},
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
  return detail::ToHoliday(Date, Id);
}

std::optional<THoliday> NextHoliday(std::chrono::year_month_day From) {
  using std::chrono::months;
  const TDaySerial Start = CheckedDaySerial(From);
  std::chrono::year_month Month = From.year() / From.month();
  unsigned FirstDay{From.day()};
  if (Start < detail::kFirstHolidayDay)
    Month = std::chrono::year{detail::kFirstHolidayYear} / std::chrono::January, FirstDay = 1;
  std::array<detail::TListedHoliday, detail::kMaxHolidaysPerYear> Listed;
  // A month at a time, each from the rules of that month alone; a month
  // whose days from FirstDay on can hold no holiday in any year is passed
  // over unasked. No year goes without a holiday for more than a few months.
  for (; Month.year() <= std::chrono::year{kLastYear}; Month = Month + months{1}, FirstDay = 1) {
    if ((detail::kMayBeHoliday[unsigned{Month.month()}] >> FirstDay) == 0) continue;
    const std::size_t Count = detail::HolidaysOfMonths(
        int{Month.year()}, unsigned{Month.month()}, unsigned{Month.month()}, Listed.data());
    for (std::size_t I = 0; I < Count; ++I)
      if (Listed[I].Day >= Start) return detail::ToHoliday(Listed[I]);
  }
  return std::nullopt;
}

std::optional<THoliday> PreviousHoliday(std::chrono::year_month_day From) {
  using std::chrono::months;
  const TDaySerial Start = CheckedDaySerial(From);
  const std::chrono::year_month FirstListed =
      std::chrono::year{detail::kFirstHolidayYear} / std::chrono::January;
  std::array<detail::TListedHoliday, detail::kMaxHolidaysPerYear> Listed;
  unsigned LastDay{From.day()};
  for (std::chrono::year_month Month = From.year() / From.month(); Month >= FirstListed;
       Month = Month - months{1}, LastDay = 31) {
    // Days 1 to LastDay; the 31st's bit is the last.
    const std::uint32_t UpToLastDay = ~std::uint32_t{0} >> (31 - LastDay);
    if ((detail::kMayBeHoliday[unsigned{Month.month()}] & UpToLastDay) == 0) continue;
    const std::size_t Count = detail::HolidaysOfMonths(
        int{Month.year()}, unsigned{Month.month()}, unsigned{Month.month()}, Listed.data());
    for (std::size_t I = Count; I-- > 0;)
      if (Listed[I].Day <= Start) return detail::ToHoliday(Listed[I]);
  }
  return std::nullopt;
}

std::ostream& operator<<(std::ostream& Out, THolidayKind Kind) {
  switch (Kind) {
    case THolidayKind::National:
      return Out << "national";
    case THolidayKind::Substitute:
      return Out << "substitute";
    case THolidayKind::Citizens:
      return Out << "citizens";
  }
  // A value cast from outside the enumeration: shown, not hidden.
  return Out << "THolidayKind(" << static_cast<int>(Kind) << ')';
}

std::ostream& operator<<(std::ostream& Out, const THoliday& Holiday) {
  return Out << FormatIsoDate(Holiday.Date) << ' ' << Holiday.NameUtf8 << " ("
             << Holiday.EnglishName << ", " << Holiday.Kind << ')';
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
    Holidays.push_back(detail::ToHoliday(Listed[I]));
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
        Holidays.push_back(detail::ToHoliday(Listed[I]));
  }
  return Holidays;
}

}  // namespace koyomi
