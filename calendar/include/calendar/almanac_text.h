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
std::string_view RokuyoText(TLanguage Language, TRokuyo Value) noexcept;

// The 六曜 in the two columns of a day number: "負"; "SB" (the initials of
// its syllables, Sen-Bu).
std::string_view RokuyoShortText(TLanguage Language, TRokuyo Value) noexcept;

// "令和8年", "令和元年"; "Reiwa 8", "Reiwa 1".
std::string EraYearText(TLanguage Language, const TEraYear& Era);

// A solar term's, 雑節's or moon phase's name: the almanac's Japanese
// name, or its English ("Vernal Equinox").
std::string_view AlmanacNameText(TLanguage Language, std::string_view Name) noexcept;

// "甲子"; "Kinoe-Ne".
std::string_view SexagenaryText(TLanguage Language, TSexagenary Value);

// "建"; "Tatsu".
std::string_view DayOfficerText(TLanguage Language, TDayOfficer Value) noexcept;

// "一白水星"; "Ippaku Suisei".
std::string_view NineStarText(TLanguage Language, TNineStar Value);

// "一粒万倍日"; "Ichiryu Manbai".
std::string_view SelectedDayText(TLanguage Language, TSelectedDay Value) noexcept;

// The 選日 a day's tooltip names, in the order it names them: 天赦日,
// 一粒万倍日, 不成就日, 三隣亡, 寅の日, 巳の日, 己巳の日, 甲子の日.
inline constexpr TSelectedDay kTooltipSelectedDays[] = {
    TSelectedDay::Tensha, TSelectedDay::IchiryuManbai, TSelectedDay::Fujoju,
    TSelectedDay::Sanrinbo, TSelectedDay::Tora, TSelectedDay::Mi,
    TSelectedDay::TsuchinotoMi, TSelectedDay::KinoeNe};

// The separator of a day's almanac parts, " · ".
inline constexpr std::string_view kAlmanacSeparator = " · ";

// What a day's tooltip adds after its date and holiday, joined by
// Separator: the solar term, the 雑節, the lunisolar date, the 六曜, the
// 干支 and the day's kTooltipSelectedDays: "春分 · 旧2月2日 · 先負 · 戊子";
// "Vernal Equinox · lunar month 2, day 2 · Senbu · Tsuchinoe-Ne".
std::string AlmanacDayText(TLanguage Language, const TAlmanacDay& Day,
                           std::string_view Separator = kAlmanacSeparator);

}  // namespace koyomi
