#include "koyomi-cal/month_grid.h"

#include "holidays/holidays.h"

namespace koyomi::cal {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::weekday;
using std::chrono::year_month_day;

// Slot of the month's first day: its weekday, Sunday = 0.
int FirstSlot(std::chrono::year_month Month) {
  return static_cast<int>(weekday{sys_days{Month / 1}}.c_encoding());  // [0, 6]
}

DayKind KindOf(year_month_day Date) {
  if (!HolidayName(ToSerial(Date)).empty()) return DayKind::Holiday;
  const unsigned Weekday = weekday{sys_days{Date}}.c_encoding();
  if (Weekday == 0) return DayKind::Sunday;
  if (Weekday == 6) return DayKind::Saturday;
  return DayKind::Weekday;
}

}  // namespace

year_month_day DateForCell(std::chrono::year_month Month, int Row, int Column) {
  const int Offset =
      Row * kColumnCount + Column - FirstSlot(Month);  // [-6, 41]
  return year_month_day{sys_days{Month / 1} + days{Offset}};
}

bool CellForDate(std::chrono::year_month Month, year_month_day Date, int& Row,
                 int& Column) {
  if (Date.year() / Date.month() != Month || !Date.ok()) return false;
  const int Slot =
      FirstSlot(Month) + static_cast<int>(unsigned{Date.day()}) - 1;  // [0, 36]
  Row = Slot / kColumnCount;
  Column = Slot % kColumnCount;
  return true;
}

MonthGrid FillMonth(std::chrono::year_month Month, year_month_day Today) {
  MonthGrid Grid{Month};
  const unsigned LastDay = unsigned{(Month / std::chrono::last).day()};
  for (unsigned Day = 1; Day <= LastDay; ++Day) {
    const year_month_day Date = Month / std::chrono::day{Day};
    int Row = 0, Column = 0;
    CellForDate(Month, Date, Row, Column);
    Grid.Cells[static_cast<std::size_t>(Row * kColumnCount + Column)] = {
        Day, KindOf(Date), Date == Today};
  }
  return Grid;
}

}  // namespace koyomi::cal
