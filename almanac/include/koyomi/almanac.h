// The Japanese almanac of any day of the years 1 to 9999: the lunisolar date
// (旧暦) and its 六曜, the twenty-four solar terms (二十四節気), the 雑節,
// the moon's phases and the era year, computed from the motions of the Sun
// and the Moon.
//
// Dates are Japan's (UTC+9) and must exist and lie in the years 1 to 9999;
// any other raises DateConversionError ("2026-02-30 is not a valid date"),
// as the holiday calls do. The end of a range may also be 10000-01-01.
// Instants are UTC seconds (std::chrono::sys_seconds), to the second.
// Names are views of static UTF-8 text, valid for the life of the program.
//
// Every call may run in many threads at once. The lunisolar calls keep what
// they compute of each year, shared by every thread, for the life of the
// program (about 100 bytes a year asked).
#pragma once

#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

#include "koyomi/date_routines.h"
#include "koyomi/export.h"

namespace koyomi {

// A date of the lunisolar calendar (旧暦): Month 1 to 12, Leap for the
// leap month (閏月) that repeats Month's number, Day 1 to 30. Year is the
// Gregorian year in which its month 1 begins; the first days of January of
// the year 1 belong to the lunisolar year 0.
struct TLunisolarDate {
  int Year;
  unsigned Month;
  bool Leap;
  unsigned Day;

  friend bool operator==(const TLunisolarDate&, const TLunisolarDate&) = default;
};

// The lunisolar date of Date. About 10 ns once its year's months are kept;
// the first call for a year computes them (about 25 µs).
KOYOMI_ALMANAC_API TLunisolarDate LunisolarDate(std::chrono::year_month_day Date);

// The Gregorian date of a lunisolar one. Raises DateConversionError when no
// such day exists (a month of 29 days asked for its 30th, a leap month in a
// year that has none) or when it lies outside the years 1 to 9999.
KOYOMI_ALMANAC_API std::chrono::year_month_day FromLunisolar(TLunisolarDate Date);

// 先勝 友引 先負 仏滅 大安 赤口, in the order they run.
enum class TRokuyo { Sensho, Tomobiki, Senbu, Butsumetsu, Taian, Shakko };

// (lunisolar month + day) mod 6: 0 大安, 1 赤口, 2 先勝, 3 友引, 4 先負,
// 5 仏滅; a leap month counts as its number.
KOYOMI_ALMANAC_API TRokuyo Rokuyo(std::chrono::year_month_day Date);

// "大安"; "Taian" from RokuyoEnglishName.
KOYOMI_ALMANAC_API std::string_view RokuyoName(TRokuyo Value);
KOYOMI_ALMANAC_API std::string_view RokuyoEnglishName(TRokuyo Value);

// A solar term: the instant at which the Sun's apparent geocentric ecliptic
// longitude of date reaches Longitude (a multiple of 15; 0 is 春分).
struct TSolarTerm {
  int Longitude;
  std::string_view Name;         // "春分"
  std::string_view EnglishName;  // "Vernal Equinox"
  std::chrono::sys_seconds Instant;
  std::chrono::year_month_day Date;  // in Japan time (UTC+9)
};

// The solar terms whose Japan date lies in Year, in time order: 24 (小寒
// first). About 0.15 ms. Raises DateConversionError for a year outside 1 to
// 9999. From 9236 on the calendar's drift may put 小寒 on 31 December,
// giving a year 25 terms and the next 23.
KOYOMI_ALMANAC_API std::vector<TSolarTerm> SolarTermsInYear(std::chrono::year Year);

// The instant at which the Sun's apparent longitude reaches Longitude (a
// whole degree, 0 to 359) in Year's cycle, which runs from 小寒 (285°) to
// 冬至 (270°): the instants of 入梅 (80°), 半夏生 (100°) and 土用の入り, and
// of the solar terms. Raises DateConversionError for a year outside 1 to
// 9999 and std::invalid_argument for a longitude outside 0 to 359.
KOYOMI_ALMANAC_API std::chrono::sys_seconds SunLongitudeInstant(std::chrono::year Year,
                                                               int Longitude);

enum class TMoonPhase { New, FirstQuarter, Full, LastQuarter };

// A phase: the instant at which the Moon's apparent longitude less the
// Sun's reaches 0°, 90°, 180° or 270°.
struct TMoonPhaseEvent {
  TMoonPhase Phase;
  std::chrono::sys_seconds Instant;
  std::chrono::year_month_day Date;  // in Japan time
};

// Every phase whose Japan date lies in [From, To), in time order; empty
// when From >= To. About 5 µs a phase.
KOYOMI_ALMANAC_API std::vector<TMoonPhaseEvent> MoonPhasesBetween(
    std::chrono::year_month_day From, std::chrono::year_month_day To);

// "朔", "上弦", "望", "下弦"; "New Moon", "First Quarter", "Full Moon",
// "Last Quarter".
KOYOMI_ALMANAC_API std::string_view MoonPhaseName(TMoonPhase Phase);
KOYOMI_ALMANAC_API std::string_view MoonPhaseEnglishName(TMoonPhase Phase);

// A 雑節 and its Japan date.
struct TSeasonalDay {
  std::string_view Name;  // "節分"
  std::chrono::year_month_day Date;
};

// The 雑節 of Year in date order: 節分 (the day before 立春), 彼岸入り and
// 彼岸明け (春分 and 秋分 less and plus 3 days), 八十八夜, 二百十日 and
// 二百二十日 (立春 plus 87, 209 and 219 days), 入梅 and 半夏生 (the Sun at
// 80° and 100°) and the four 土用の入り (297°, 27°, 117°, 207°): 14 days.
// Raises DateConversionError for a year outside 1 to 9999.
KOYOMI_ALMANAC_API std::vector<TSeasonalDay> SeasonalDaysInYear(std::chrono::year Year);

// The English of an almanac name: a solar term's EnglishName, "Setsubun"
// for 節分 and the like for the 雑節, the phases' and the 六曜's English
// names; empty for any other text.
KOYOMI_ALMANAC_API std::string_view AlmanacEnglishName(std::string_view Name);

// An era year: {"令和", 8}; the first year of an era is 1 (元年 in text).
struct TEraYear {
  std::string_view Era;
  int Year;
};

// The era year of Date by the law's dates: 明治 until 1912-07-29, 大正 from
// 1912-07-30, 昭和 from 1926-12-25, 平成 from 1989-01-08, 令和 from
// 2019-05-01. Empty before 1873-01-01, when Japan counted its years in the
// lunisolar calendar.
KOYOMI_ALMANAC_API std::optional<TEraYear> EraYearOf(std::chrono::year_month_day Date);

// The romanised era name: "Reiwa" for "令和"; empty for any other text.
KOYOMI_ALMANAC_API std::string_view EraEnglishName(std::string_view Era);

// Everything the almanac says of one day, as a calendar shows it in a cell
// or a tooltip: cheap enough to ask for every cell of a month view (about
// 50 ns a day once the day's year is kept).
struct TAlmanacDay {
  TLunisolarDate Lunisolar;
  TRokuyo Rokuyo;
  std::string_view SolarTerm;    // the solar term of the day, "" when none
  std::string_view SeasonalDay;  // the 雑節 of the day, "" when none
  std::optional<TEraYear> Era;   // as EraYearOf
};

KOYOMI_ALMANAC_API TAlmanacDay AlmanacDay(std::chrono::year_month_day Date);

}  // namespace koyomi
