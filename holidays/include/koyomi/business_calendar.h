// Business days: which days are open for work, the next and the previous
// one, a date adjusted by a convention, moving by a number of them and
// counting them over a range.
//
// Threads: const calls on one calendar may run in many threads at once. A
// calendar being changed (Close, Open, SetClosedWeekdays, assignment) must
// not be read or changed in any other thread at the same time. Calendars
// share nothing with each other.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "koyomi/date_routines.h"
#include "koyomi/export.h"

namespace koyomi {

// How Adjust moves a day that is not a business day. The modified ones stay
// in the day's month: where Following would leave it, ModifiedFollowing
// gives Preceding's answer, and the other way round.
enum class TBusinessDayConvention {
  Unadjusted,         // the day itself
  Following,          // the first business day on or after it
  ModifiedFollowing,  // Following, unless that leaves the month
  Preceding,          // the last business day on or before it
  ModifiedPreceding,  // Preceding, unless that leaves the month
};

// A working calendar: the days closed every week (Saturday and Sunday unless
// SetClosedWeekdays says otherwise) and every holiday (national, substitute
// and citizens') are closed, every other day is open, and days and ranges
// of one's own change that. A value: each calendar holds its own days, and
// copies are independent.
//
// Every date must exist and lie in the years 1 to 9999, except that the end
// of a range may be 10000-01-01; any other raises DateConversionError
// ("2026-02-30 is not a valid date"). An answer that would lie outside those
// years raises DateConversionError as well.
class TBusinessCalendar {
 public:
  TBusinessCalendar() = default;
  // A copy settles the original's own days first (see Close).
  KOYOMI_HOLIDAYS_API TBusinessCalendar(const TBusinessCalendar& Other);
  KOYOMI_HOLIDAYS_API TBusinessCalendar& operator=(const TBusinessCalendar& Other);
  TBusinessCalendar(TBusinessCalendar&& Other) noexcept = default;
  TBusinessCalendar& operator=(TBusinessCalendar&& Other) noexcept = default;

  // The days Japanese banks close by law (the Banking Act, article 15(1),
  // and its enforcement order, article 5(1)): Saturdays, Sundays, every
  // holiday and 31 December to 3 January. The Tokyo Stock Exchange closes
  // on the same days.
  KOYOMI_HOLIDAYS_API static TBusinessCalendar Banks();

  // The days closed every week, in place of Saturday and Sunday: {Wednesday}
  // for a shop closed on Wednesdays, {Sunday} for a six-day week, {} for
  // none. Days and ranges of one's own still win over it. Raises
  // DateConversionError for a weekday that is not one (std::chrono::weekday{9}).
  KOYOMI_HOLIDAYS_API void SetClosedWeekdays(
      std::initializer_list<std::chrono::weekday> Days);

  // Makes Day a day off of one's own (a company's year-end days).
  KOYOMI_HOLIDAYS_API void Close(std::chrono::year_month_day Day);
  // Makes Day a working day (a working Saturday or holiday).
  KOYOMI_HOLIDAYS_API void Open(std::chrono::year_month_day Day);
  // The same for every day of [From, To) (a summer break, a year-end week);
  // nothing when To <= From. A range costs once, not once per day.
  //
  // For any one day the last Close or Open that covers it wins, single or
  // ranged. The calls only note what they were given; the first question
  // after them settles the notes, in O(n log n) for n notes in any order.
  KOYOMI_HOLIDAYS_API void Close(std::chrono::year_month_day From,
                                 std::chrono::year_month_day To);
  KOYOMI_HOLIDAYS_API void Open(std::chrono::year_month_day From,
                                std::chrono::year_month_day To);

  KOYOMI_HOLIDAYS_API bool IsBusinessDay(std::chrono::year_month_day Day) const;

  // Day itself when it is a business day, else the first one after it.
  KOYOMI_HOLIDAYS_API std::chrono::year_month_day NextBusinessDay(
      std::chrono::year_month_day Day) const;
  // Day itself when it is a business day, else the last one before it.
  KOYOMI_HOLIDAYS_API std::chrono::year_month_day PreviousBusinessDay(
      std::chrono::year_month_day Day) const;

  // Day moved by Convention. "The 25th, or the business day before it" is
  // Adjust(2027y/May/25, TBusinessDayConvention::Preceding).
  KOYOMI_HOLIDAYS_API std::chrono::year_month_day Adjust(
      std::chrono::year_month_day Day, TBusinessDayConvention Convention) const;

  // The N-th business day after Day (N > 0) or before it (N < 0), Day itself
  // not counted: AddBusinessDays(Friday, 1) is the Monday after when that is
  // open. N = 0 gives NextBusinessDay(Day): Day when it is a business day,
  // else the next one. Long moves jump by counting, not by walking each day.
  KOYOMI_HOLIDAYS_API std::chrono::year_month_day AddBusinessDays(
      std::chrono::year_month_day Day, int N) const;

  // How many business days lie in [From, To); when To < From, minus those in
  // [To, From). Counts per holiday and per range of one's own in the range,
  // not per day: a century costs about as much as its ~2,000 holidays.
  KOYOMI_HOLIDAYS_API std::int64_t BusinessDaysBetween(
      std::chrono::year_month_day From, std::chrono::year_month_day To) const;

 private:
  // Days of one's own, [From, To), open or closed.
  struct TOwnRange {
    TDaySerial From;
    TDaySerial To;
    bool Open;
  };

  // Whether notes wait to be settled; copies carry its value. The settling
  // itself takes a lock the library keeps, so that const calls in many
  // threads settle the notes once.
  struct TPending {
    std::atomic<bool> Value{false};

    TPending() = default;
    TPending(const TPending& Other) noexcept : Value(Other.Value.load()) {}
    TPending& operator=(const TPending& Other) noexcept {
      Value = Other.Value.load();
      return *this;
    }
  };

  void Note(TDaySerial From, TDaySerial To, bool Open);
  // Settles the notes into m_Ranges; every question starts here.
  void Settle() const;
  bool IsOpen(TDaySerial Day) const;
  // The N-th business day from Start (N != 0), Start not counted; none when
  // it lies outside the years.
  std::optional<TDaySerial> Move(TDaySerial Start, std::int64_t N) const;
  // Business days in [First, End), First <= End.
  std::int64_t Count(TDaySerial First, TDaySerial End) const;
  // The days of [First, End), First <= End, that the weekly closures leave
  // open.
  std::int64_t OpenWeekdays(TDaySerial First, TDaySerial End) const;

  // Bit W (0 = Sunday ... 6 = Saturday) set: closed every week.
  std::uint8_t m_ClosedWeekdays = 1u << 0 | 1u << 6;
  // 31 December to 3 January closed every year, as banks are.
  bool m_YearEndClosed = false;
  // The settled days of one's own: in date order, disjoint, and no two that
  // touch with the same answer.
  mutable std::vector<TOwnRange> m_Ranges;
  // Close and Open calls not settled yet, in the order they were made.
  mutable std::vector<TOwnRange> m_Notes;
  mutable TPending m_Pending;
};

}  // namespace koyomi
