// The calendar layouts as text: one month, a row of months, a whole year.
#pragma once

#include <chrono>
#include <span>
#include <string>

#include "koyomi-cal/month_grid.h"
#include "koyomi-cal/names.h"
#include "koyomi-cal/requests.h"

namespace koyomi::cal {

struct TStyle {
  TLanguage Lang = TLanguage::English;
  // ANSI colours: Sundays and holidays red, Saturdays blue, today reversed.
  bool Color = false;
  // Each week's 六曜 on a line under it, two columns a day (勝 友 負 仏 安
  // 赤; SS TB SB BM TA SK in English).
  bool Rokuyo = false;
  // The column weeks start in: Sunday, or Monday.
  TDaysOfWeek FirstDay = dwSunday;
  // Each week's ISO 8601 week number before it, in a column of its own.
  bool WeekNumbers = false;
};

// Months side by side, each under its month-and-year title, two columns
// apart; lines end with '\n' and carry no trailing blanks. The grids must
// carry their 六曜 when Look.Rokuyo, and start on Look.FirstDay.
std::string FormatMonths(std::span<const TMonthGrid> Months, const TStyle& Look);

// The twelve months of Year, three a row, under the year centred.
std::string FormatYear(int Year, std::chrono::year_month_day Today,
                       const TStyle& Look);

// What the calendar command shows: View of Year (0: Today's) and Month
// (0: Today's). The months around -3 that fall outside the years 1 to 9999
// are left out.
std::string FormatCalendar(TCalendarKind View, int Year, unsigned Month,
                           std::chrono::year_month_day Today,
                           const TStyle& Look);

}  // namespace koyomi::cal
