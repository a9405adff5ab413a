// The almanac's words as the calendar shows them, in its two languages: the
// one place both programs (koyomi-cal, the window's tooltips and screen
// reader descriptions) take them from.
#pragma once

#include <string>
#include <string_view>

#include "calendar/names.h"
#include "koyomi/almanac.h"

namespace koyomi {

// "旧2月2日", "旧閏7月1日"; "lunar month 2, day 2", "lunar leap month 7, day 1".
std::string LunisolarText(TLanguage Language, const TLunisolarDate& Date);

// "先負"; "Senbu".
std::string_view RokuyoText(TLanguage Language, TRokuyo Value);

// The 六曜 in the two columns of a day number: "負"; "SB" (the initials of
// its syllables, Sen-Bu).
std::string_view RokuyoShortText(TLanguage Language, TRokuyo Value);

// "令和8年", "令和元年"; "Reiwa 8", "Reiwa 1".
std::string EraYearText(TLanguage Language, const TEraYear& Era);

// A solar term's, 雑節's or moon phase's name: the almanac's Japanese
// name, or its English ("Vernal Equinox").
std::string_view AlmanacNameText(TLanguage Language, std::string_view Name);

// The separator of a day's almanac parts, " · ".
inline constexpr std::string_view kAlmanacSeparator = " · ";

// What a day's tooltip adds after its date and holiday, joined by
// Separator: the solar term, the 雑節, the lunisolar date and the 六曜:
// "春分 · 旧2月2日 · 先負"; "Vernal Equinox · lunar month 2, day 2 · Senbu".
std::string AlmanacDayText(TLanguage Language, const TAlmanacDay& Day,
                           std::string_view Separator = kAlmanacSeparator);

}  // namespace koyomi
