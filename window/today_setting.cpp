/*
 * Turns a YYYY-MM-DD text into a day serial, or hands the date reader's error to the caller.
 */
#include "today_setting.h"

#include <utility>

#include "calendar/iso_date.h"

std::optional<koyomi::TDaySerial> ParseTodaySetting(std::string_view Text, std::string& Error) {
  koyomi::TDateParseResult Result = koyomi::ReadIsoDate(Text);
  if (!Result.Ok()) {
    Error = std::move(Result.Error);
    return std::nullopt;
  }
  return koyomi::ToDaySerial(Result.Date);
}
