#include "calendar/names.h"

#include <array>

namespace koyomi {
namespace {

using TMonthTable = std::array<std::string_view, 12>;
using TWeekdayTable = std::array<std::string_view, kDaysPerWeek>;  // Sunday first

constexpr TMonthTable kEnglishMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr TMonthTable kEnglishShortMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Japanese months are numbered; the short and full names are the same.
constexpr TMonthTable kJapaneseMonths = {"1月", "2月", "3月", "4月",  "5月",  "6月",
                                         "7月", "8月", "9月", "10月", "11月", "12月"};
constexpr TWeekdayTable kEnglishWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
constexpr TWeekdayTable kEnglishShortWeekdays = {"Sun", "Mon", "Tue", "Wed",
                                                 "Thu", "Fri", "Sat"};
constexpr TWeekdayTable kJapaneseWeekdays = {"日曜日", "月曜日", "火曜日", "水曜日",
                                             "木曜日", "金曜日", "土曜日"};
constexpr TWeekdayTable kJapaneseShortWeekdays = {"日", "月", "火", "水", "木", "金", "土"};

std::string_view MonthIn(const TMonthTable& Table, unsigned Month) {
  return Month >= 1 && Month <= Table.size() ? Table[Month - 1] : std::string_view{};
}

std::string_view WeekdayIn(const TWeekdayTable& Table, std::chrono::weekday Weekday) {
  return Weekday.ok() ? Table[Weekday.c_encoding()] : std::string_view{};
}

}  // namespace

std::string_view MonthName(TLanguage Language, unsigned Month) noexcept {
  return MonthIn(Language == TLanguage::Japanese ? kJapaneseMonths : kEnglishMonths, Month);
}

std::string_view ShortMonthName(TLanguage Language, unsigned Month) noexcept {
  return MonthIn(Language == TLanguage::Japanese ? kJapaneseMonths : kEnglishShortMonths,
                 Month);
}

std::string_view WeekdayName(TLanguage Language, std::chrono::weekday Weekday) noexcept {
  return WeekdayIn(Language == TLanguage::Japanese ? kJapaneseWeekdays : kEnglishWeekdays,
                   Weekday);
}

std::string_view ShortWeekdayName(TLanguage Language, std::chrono::weekday Weekday) noexcept {
  return WeekdayIn(
      Language == TLanguage::Japanese ? kJapaneseShortWeekdays : kEnglishShortWeekdays,
      Weekday);
}

std::string MonthOfYearName(TLanguage Language, std::chrono::year_month Month) {
  const std::string Name(MonthName(Language, static_cast<unsigned>(Month.month())));
  const std::string Year = YearName(Language, int{Month.year()});
  return Language == TLanguage::Japanese ? Year + Name : Name + ' ' + Year;
}

std::string YearName(TLanguage Language, int Year) {
  return std::to_string(Year) + (Language == TLanguage::Japanese ? "年" : "");
}

std::string ShortDateName(TLanguage Language, std::chrono::year_month_day Date) {
  const std::string Day = std::to_string(static_cast<unsigned>(Date.day()));
  const unsigned Month = static_cast<unsigned>(Date.month());
  if (Language == TLanguage::Japanese)
    return YearName(Language, int{Date.year()}) + std::to_string(Month) + "月" + Day + "日";
  return Day + ' ' + std::string(MonthName(Language, Month)) + ' ' +
         YearName(Language, int{Date.year()});
}

std::string DateName(TLanguage Language, std::chrono::year_month_day Date) {
  const std::string Weekday(WeekdayName(Language, WeekdayOf(ToDaySerial(Date))));
  if (Language == TLanguage::Japanese) return ShortDateName(Language, Date) + " " + Weekday;
  return Weekday + ", " + ShortDateName(Language, Date);
}

}  // namespace koyomi
