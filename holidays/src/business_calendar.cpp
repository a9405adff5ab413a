#include "koyomi/business_calendar.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <mutex>
#include <optional>
#include <queue>
#include <string>

#include "rules.h"

namespace koyomi {
namespace {

using std::chrono::year_month_day;

// Within this many business days a move walks day by day; further off it
// jumps by counting.
constexpr std::int64_t kWalkedBusinessDays = 64;
// A walk looks at most this many days before counting takes over, so that
// long runs of closed days cost per holiday too.
constexpr std::int64_t kWalkedDays = 64;

constexpr std::uint8_t kAllWeekdays = 0x7F;

// 0 = Sunday ... 6 = Saturday.
unsigned WeekdayIndex(TDaySerial Day) { return WeekdayOf(Day).c_encoding(); }

bool IsHolidaySerial(TDaySerial Day) {
  return detail::MayBeHolidayOnSerial(Day) &&
         detail::HolidayOn(ToYmd(Day), kSerialEpoch + std::chrono::days{Day}) != detail::kNoHoliday;
}

// 31 December to 3 January.
bool IsYearEnd(year_month_day Date) {
  const unsigned Month{Date.month()}, Day{Date.day()};
  return (Month == 12 && Day == 31) || (Month == 1 && Day <= 3);
}

// A Close or Open as noted, with its place in the order of the calls.
struct TNote {
  TDaySerial From;
  TDaySerial To;
  bool Open;
  std::size_t Order;
};

// Notes in order of From, by two stable passes of 11 bits over the day
// within the years: the same cost whatever order the calls came in.
void SortByFrom(std::vector<TNote>& Notes) {
  constexpr int kBits = 11;
  constexpr std::uint32_t kBuckets = 1u << kBits;
  static_assert(kLastDay + 1 - kFirstDay <= std::int64_t{1} << (2 * kBits));
  std::vector<TNote> Sorted(Notes.size());
  for (int Shift = 0; Shift < 2 * kBits; Shift += kBits) {
    std::vector<std::size_t> Start(kBuckets + 1);
    const auto Bucket = [&](const TNote& N) {
      return (static_cast<std::uint32_t>(N.From - kFirstDay) >> Shift) & (kBuckets - 1);
    };
    for (const TNote& N : Notes) ++Start[Bucket(N) + 1];
    for (std::uint32_t B = 0; B < kBuckets; ++B) Start[B + 1] += Start[B];
    for (const TNote& N : Notes) Sorted[Start[Bucket(N)]++] = N;
    Notes.swap(Sorted);
  }
}

// The lock that settles Calendar's notes. Settling is rare (the first
// question after Close or Open calls), so calendars share a few locks picked
// by their address instead of each carrying a mutex; two that share one only
// wait for each other's settling.
std::mutex& SettlingLock(const TBusinessCalendar* Calendar) {
  static std::array<std::mutex, 64> Locks;
  const auto Address = reinterpret_cast<std::uintptr_t>(Calendar);
  return Locks[Address / alignof(TBusinessCalendar) % Locks.size()];
}

// Appends [From, To) to Ranges, joined with the last one when they touch
// with the same answer.
template <class TRange>
void Append(std::vector<TRange>& Ranges, TDaySerial From, TDaySerial To, bool Open) {
  if (From >= To) return;
  if (!Ranges.empty() && Ranges.back().To == From && Ranges.back().Open == Open)
    Ranges.back().To = To;
  else
    Ranges.push_back({From, To, Open});
}

}  // namespace

TBusinessCalendar::TBusinessCalendar(const TBusinessCalendar& Other) {
  *this = Other;
}

TBusinessCalendar& TBusinessCalendar::operator=(const TBusinessCalendar& Other) {
  if (this == &Other) return *this;
  // Settled first: other threads may be asking Other at the same time.
  Other.Settle();
  m_ClosedWeekdays = Other.m_ClosedWeekdays;
  m_YearEndClosed = Other.m_YearEndClosed;
  m_Ranges = Other.m_Ranges;
  m_Notes.clear();
  m_Pending.Value = false;
  return *this;
}

TBusinessCalendar TBusinessCalendar::Banks() {
  TBusinessCalendar Calendar;
  Calendar.m_YearEndClosed = true;
  return Calendar;
}

void TBusinessCalendar::SetClosedWeekdays(
    std::initializer_list<std::chrono::weekday> Days) {
  std::uint8_t Closed = 0;
  for (const std::chrono::weekday Day : Days) {
    if (!Day.ok())
      throw DateConversionError("weekday " + std::to_string(Day.c_encoding()) +
                                " lies outside 0 (Sunday) to 6 (Saturday)");
    Closed |= static_cast<std::uint8_t>(1u << Day.c_encoding());
  }
  m_ClosedWeekdays = Closed;
}

void TBusinessCalendar::Close(year_month_day Day) {
  const TDaySerial Serial = CheckedDaySerial(Day);
  Note(Serial, Serial + 1, false);
}

void TBusinessCalendar::Open(year_month_day Day) {
  const TDaySerial Serial = CheckedDaySerial(Day);
  Note(Serial, Serial + 1, true);
}

void TBusinessCalendar::Close(year_month_day From, year_month_day To) {
  Note(detail::CheckedEndSerial(From), detail::CheckedEndSerial(To), false);
}

void TBusinessCalendar::Open(year_month_day From, year_month_day To) {
  Note(detail::CheckedEndSerial(From), detail::CheckedEndSerial(To), true);
}

void TBusinessCalendar::Note(TDaySerial From, TDaySerial To, bool Open) {
  if (From >= To) return;
  m_Notes.push_back({From, To, Open});
  m_Pending.Value.store(true, std::memory_order_relaxed);
}

void TBusinessCalendar::Settle() const {
  if (!m_Pending.Value.load(std::memory_order_acquire)) return;
  const std::lock_guard Lock(SettlingLock(this));
  if (!m_Pending.Value.load(std::memory_order_relaxed)) return;

  std::vector<TNote> Notes;
  Notes.reserve(m_Notes.size());
  for (std::size_t I = 0; I < m_Notes.size(); ++I)
    Notes.push_back({m_Notes[I].From, m_Notes[I].To, m_Notes[I].Open, I});
  SortByFrom(Notes);

  // Where notes overlap the latest call wins: sweep the days in order with
  // the notes that cover them, the latest on top. A note that ends beneath
  // the top changes nothing and leaves when it comes up.
  std::vector<TOwnRange> Noted;
  const auto Later = [](const TNote& A, const TNote& B) { return A.Order < B.Order; };
  std::priority_queue<TNote, std::vector<TNote>, decltype(Later)> Covering(Later);
  std::size_t Next = 0;
  TDaySerial At = Notes.empty() ? 0 : Notes.front().From;
  while (Next < Notes.size() || !Covering.empty()) {
    while (Next < Notes.size() && Notes[Next].From == At) Covering.push(Notes[Next++]);
    while (!Covering.empty() && Covering.top().To <= At) Covering.pop();
    if (Covering.empty()) {
      if (Next < Notes.size()) At = Notes[Next].From;
      continue;
    }
    TDaySerial Until = Covering.top().To;
    if (Next < Notes.size()) Until = std::min(Until, Notes[Next].From);
    Append(Noted, At, Until, Covering.top().Open);
    At = Until;
  }

  // The settled ranges less the noted days, then both together in order.
  std::vector<TOwnRange> Kept;
  std::size_t First = 0;
  for (const TOwnRange& Range : m_Ranges) {
    TDaySerial From = Range.From;
    while (First < Noted.size() && Noted[First].To <= From) ++First;
    for (std::size_t I = First; I < Noted.size() && Noted[I].From < Range.To; ++I) {
      if (Noted[I].From > From) Kept.push_back({From, Noted[I].From, Range.Open});
      From = std::max(From, Noted[I].To);
    }
    if (From < Range.To) Kept.push_back({From, Range.To, Range.Open});
  }
  std::vector<TOwnRange> Ranges;
  Ranges.reserve(Kept.size() + Noted.size());
  std::size_t K = 0, N = 0;
  while (K < Kept.size() || N < Noted.size()) {
    const TOwnRange& R = N == Noted.size() || (K < Kept.size() && Kept[K].From < Noted[N].From)
                             ? Kept[K++]
                             : Noted[N++];
    Append(Ranges, R.From, R.To, R.Open);
  }
  m_Ranges.swap(Ranges);
  m_Notes.clear();
  m_Pending.Value.store(false, std::memory_order_release);
}

bool TBusinessCalendar::IsOpen(TDaySerial Day) const {
  const auto At = std::upper_bound(
      m_Ranges.begin(), m_Ranges.end(), Day,
      [](TDaySerial D, const TOwnRange& Range) { return D < Range.From; });
  if (At != m_Ranges.begin() && std::prev(At)->To > Day) return std::prev(At)->Open;
  if ((m_ClosedWeekdays >> WeekdayIndex(Day) & 1) != 0) return false;
  if (m_YearEndClosed && IsYearEnd(ToYmd(Day))) return false;
  return !IsHolidaySerial(Day);
}

std::int64_t TBusinessCalendar::OpenWeekdays(TDaySerial First, TDaySerial End) const {
  const unsigned Open = ~m_ClosedWeekdays & kAllWeekdays;
  const std::int64_t Days = End - First;
  // Whole weeks, then the days left over: a window of the open days
  // starting at First's weekday.
  const unsigned Twice = Open | Open << 7;
  const unsigned LeftOver = static_cast<unsigned>(Days % 7);
  const unsigned Window = Twice >> WeekdayIndex(First) & ((1u << LeftOver) - 1);
  return Days / 7 * std::popcount(Open) + std::popcount(Window);
}

std::int64_t TBusinessCalendar::Count(TDaySerial First, TDaySerial End) const {
  if (First >= End) return 0;
  std::int64_t Count = OpenWeekdays(First, End);

  // The ranges of one's own in [First, End) answer for their days.
  auto Own = std::upper_bound(
      m_Ranges.begin(), m_Ranges.end(), First,
      [](TDaySerial D, const TOwnRange& Range) { return D < Range.From; });
  if (Own != m_Ranges.begin() && std::prev(Own)->To > First) --Own;
  const auto OwnEnd = std::lower_bound(
      Own, m_Ranges.end(), End,
      [](const TOwnRange& Range, TDaySerial D) { return Range.From < D; });
  for (auto Range = Own; Range != OwnEnd; ++Range) {
    const TDaySerial From = std::max(Range->From, First);
    const TDaySerial To = std::min(Range->To, End);
    Count += (Range->Open ? To - From : 0) - OpenWeekdays(From, To);
  }

  // Less the other days that the weeks leave open but a holiday or the
  // year's end closes, from the lists of the months in the range. With every
  // weekday closed there are none, and a search for an open day that is
  // not there costs per range of one's own, not per year.
  if (m_ClosedWeekdays == kAllWeekdays) return Count;
  const year_month_day FirstDate = ToYmd(First), LastDate = ToYmd(End - 1);
  std::array<detail::TListedHoliday, detail::kMaxHolidaysPerYear + 4> Closed;
  for (int Year = int{FirstDate.year()}; Year <= int{LastDate.year()}; ++Year) {
    const unsigned FirstMonth = Year == int{FirstDate.year()} ? unsigned{FirstDate.month()} : 1;
    const unsigned LastMonth = Year == int{LastDate.year()} ? unsigned{LastDate.month()} : 12;
    std::size_t Listed = detail::HolidaysOfMonths(Year, FirstMonth, LastMonth, Closed.data());
    if (m_YearEndClosed) {
      const auto Add = [&](unsigned Month, unsigned Day) {
        Closed[Listed++] = {ToDaySerial(std::chrono::year{Year} / Month / Day), detail::kNoHoliday};
      };
      if (FirstMonth == 1) Add(1, 1), Add(1, 2), Add(1, 3);
      if (LastMonth == 12) Add(12, 31);
      std::sort(Closed.begin(), Closed.begin() + static_cast<std::ptrdiff_t>(Listed),
                [](const auto& A, const auto& B) { return A.Day < B.Day; });
    }
    for (std::size_t I = 0; I < Listed; ++I) {
      const TDaySerial Day = Closed[I].Day;
      if (Day < First || Day >= End || (I > 0 && Closed[I - 1].Day == Day) ||
          (m_ClosedWeekdays >> WeekdayIndex(Day) & 1) != 0)
        continue;
      while (Own != OwnEnd && Own->To <= Day) ++Own;
      if (Own == OwnEnd || Own->From > Day) --Count;
    }
  }
  return Count;
}

std::optional<TDaySerial> TBusinessCalendar::Move(TDaySerial Start,
                                                 std::int64_t N) const {
  const int Step = N > 0 ? 1 : -1;
  std::int64_t Remaining = N > 0 ? N : -N;
  TDaySerial Cursor = Start + Step;
  const auto DaysLeft = [&]() -> std::int64_t {
    return Step > 0 ? std::int64_t{detail::kEndOfDays} - Cursor
                    : std::int64_t{Cursor} - kFirstDay + 1;
  };
  // Business days among the Length days from Cursor on, in the move's
  // direction.
  const auto CountAhead = [&](std::int64_t Length) {
    const auto Days = static_cast<TDaySerial>(Length);
    return Step > 0 ? Count(Cursor, Cursor + Days) : Count(Cursor - Days + 1, Cursor + 1);
  };
  const auto Walk = [&](std::int64_t Length) {
    for (; Length > 0; --Length, Cursor += Step)
      if (IsOpen(Cursor) && --Remaining == 0) return true;
    return false;
  };

  // Far off: Remaining - 1 days hold fewer business days than are left, so
  // a jump over them never passes the answer.
  while (Remaining > kWalkedBusinessDays && DaysLeft() > 0) {
    const std::int64_t Length = std::min(Remaining - 1, DaysLeft());
    Remaining -= CountAhead(Length);
    Cursor += static_cast<TDaySerial>(Step * Length);
  }
  if (Walk(std::min(kWalkedDays, DaysLeft()))) return Cursor;
  // Open days are rare here: count spans that double until one holds the
  // answer, then halve it down to a walk.
  std::int64_t Length = kWalkedDays;
  for (;; Length *= 2) {
    if (DaysLeft() <= 0) return std::nullopt;
    Length = std::min(Length, DaysLeft());
    const std::int64_t Found = CountAhead(Length);
    if (Found >= Remaining) break;
    Remaining -= Found;
    Cursor += static_cast<TDaySerial>(Step * Length);
  }
  while (Length > kWalkedDays) {
    const std::int64_t Half = Length / 2;
    const std::int64_t Found = CountAhead(Half);
    if (Found >= Remaining) {
      Length = Half;
    } else {
      Remaining -= Found;
      Cursor += static_cast<TDaySerial>(Step * Half);
      Length -= Half;
    }
  }
  Walk(Length);
  return Cursor;
}

bool TBusinessCalendar::IsBusinessDay(year_month_day Day) const {
  const TDaySerial Serial = CheckedDaySerial(Day);
  Settle();
  return IsOpen(Serial);
}

year_month_day TBusinessCalendar::NextBusinessDay(year_month_day Day) const {
  const TDaySerial Serial = CheckedDaySerial(Day);
  Settle();
  if (IsOpen(Serial)) return Day;
  if (const std::optional<TDaySerial> Next = Move(Serial, 1)) return ToYmd(*Next);
  throw DateConversionError("no business day on or after " + FormatIsoDate(Day) +
                            " within the years 1 to 9999");
}

year_month_day TBusinessCalendar::PreviousBusinessDay(year_month_day Day) const {
  const TDaySerial Serial = CheckedDaySerial(Day);
  Settle();
  if (IsOpen(Serial)) return Day;
  if (const std::optional<TDaySerial> Previous = Move(Serial, -1)) return ToYmd(*Previous);
  throw DateConversionError("no business day on or before " + FormatIsoDate(Day) +
                            " within the years 1 to 9999");
}

year_month_day TBusinessCalendar::Adjust(year_month_day Day,
                                         TBusinessDayConvention Convention) const {
  const TDaySerial Serial = CheckedDaySerial(Day);
  Settle();
  if (Convention == TBusinessDayConvention::Unadjusted || IsOpen(Serial)) return Day;
  // The same month of the same year: a move past a closed year may land in
  // the same month of another.
  const auto InMonth = [&](const std::optional<TDaySerial>& Found) {
    if (!Found) return false;
    const year_month_day Date = ToYmd(*Found);
    return Date.year() == Day.year() && Date.month() == Day.month();
  };
  switch (Convention) {
    case TBusinessDayConvention::Following:
      return NextBusinessDay(Day);
    case TBusinessDayConvention::Preceding:
      return PreviousBusinessDay(Day);
    case TBusinessDayConvention::ModifiedFollowing: {
      const std::optional<TDaySerial> Next = Move(Serial, 1);
      return InMonth(Next) ? ToYmd(*Next) : PreviousBusinessDay(Day);
    }
    case TBusinessDayConvention::ModifiedPreceding: {
      const std::optional<TDaySerial> Previous = Move(Serial, -1);
      return InMonth(Previous) ? ToYmd(*Previous) : NextBusinessDay(Day);
    }
    case TBusinessDayConvention::Unadjusted:
      break;
  }
  throw DateConversionError("business day convention " +
                            std::to_string(static_cast<int>(Convention)) + " is none of "
                            "TBusinessDayConvention's");
}

year_month_day TBusinessCalendar::AddBusinessDays(year_month_day Day, int N) const {
  if (N == 0) return NextBusinessDay(Day);
  const TDaySerial Serial = CheckedDaySerial(Day);
  Settle();
  if (const std::optional<TDaySerial> Moved = Move(Serial, N)) return ToYmd(*Moved);
  throw DateConversionError(FormatIsoDate(Day) + " moved by " + std::to_string(N) +
                            (N == 1 || N == -1 ? " business day" : " business days") +
                            " leaves the years 1 to 9999");
}

std::int64_t TBusinessCalendar::BusinessDaysBetween(year_month_day From,
                                                    year_month_day To) const {
  const TDaySerial First = detail::CheckedEndSerial(From);
  const TDaySerial End = detail::CheckedEndSerial(To);
  Settle();
  return First <= End ? Count(First, End) : -Count(End, First);
}

}  // namespace koyomi
