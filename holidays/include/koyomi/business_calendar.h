// Business days: which days are open for work, the next one, moving by a
// number of them, and counting them over a range.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "koyomi/date_routines.h"
#include "koyomi/export.h"

namespace koyomi {

// A working calendar: Saturdays, Sundays and every holiday (national,
// substitute and citizens') are closed, every other day is open, and days
// of one's own change that day by day. A value: each calendar holds its own
// days, and copies are independent (no state is shared between calendars).
//
// Every date must exist and lie in the years 1 to 9999, except that the end
// of a range may be 10000-01-01; any other raises DateConversionError
// ("2026-02-30 is not a valid date"). An answer that would lie outside those
// years raises DateConversionError as well.
class TBusinessCalendar {
 public:
  // Makes Day a day off of one's own (a company's year-end days).
  KOYOMI_HOLIDAYS_API void Close(std::chrono::year_month_day Day);
  // Makes Day a working day (a working Saturday or holiday). For one day the
  // last Close or Open wins.
  KOYOMI_HOLIDAYS_API void Open(std::chrono::year_month_day Day);

  KOYOMI_HOLIDAYS_API bool IsBusinessDay(std::chrono::year_month_day Day) const;

  // Day itself when it is a business day, else the first one after it.
  KOYOMI_HOLIDAYS_API std::chrono::year_month_day NextBusinessDay(
      std::chrono::year_month_day Day) const;

  // The N-th business day after Day (N > 0) or before it (N < 0), Day itself
  // not counted: AddBusinessDays(Friday, 1) is the Monday after when that is
  // open. N = 0 gives NextBusinessDay(Day): Day when it is a business day,
  // else the next one. Long moves jump by counting, not by walking each day.
  KOYOMI_HOLIDAYS_API std::chrono::year_month_day AddBusinessDays(
      std::chrono::year_month_day Day, int N) const;

  // How many business days lie in [From, To); when To < From, minus those in
  // [To, From). Counts per holiday and per day of one's own in the range,
  // not per day: a century costs about as much as its ~2,000 holidays.
  KOYOMI_HOLIDAYS_API std::int64_t BusinessDaysBetween(
      std::chrono::year_month_day From, std::chrono::year_month_day To) const;

 private:
  struct TOwnDay {
    TDaySerial Day;
    bool Open;
  };

  void Set(std::chrono::year_month_day Day, bool Open);
  bool IsOpen(TDaySerial Day) const;
  // Business days in [First, End), First <= End.
  std::int64_t Count(TDaySerial First, TDaySerial End) const;

  // The days set by Close and Open, in date order, one entry a day.
  std::vector<TOwnDay> m_OwnDays;
};

}  // namespace koyomi
