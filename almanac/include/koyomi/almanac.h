// The Japanese almanac of any day of the years 1 to 9999: the lunisolar date
// (旧暦) and its 六曜, the twenty-four solar terms (二十四節気), the 雑節,
// the moon's phases, the era year and the 暦注 (干支, 九星, 十二直, 宿 and
// 選日), computed from the motions of the Sun and the Moon.
//
// Dates are Japan's (UTC+9) and must exist and lie in the years 1 to 9999;
// any other raises DateConversionError ("2026-02-30 is not a valid date"),
// as the holiday calls do. The end of a range may also be 10000-01-01.
// Instants are UTC seconds (std::chrono::sys_seconds), to the second. They
// are computed in UT1 and given as UTC, which differs from UT1 by under a
// second.
//
// Accuracy: the Sun after VSOP87 and the Moon after ELP-2000/82, as Meeus
// truncates them ("Astronomical Algorithms", 2nd ed.), with a model of ΔT
// (TT − UT) fitted to the observed values to 2026 and extrapolated after.
// From 1873 to 2100 every solar term lies within 21 s and every phase of the
// Moon within 3 s of an independent ephemeris (ERFA), and every time the
// national observatory published for the years checked within 32 s (it
// rounds to the minute). Past 2030 the error is mostly ΔT's: a minute or two
// by 2100, hours at the year 1 and days by 9999. The date of an event within
// a minute or so of a Japan midnight is as good as ΔT there.
// Names are views of static UTF-8 text, valid for the life of the program.
//
// Every call may run in many threads at once. The lunisolar calls keep what
// they compute of each year, shared by every thread, for the life of the
// program (about 100 bytes a year asked).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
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
KOYOMI_ALMANAC_API std::string_view RokuyoName(TRokuyo Value) noexcept;
KOYOMI_ALMANAC_API std::string_view RokuyoEnglishName(TRokuyo Value) noexcept;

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
KOYOMI_ALMANAC_API std::string_view MoonPhaseName(TMoonPhase Phase) noexcept;
KOYOMI_ALMANAC_API std::string_view MoonPhaseEnglishName(TMoonPhase Phase) noexcept;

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
KOYOMI_ALMANAC_API std::string_view AlmanacEnglishName(std::string_view Name) noexcept;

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
KOYOMI_ALMANAC_API std::string_view EraEnglishName(std::string_view Era) noexcept;

// The 干支 (sexagenary cycle): Index 0 (甲子) to 59 (癸亥); its 干 (stem) is
// Index mod 10 (0 甲 to 9 癸), its 支 (branch) Index mod 12 (0 子 to 11 亥).
struct TSexagenary {
  unsigned Index;

  friend bool operator==(const TSexagenary&, const TSexagenary&) = default;
};

// The 干支 of a day: an unbroken 60-day cycle (2000-01-01 is 戊午).
KOYOMI_ALMANAC_API TSexagenary DaySexagenary(std::chrono::year_month_day Date);

// The 干支 of a Gregorian year, as calendars print it (2026 is 丙午); it
// does not wait for 立春. Raises DateConversionError outside 1 to 9999.
KOYOMI_ALMANAC_API TSexagenary YearSexagenary(std::chrono::year Year);

// "甲子"; the reading "きのえね"; the romanised "Kinoe-Ne". Raise
// std::invalid_argument for an Index above 59.
KOYOMI_ALMANAC_API std::string_view SexagenaryName(TSexagenary Value);
KOYOMI_ALMANAC_API std::string_view SexagenaryReading(TSexagenary Value);
KOYOMI_ALMANAC_API std::string_view SexagenaryEnglishName(TSexagenary Value);

// A 節月: the month that begins on the Japan date of a 節, Month 1 (寅月,
// from 立春), 2 (卯月, from 啓蟄) … 11 (子月, from 大雪), 12 (丑月, from
// 小寒). Year is the year of the 立春 that opened Month 1, so the first days
// of January lie in Month 11 of the year before.
struct TSolarMonth {
  int Year;
  unsigned Month;

  friend bool operator==(const TSolarMonth&, const TSolarMonth&) = default;
};

KOYOMI_ALMANAC_API TSolarMonth SolarMonthOf(std::chrono::year_month_day Date);

// The 干支 of Date's 節月 (五虎遁: the 寅月 of a 甲 or 己 year is 丙寅, of
// an 乙 or 庚 year 戊寅, and so on), the year being the 節月's Year.
KOYOMI_ALMANAC_API TSexagenary MonthSexagenary(std::chrono::year_month_day Date);

// A star of the 九星: Number 1 (一白水星) to 9 (九紫火星).
struct TNineStar {
  unsigned Number;

  friend bool operator==(const TNineStar&, const TNineStar&) = default;
};

// The star of the 節 year (changing at 立春: from 立春 2026 it is 一白水星)
// and of the 節月 (the 寅月 is 八白 in 子卯午酉 years, 五黄 in 丑辰未戌 years,
// 二黒 in 寅巳申亥 years, then one less each month). The day's star is left
// out: calendars compute it in at least four ways that disagree for weeks.
KOYOMI_ALMANAC_API TNineStar NineStarOfYear(std::chrono::year_month_day Date);
KOYOMI_ALMANAC_API TNineStar NineStarOfMonth(std::chrono::year_month_day Date);

// "一白水星"; "Ippaku Suisei" from NineStarEnglishName. Raise
// std::invalid_argument for a Number outside 1 to 9.
KOYOMI_ALMANAC_API std::string_view NineStarName(TNineStar Value);
KOYOMI_ALMANAC_API std::string_view NineStarEnglishName(TNineStar Value);

// The 十二直, in the order they run: 建 除 満 平 定 執 破 危 成 納 開 閉.
enum class TDayOfficer {
  Tatsu, Nozoku, Mitsu, Taira, Sadan, Toru, Yaburu, Ayau, Naru, Osamu, Hiraku, Tozu
};

// In each 節月 建 falls on the days whose 支 is the month's, and the twelve
// run on day by day, except that the day a 節 begins repeats the 直 of the
// day before.
KOYOMI_ALMANAC_API TDayOfficer DayOfficer(std::chrono::year_month_day Date);

// "建"; "Tatsu" from DayOfficerEnglishName.
KOYOMI_ALMANAC_API std::string_view DayOfficerName(TDayOfficer Value) noexcept;
KOYOMI_ALMANAC_API std::string_view DayOfficerEnglishName(TDayOfficer Value) noexcept;

// One of the 二十八宿: Index 0 (角) to 27 (軫), in the order 角 亢 氐 房 心 尾
// 箕 斗 牛 女 虚 危 室 壁 奎 婁 胃 昴 畢 觜 参 井 鬼 柳 星 張 翼 軫.
struct TLunarMansion {
  unsigned Index;

  friend bool operator==(const TLunarMansion&, const TLunarMansion&) = default;
};

// The 二十八宿 as calendars have printed it since 1685: an unbroken 28-day
// cycle (2000-01-01 is 胃; every Sunday is 房, 虚, 昴 or 星).
KOYOMI_ALMANAC_API TLunarMansion LunarMansion(std::chrono::year_month_day Date);

// "角". Raises std::invalid_argument for an Index above 27.
KOYOMI_ALMANAC_API std::string_view LunarMansionName(TLunarMansion Value);

// One of the 二十七宿, the 28 without 牛: Index 0 (角) to 26 (軫).
struct TLunarMansion27 {
  unsigned Index;

  friend bool operator==(const TLunarMansion27&, const TLunarMansion27&) = default;
};

// The 二十七宿 of temple calendars, by the lunisolar date: day 1 of each
// month has a fixed 宿 (month 1 室, 2 奎, 3 胃, 4 畢, 5 参, 6 鬼, 7 張, 8 角,
// 9 氐, 10 心, 11 斗, 12 虚) and the days run on from it; a leap month takes
// the row of its number.
KOYOMI_ALMANAC_API TLunarMansion27 LunarMansion27(std::chrono::year_month_day Date);

// "角". Raises std::invalid_argument for an Index above 26.
KOYOMI_ALMANAC_API std::string_view LunarMansion27Name(TLunarMansion27 Value);

// The 選日 this almanac gives.
enum class TSelectedDay {
  IchiryuManbai,  // 一粒万倍日
  Tensha,         // 天赦日
  Fujoju,         // 不成就日
  Sanrinbo,       // 三隣亡
  Daimyo,         // 大明日
  Boso,           // 母倉日
  Tora,           // 寅の日
  Mi,             // 巳の日
  TsuchinotoMi,   // 己巳の日
  KinoeNe,        // 甲子の日
  KanoeSaru,      // 庚申の日
};
inline constexpr std::size_t kSelectedDayCount = 11;

// The 選日 of a day: a set of TSelectedDay.
class TSelectedDays {
 public:
  constexpr bool Has(TSelectedDay Day) const noexcept { return (m_Bits & Bit(Day)) != 0; }
  constexpr void Add(TSelectedDay Day) noexcept { m_Bits = static_cast<std::uint16_t>(m_Bits | Bit(Day)); }
  constexpr bool Empty() const noexcept { return m_Bits == 0; }

  friend bool operator==(const TSelectedDays&, const TSelectedDays&) = default;

 private:
  static constexpr std::uint16_t Bit(TSelectedDay Day) noexcept {
    return static_cast<std::uint16_t>(1u << static_cast<unsigned>(Day));
  }
  std::uint16_t m_Bits = 0;
};

// The 選日 of Date, by the rules modern calendars apply (節月 from the
// Japan dates of the 節, the lunisolar date for 不成就日):
// - 一粒万倍日 by 節月 and the day's 支: 寅月 丑午, 卯月 酉寅, 辰月 子卯,
//   巳月 卯辰, 午月 巳午, 未月 酉午, 申月 子未, 酉月 卯申, 戌月 酉午,
//   亥月 酉戌, 子月 亥子, 丑月 卯子;
// - 天赦日: 戊寅 from 立春 to 立夏, 甲午 to 立秋, 戊申 to 立冬, 甲子 to 立春;
// - 不成就日 by lunisolar month and day: months 1 and 7 on days 3, 11, 19,
//   27, each later pair of months one day earlier (2 and 8 on 2, 10, 18,
//   26; 3 and 9 on 1, 9, 17, 25), then 4 and 10 on 4, 12, 20, 28, 5 and
//   11 on 5, 13, 21, 29, 6 and 12 on 6, 14, 22, 30; a leap month as its
//   number;
// - 三隣亡: 寅巳申亥月 on 亥 days, 卯午酉子月 on 寅 days, 辰未戌丑月 on 午
//   days;
// - 大明日: the 25 干支 of the publishers' list;
// - 母倉日: 寅卯月 亥子, 巳午月 寅卯, 申酉月 辰戌丑未, 亥子月 申酉, and 巳午
//   in the last month of each season (辰未戌丑月);
// - 寅の日, 巳の日, 己巳の日, 甲子の日 and 庚申の日 by the day's 干支.
KOYOMI_ALMANAC_API TSelectedDays SelectedDaysOf(std::chrono::year_month_day Date);

// "一粒万倍日"; "Ichiryu Manbai" from SelectedDayEnglishName.
KOYOMI_ALMANAC_API std::string_view SelectedDayName(TSelectedDay Value) noexcept;
KOYOMI_ALMANAC_API std::string_view SelectedDayEnglishName(TSelectedDay Value) noexcept;

// Everything the almanac says of one day, as a calendar shows it in a cell,
// a tooltip or a list: cheap enough to ask for every cell of a month view
// (well under 50 ns a day once the day's year is kept).
struct TAlmanacDay {
  TLunisolarDate Lunisolar;
  TRokuyo Rokuyo;
  std::string_view SolarTerm;    // the solar term of the day, "" when none
  std::string_view SeasonalDay;  // the 雑節 of the day, "" when none
  std::optional<TEraYear> Era;   // as EraYearOf
  TSexagenary Sexagenary;        // as DaySexagenary
  TSexagenary YearSexagenary;    // as YearSexagenary, by the Gregorian year
  TSolarMonth SolarMonth;
  TSexagenary MonthSexagenary;
  TNineStar YearStar;            // as NineStarOfYear
  TNineStar MonthStar;           // as NineStarOfMonth
  TDayOfficer Officer;
  TLunarMansion Mansion;
  TLunarMansion27 Mansion27;
  TSelectedDays Selected;
};

KOYOMI_ALMANAC_API TAlmanacDay AlmanacDay(std::chrono::year_month_day Date);

}  // namespace koyomi
