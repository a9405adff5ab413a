#include "koyomi-cal/month_grid.h"

#include "koyomi/holidays.h"

namespace koyomi::cal {
namespace {

DayKind KindOf(TDaySerial Date) {
  if (!HolidayName(Date).empty()) return DayKind::Holiday;
  switch (WeekdayIndex(Date)) {
    case 0: return DayKind::Sunday;
    case 6: return DayKind::Saturday;
    default: return DayKind::Weekday;
  }
}

}  // namespace

MonthGrid FillMonth(std::chrono::year_month Month,
                    std::chrono::year_month_day Today) {
  MonthGrid Grid{Month};
  const TDaySerial First = ToDaySerial(Month / 1);
  const TDaySerial Last = ToDaySerial(Month / std::chrono::last);
  const TDaySerial TodaySerial = ToDaySerial(Today);
  for (TDaySerial Date = First; Date <= Last; ++Date) {
    const int Slot = MonthCellOf(Month, Date);  // [0, 36]
    Grid.Cells[static_cast<std::size_t>(Slot)] = {
        static_cast<unsigned>(Date - First + 1), KindOf(Date), Date == TodaySerial};
  }
  return Grid;
}

}  // namespace koyomi::cal
