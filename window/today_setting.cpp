#include "today_setting.h"

#include <algorithm>

std::optional<koyomi::TDaySerial> ParseTodaySetting(std::string_view Text, std::string& Error) {
  const auto Digits = [&](std::size_t From, std::size_t Count, int& Value) {
    const std::string_view Part = Text.substr(From, Count);
    if (!std::all_of(Part.begin(), Part.end(), [](char C) { return C >= '0' && C <= '9'; }))
      return false;
    Value = 0;
    for (const char C : Part) Value = Value * 10 + (C - '0');
    return true;
  };
  int Year = 0, Month = 0, Day = 0;
  const std::string Quoted = "'" + std::string(Text) + "'";
  if (Text.size() != 10 || Text[4] != '-' || Text[7] != '-' || !Digits(0, 4, Year) ||
      !Digits(5, 2, Month) || !Digits(8, 2, Day)) {
    Error = "malformed date " + Quoted + "; give YYYY-MM-DD";
    return std::nullopt;
  }
  const std::chrono::year_month_day Date{std::chrono::year{Year},
                                         std::chrono::month{static_cast<unsigned>(Month)},
                                         std::chrono::day{static_cast<unsigned>(Day)}};
  if (Year < koyomi::kFirstYear || !Date.ok()) {
    Error = "date " + Quoted + " does not exist in the years 1 to 9999";
    return std::nullopt;
  }
  return koyomi::ToDaySerial(Date);
}
