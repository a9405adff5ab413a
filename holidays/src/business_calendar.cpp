#include "koyomi/business_calendar.h"

#include <algorithm>
#include <array>
#include <string>

#include "rules.h"

namespace koyomi {
namespace {

using std::chrono::year_month_day;

// Within this many business days AddBusinessDays walks day by day; further
// off it jumps by counting.
constexpr std::int64_t kWalkedBusinessDays = 64;

bool IsWeekday(TDaySerial Day) {
  const TWeekday Weekday = WeekdayOf(Day);
  return Weekday != kSunday && Weekday != kSaturday;
}

bool IsHolidaySerial(TDaySerial Day) {
  return detail::HolidayOnSerial(Day, Day, true) != detail::kNoHoliday;
}

// Monday to Friday in [First, End), First <= End: five of every seven days,
// then the days left over one by one.
std::int64_t WeekdaysBetween(TDaySerial First, TDaySerial End) {
  const std::int64_t Days = End - First;
  std::int64_t Count = Days / 7 * 5;
  for (TDaySerial Day = End - static_cast<TDaySerial>(Days % 7); Day < End;
       ++Day)
    Count += IsWeekday(Day);
  return Count;
}

// The first of a calendar's own days in [From, To), in date order, that
// lies on or after Day.
template <class TIterator>
TIterator FirstOnOrAfter(TIterator From, TIterator To, TDaySerial Day) {
  return std::lower_bound(
      From, To, Day, [](const auto& Own, TDaySerial D) { return Own.Day < D; });
}

// N = 0: NextBusinessDay found none. One line, naming the day and the move.
[[noreturn]] void ThrowOutside(year_month_day Day, int N) {
  const std::string From = FormatIsoDate(Day);
  if (N == 0)
    throw DateConversionError("no business day on or after " + From +
                              " within the years 1 to 9999");
  throw DateConversionError(
      From + " moved by " + std::to_string(N) +
      (N == 1 || N == -1 ? " business day" : " business days") +
      " leaves the years 1 to 9999");
}

}  // namespace

void TBusinessCalendar::Close(year_month_day Day) { Set(Day, false); }

void TBusinessCalendar::Open(year_month_day Day) { Set(Day, true); }

void TBusinessCalendar::Set(year_month_day Day, bool Open) {
  const TDaySerial Serial = CheckedDaySerial(Day);
  const auto At = FirstOnOrAfter(m_OwnDays.begin(), m_OwnDays.end(), Serial);
  if (At != m_OwnDays.end() && At->Day == Serial)
    At->Open = Open;
  else
    m_OwnDays.insert(At, {Serial, Open});
}

bool TBusinessCalendar::IsOpen(TDaySerial Day) const {
  const auto At = FirstOnOrAfter(m_OwnDays.begin(), m_OwnDays.end(), Day);
  if (At != m_OwnDays.end() && At->Day == Day) return At->Open;
  return IsWeekday(Day) && !IsHolidaySerial(Day);
}

std::int64_t TBusinessCalendar::Count(TDaySerial First, TDaySerial End) const {
  if (First == End) return 0;
  std::int64_t Count = WeekdaysBetween(First, End);
  // Less the holidays on weekdays, from the years' lists.
  std::array<detail::TListedHoliday, detail::kMaxHolidaysPerYear> Listed;
  const int LastYear = int{ToYmd(End - 1).year()};
  for (int Year = int{ToYmd(First).year()}; Year <= LastYear; ++Year) {
    const std::size_t N = detail::HolidaysOfYear(Year, Listed.data());
    for (std::size_t I = 0; I < N; ++I) {
      const TDaySerial Day = Listed[I].Day;
      if (Day >= First && Day < End && IsWeekday(Day)) --Count;
    }
  }
  // Then each day of one's own that changes the answer.
  const auto From = FirstOnOrAfter(m_OwnDays.begin(), m_OwnDays.end(), First);
  const auto To = FirstOnOrAfter(From, m_OwnDays.end(), End);
  for (auto Own = From; Own != To; ++Own) {
    const bool Usually = IsWeekday(Own->Day) && !IsHolidaySerial(Own->Day);
    Count += static_cast<int>(Own->Open) - static_cast<int>(Usually);
  }
  return Count;
}

bool TBusinessCalendar::IsBusinessDay(year_month_day Day) const {
  return IsOpen(CheckedDaySerial(Day));
}

year_month_day TBusinessCalendar::NextBusinessDay(year_month_day Day) const {
  for (TDaySerial D = CheckedDaySerial(Day); D <= kLastDay; ++D)
    if (IsOpen(D)) return ToYmd(D);
  ThrowOutside(Day, 0);
}

year_month_day TBusinessCalendar::AddBusinessDays(year_month_day Day,
                                                  int N) const {
  if (N == 0) return NextBusinessDay(Day);
  const TDaySerial Start = CheckedDaySerial(Day);
  // Business days still to pass; Cursor is the next day to look at.
  std::int64_t Remaining = N > 0 ? std::int64_t{N} : -std::int64_t{N};
  if (N > 0) {
    TDaySerial Cursor = Start + 1;
    // A span of Remaining - 1 days holds fewer business days than are
    // left, so a jump never passes the answer.
    while (Remaining > kWalkedBusinessDays && Cursor < detail::kEndOfDays) {
      const auto End = static_cast<TDaySerial>(
          std::min<std::int64_t>(Cursor + Remaining - 1, detail::kEndOfDays));
      Remaining -= Count(Cursor, End);
      Cursor = End;
    }
    for (; Cursor <= kLastDay; ++Cursor)
      if (IsOpen(Cursor) && --Remaining == 0) return ToYmd(Cursor);
  } else {
    TDaySerial Cursor = Start - 1;
    while (Remaining > kWalkedBusinessDays && Cursor >= kFirstDay) {
      const auto First = static_cast<TDaySerial>(
          std::max<std::int64_t>(Cursor - Remaining + 2, kFirstDay));
      Remaining -= Count(First, Cursor + 1);
      Cursor = First - 1;
    }
    for (; Cursor >= kFirstDay; --Cursor)
      if (IsOpen(Cursor) && --Remaining == 0) return ToYmd(Cursor);
  }
  ThrowOutside(Day, N);
}

std::int64_t TBusinessCalendar::BusinessDaysBetween(year_month_day From,
                                                    year_month_day To) const {
  const TDaySerial First = detail::CheckedEndSerial(From);
  const TDaySerial End = detail::CheckedEndSerial(To);
  return First <= End ? Count(First, End) : -Count(End, First);
}

}  // namespace koyomi
