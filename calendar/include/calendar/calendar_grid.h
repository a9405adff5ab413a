// The arithmetic of a month calendar's three views, free of any window:
// which day, month or year each cell shows, which cell shows a date, and
// paging kept within the years 1 to 9999. The window and koyomi-cal both lay
// out their months from here.
#pragma once

#include <chrono>
#include <cmath>
#include <optional>

#include "koyomi/date_routines.h"

namespace koyomi {

// The first column of a month view, as the control's property names it: a
// std::chrono::weekday under the property's own names.
using TDaysOfWeek = std::chrono::weekday;
inline constexpr TDaysOfWeek dwSunday = std::chrono::Sunday, dwMonday = std::chrono::Monday,
                             dwTuesday = std::chrono::Tuesday,
                             dwWednesday = std::chrono::Wednesday,
                             dwThursday = std::chrono::Thursday, dwFriday = std::chrono::Friday,
                             dwSaturday = std::chrono::Saturday;

inline constexpr int kColumnCount = kDaysPerWeek;
inline constexpr int kMaxWeekCount = 6;    // weeks any month touches
inline constexpr int kMonthCellCount = kColumnCount * kMaxWeekCount;  // 42
inline constexpr int kYearColumnCount = 4;  // year and decade views: 4 x 3
inline constexpr int kYearRowCount = 3;
inline constexpr int kYearCellCount = kYearColumnCount * kYearRowCount;  // 12

// Month view. The first cell is the FirstDay weekday on or before the 1st
// (the 1st itself when it falls on that weekday); cells run a week a row.
// Month may be any month std::chrono can hold; cells outside the years 1 to
// 9999 are for the caller to leave blank (see InRange).
constexpr TDaySerial MonthGridStart(std::chrono::year_month Month,
                                    TDaysOfWeek FirstDay = dwSunday) noexcept {
  const TDaySerial First = ToDaySerial(Month / 1);
  const auto Back = static_cast<int>((WeekdayOf(First) - FirstDay).count());  // [0, 6]
  return First - Back;
}

constexpr TDaySerial MonthCellDate(std::chrono::year_month Month, int Cell,
                                   TDaysOfWeek FirstDay = dwSunday) noexcept {
  return MonthGridStart(Month, FirstDay) + Cell;
}

// The cell of Day in Month's grid of CellCount cells, or -1 outside it.
constexpr int MonthCellOf(std::chrono::year_month Month, TDaySerial Day,
                          TDaysOfWeek FirstDay = dwSunday,
                          int CellCount = kMonthCellCount) noexcept {
  const TDaySerial Offset = Day - MonthGridStart(Month, FirstDay);
  return Offset >= 0 && Offset < CellCount ? static_cast<int>(Offset) : -1;
}

// The ISO 8601 week number of Day, 1 to 53: weeks run from Monday to
// Sunday, and week 1 of a year is the one that holds its first Thursday, so
// the Thursday of Day's week decides the year it is counted in. Day lies in
// the years 1 to 9999 (the Thursday may lie a few days beyond them).
constexpr int IsoWeekOf(TDaySerial Day) noexcept {
  const auto FromMonday = static_cast<int>((WeekdayOf(Day) - std::chrono::Monday).count());  // [0, 6]
  const TDaySerial Thursday = Day - FromMonday + 3;
  return (Thursday - ToDaySerial(ToYmd(Thursday).year() / 1 / 1)) / kDaysPerWeek + 1;
}

// The Monday of a month view's row Row (0 first), whatever the first
// weekday: the day whose ISO week a week-number column shows for the row.
constexpr TDaySerial MonthRowMonday(std::chrono::year_month Month, int Row,
                                    TDaysOfWeek FirstDay = dwSunday) noexcept {
  const TDaySerial First = MonthCellDate(Month, Row * kColumnCount, FirstDay);
  return First + static_cast<TDaySerial>((std::chrono::Monday - FirstDay).count());
}

// Year view: the twelve months of a year, January first.
constexpr std::chrono::month YearCellMonth(int Cell) noexcept {
  return std::chrono::month{static_cast<unsigned>(Cell + 1)};
}
constexpr int YearCellOf(std::chrono::month Month) noexcept {
  return static_cast<int>(static_cast<unsigned>(Month)) - 1;
}

// Decade view: the ten years of a decade with one year either side, so the
// 2020s show 2019 to 2030.
constexpr int DecadeStart(int Year) noexcept { return Year - Year % 10; }
constexpr int DecadeCellYear(int Decade, int Cell) noexcept { return Decade - 1 + Cell; }
constexpr int DecadeCellOf(int Decade, int Year) noexcept {
  const int Cell = Year - Decade + 1;
  return Cell >= 0 && Cell < kYearCellCount ? Cell : -1;
}

// Month arithmetic kept within the years 1 to 9999.
inline constexpr std::chrono::year_month kFirstMonth{std::chrono::year{kFirstYear},
                                                     std::chrono::January};
inline constexpr std::chrono::year_month kLastMonth{std::chrono::year{kLastYear},
                                                    std::chrono::December};

constexpr std::chrono::year_month AddMonths(std::chrono::year_month Month, int Count) noexcept {
  // Months far beyond the range are clamped before std::chrono sees them.
  const long Index = static_cast<long>(static_cast<int>(Month.year())) * 12 +
                     static_cast<long>(static_cast<unsigned>(Month.month())) - 1 + Count;
  const long Lo = kFirstYear * 12L, Hi = kLastYear * 12L + 11;
  const long I = Index < Lo ? Lo : Index > Hi ? Hi : Index;  // [12, 119999]
  return std::chrono::year{static_cast<int>(I / 12)} /
         std::chrono::month{static_cast<unsigned>(I % 12 + 1)};
}

// Day moved to Month, its day clamped to that month's last day (31 March
// paged forward gives 30 April).
constexpr TDaySerial SameDayIn(std::chrono::year_month Month, TDaySerial Day) noexcept {
  const auto Ymd = ToYmd(Day);
  const auto Last = (Month / std::chrono::last).day();
  return ToDaySerial(Month / (Ymd.day() < Last ? Ymd.day() : Last));
}

// The whole day of a date serial of the years 1 to 9999, its time of day
// dropped; none for any other serial (NaN, an infinity, a day outside).
inline std::optional<TDaySerial> DayOfDate(TDate Date) noexcept {
  if (!std::isfinite(Date)) return std::nullopt;
  const double Whole = std::trunc(Date);
  if (Whole < kFirstDay || Whole > kLastDay) return std::nullopt;
  return static_cast<TDaySerial>(Whole);
}

constexpr TDaySerial ClampDay(long Day) noexcept {
  return static_cast<TDaySerial>(Day < kFirstDay ? kFirstDay : Day > kLastDay ? kLastDay : Day);
}

constexpr std::chrono::year_month MonthOf(TDaySerial Day) noexcept {
  const auto Ymd = ToYmd(Day);
  return Ymd.year() / Ymd.month();
}

}  // namespace koyomi
