// Day and month names of the terminal calendar, in Japanese or English. The
// names themselves are the calendar core's; this adds the terminal's forms.
#pragma once

#include <string>
#include <string_view>

#include "calendar/names.h"

namespace koyomi::cal {

// The language of day and month names for a locale given as the values of
// LC_ALL, LC_TIME and LANG (empty when unset): the first non-empty one
// decides, "ja_JP..." gives Japanese, anything else English. When none is
// set, System: the system's own setting (Windows users set no variable).
TLanguage LanguageFromLocale(std::string_view LcAll, std::string_view LcTime,
                            std::string_view Lang,
                            TLanguage System = TLanguage::English);

// The row of day names over a month, FirstDay first, 20 columns wide:
// "Su Mo Tu We Th Fr Sa" or "日 月 火 水 木 金 土".
std::string WeekdayHeader(TLanguage Lang, std::chrono::weekday FirstDay = std::chrono::Sunday);

// Terminal columns Text takes: 2 for each wide (CJK) character, 1 for any
// other character. Text is UTF-8.
int DisplayWidth(std::string_view Text);

}  // namespace koyomi::cal
