#include "koyomi-cal/month_grid.h"

#include "koyomi/holidays.h"

namespace koyomi::cal {
namespace {

TDayKind KindOf(TDaySerial Date) {
  if (!HolidayName(Date).empty()) return TDayKind::Holiday;
  const std::chrono::weekday Weekday = WeekdayOf(Date);
  if (Weekday == std::chrono::Sunday) return TDayKind::Sunday;
  if (Weekday == std::chrono::Saturday) return TDayKind::Saturday;
  return TDayKind::Weekday;
}

}  // namespace

TMonthGrid FillMonth(std::chrono::year_month Month, std::chrono::year_month_day Today,
                     bool WithRokuyo, TDaysOfWeek FirstDay) {
  TMonthGrid Grid{Month, FirstDay};
  const TDaySerial First = ToDaySerial(Month / 1);
  const TDaySerial Last = ToDaySerial(Month / std::chrono::last);
  const TDaySerial TodaySerial = ToDaySerial(Today);
  for (TDaySerial Date = First; Date <= Last; ++Date) {
    const int Slot = MonthCellOf(Month, Date, FirstDay);  // [0, 36]
    TDayCell& Cell = Grid.Cells[static_cast<std::size_t>(Slot)];
    Cell = {static_cast<unsigned>(Date - First + 1), KindOf(Date), Date == TodaySerial};
    if (WithRokuyo) Cell.Rokuyo = Rokuyo(ToYmd(Date));
    // A week holding a day of the month has its Monday within the years.
    Grid.Weeks[static_cast<std::size_t>(Slot / kColumnCount)] =
        IsoWeekOf(MonthRowMonday(Month, Slot / kColumnCount, FirstDay));
  }
  return Grid;
}

}  // namespace koyomi::cal
