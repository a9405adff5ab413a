// Month and weekday names in the two languages the calendar speaks. The one
// table of them: captions, day-name rows and spoken names all read from here.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "koyomi/date_routines.h"

namespace koyomi {

enum class TLanguage { English, Japanese };

// Month 1 ... 12, outside that range an empty name: "March", "3月".
std::string_view MonthName(TLanguage Language, unsigned Month) noexcept;
// "Mar", "3月".
std::string_view ShortMonthName(TLanguage Language, unsigned Month) noexcept;
// "Saturday", "土曜日"; an empty name for a weekday that is not one
// (std::chrono::weekday{9}).
std::string_view WeekdayName(TLanguage Language, std::chrono::weekday Weekday) noexcept;
// "Sat", "土".
std::string_view ShortWeekdayName(TLanguage Language, std::chrono::weekday Weekday) noexcept;

// A month of a year as a caption or a spoken name: "March 2021", "2021年3月";
// years below 1000 without leading zeros.
std::string MonthOfYearName(TLanguage Language, std::chrono::year_month Month);
// "2021", "2021年".
std::string YearName(TLanguage Language, int Year);
// A whole date as spoken: "Saturday, 20 March 2021", "2021年3月20日 土曜日";
// years below 1000 without leading zeros. Date must be valid.
std::string DateName(TLanguage Language, std::chrono::year_month_day Date);
// The same without its weekday: "20 March 2021", "2021年3月20日".
std::string ShortDateName(TLanguage Language, std::chrono::year_month_day Date);

}  // namespace koyomi
