// KOYOMI_TODAY: a test setting that fixes the window's today, in the form
// koyomi-cal takes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calendar/calendar_grid.h"

// Exactly YYYY-MM-DD, a day that exists in the years 1 to 9999. Otherwise
// nothing, and Error holds koyomi::ReadIsoDate's line saying why, the text
// echoed only in its quoted, printable form.
std::optional<koyomi::TDaySerial> ParseTodaySetting(std::string_view Text, std::string& Error);
