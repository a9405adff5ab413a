// Day and month names of the terminal calendar, in Japanese or English.
#pragma once

#include <string>
#include <string_view>

namespace koyomi::cal {

enum class Language { Japanese, English };

// The language of day and month names for a locale given as the values of
// LC_ALL, LC_TIME and LANG (empty when unset): the first non-empty one
// decides, "ja_JP..." gives Japanese, anything else English.
Language LanguageFromLocale(std::string_view LcAll, std::string_view LcTime,
                            std::string_view Lang);

// "May" or "5月"; Month in 1..12.
std::string_view MonthName(Language Lang, unsigned Month);

// "May 2026" or "2026年5月".
std::string MonthTitle(Language Lang, int Year, unsigned Month);

// "2026" or "2026年".
std::string YearTitle(Language Lang, int Year);

// The row of day names over a month, Sunday first, 20 columns wide.
std::string_view WeekdayHeader(Language Lang);

// "Wed" or "水"; Weekday 0 = Sunday ... 6 = Saturday.
std::string_view WeekdayAbbreviation(Language Lang, unsigned Weekday);

// Terminal columns Text takes: 2 for each wide (CJK) character, 1 for any
// other character. Text is UTF-8.
int DisplayWidth(std::string_view Text);

}  // namespace koyomi::cal
