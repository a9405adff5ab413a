// A month laid out as the calendar prints it: six weeks of seven days,
// Sunday (or Monday) first, cell for cell the window's month grid
// (calendar_grid.h). Every layout is filled from this grid, then printed.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>

#include "calendar/calendar_grid.h"
#include "koyomi/almanac.h"

namespace koyomi::cal {

// How a day number is coloured; a holiday on a Saturday is a Holiday.
enum class TDayKind : std::uint8_t { Weekday, Saturday, Sunday, Holiday };

struct TDayCell {
  unsigned Day = 0;  // 0: the slot lies outside the month
  TDayKind Kind = TDayKind::Weekday;
  bool Today = false;
  TRokuyo Rokuyo = TRokuyo::Sensho;  // filled only when asked for
};

struct TMonthGrid {
  std::chrono::year_month Month;
  TDaysOfWeek FirstDay = dwSunday;
  std::array<TDayCell, kMonthCellCount> Cells{};
  // Each week's ISO 8601 week number (its Monday's), 0 for a week that
  // holds no day of the month.
  std::array<int, kMaxWeekCount> Weeks{};

  const TDayCell& At(int Row, int Column) const {
    return Cells[static_cast<std::size_t>(Row * kColumnCount + Column)];
  }
};

// Fills Month (of the years 1 to 9999) with its days from the FirstDay
// column on, their kinds from the holiday rules, Today marked when it falls
// in the month, each week's number, and each day's 六曜 when WithRokuyo; the
// slots of the neighbouring months' days stay empty.
TMonthGrid FillMonth(std::chrono::year_month Month, std::chrono::year_month_day Today,
                     bool WithRokuyo = false, TDaysOfWeek FirstDay = dwSunday);

}  // namespace koyomi::cal
