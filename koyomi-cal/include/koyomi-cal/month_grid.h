// A month laid out as the calendar prints it: six weeks of seven days,
// Sunday first. Every layout is filled from this grid, then printed.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>

namespace koyomi::cal {

inline constexpr int kRowCount = 6;     // weeks a month can touch
inline constexpr int kColumnCount = 7;  // Sunday to Saturday
inline constexpr int kSlotCount = kRowCount * kColumnCount;  // slots in a month

// How a day number is coloured; a holiday on a Saturday is a Holiday.
enum class DayKind : std::uint8_t { Weekday, Saturday, Sunday, Holiday };

struct DayCell {
  unsigned Day = 0;  // 0: the slot lies outside the month
  DayKind Kind = DayKind::Weekday;
  bool Today = false;
};

struct MonthGrid {
  std::chrono::year_month Month;
  std::array<DayCell, kSlotCount> Cells{};

  const DayCell& At(int Row, int Column) const {
    return Cells[static_cast<std::size_t>(Row * kColumnCount + Column)];
  }
};

// The date shown at Row, Column of Month's grid; outside the month for the
// slots before its first and after its last day.
std::chrono::year_month_day DateForCell(std::chrono::year_month Month, int Row,
                                        int Column);

// The slot of Date in Month's grid; false when Date lies outside Month.
bool CellForDate(std::chrono::year_month Month,
                 std::chrono::year_month_day Date, int& Row, int& Column);

// Fills Month (of the years 1 to 9999) with its days, their kinds from the
// holiday rules, and Today marked when it falls in the month.
MonthGrid FillMonth(std::chrono::year_month Month,
                    std::chrono::year_month_day Today);

}  // namespace koyomi::cal
