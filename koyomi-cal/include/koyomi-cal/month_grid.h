// A month laid out as the calendar prints it: six weeks of seven days,
// Sunday first, cell for cell the window's month grid (calendar_grid.h).
// Every layout is filled from this grid, then printed.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>

#include "calendar/calendar_grid.h"

namespace koyomi::cal {

// How a day number is coloured; a holiday on a Saturday is a Holiday.
enum class DayKind : std::uint8_t { Weekday, Saturday, Sunday, Holiday };

struct DayCell {
  unsigned Day = 0;  // 0: the slot lies outside the month
  DayKind Kind = DayKind::Weekday;
  bool Today = false;
};

struct MonthGrid {
  std::chrono::year_month Month;
  std::array<DayCell, kMonthCellCount> Cells{};

  const DayCell& At(int Row, int Column) const {
    return Cells[static_cast<std::size_t>(Row * kColumnCount + Column)];
  }
};

// Fills Month (of the years 1 to 9999) with its days, their kinds from the
// holiday rules, and Today marked when it falls in the month; the slots of
// the neighbouring months' days stay empty.
MonthGrid FillMonth(std::chrono::year_month Month,
                    std::chrono::year_month_day Today);

}  // namespace koyomi::cal
