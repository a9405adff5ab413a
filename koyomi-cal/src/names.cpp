#include "koyomi-cal/names.h"

#include <array>

namespace koyomi::cal {
namespace {

constexpr std::array<std::string_view, 12> kEnglishMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 12> kJapaneseMonths = {
    "1月", "2月", "3月", "4月",  "5月",  "6月",
    "7月", "8月", "9月", "10月", "11月", "12月"};
constexpr std::array<std::string_view, 7> kEnglishWeekdays = {
    "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 7> kJapaneseWeekdays = {
    "日", "月", "火", "水", "木", "金", "土"};

// The first code point of the wide East Asian blocks (Hangul Jamo onward);
// the names printed here hold nothing narrow past it.
constexpr char32_t kFirstWide = 0x1100;

}  // namespace

Language LanguageFromLocale(std::string_view LcAll, std::string_view LcTime,
                            std::string_view Lang) {
  for (std::string_view Value : {LcAll, LcTime, Lang})
    if (!Value.empty())
      return Value.starts_with("ja_JP") ? Language::Japanese
                                        : Language::English;
  return Language::English;
}

std::string_view MonthName(Language Lang, unsigned Month) {
  const auto& Names =
      Lang == Language::Japanese ? kJapaneseMonths : kEnglishMonths;
  return Names.at(Month - 1);
}

std::string MonthTitle(Language Lang, int Year, unsigned Month) {
  if (Lang == Language::Japanese)
    return std::to_string(Year) + "年" + std::string(MonthName(Lang, Month));
  return std::string(MonthName(Lang, Month)) + " " + std::to_string(Year);
}

std::string YearTitle(Language Lang, int Year) {
  return std::to_string(Year) + (Lang == Language::Japanese ? "年" : "");
}

std::string_view WeekdayHeader(Language Lang) {
  return Lang == Language::Japanese ? "日 月 火 水 木 金 土"
                                    : "Su Mo Tu We Th Fr Sa";
}

std::string_view WeekdayAbbreviation(Language Lang, unsigned Weekday) {
  const auto& Names =
      Lang == Language::Japanese ? kJapaneseWeekdays : kEnglishWeekdays;
  return Names.at(Weekday);
}

int DisplayWidth(std::string_view Text) {
  int Width = 0;
  for (std::size_t I = 0; I < Text.size();) {
    const auto Lead = static_cast<unsigned char>(Text[I]);
    std::size_t Length = 1;
    char32_t Code = Lead;
    if (Lead >= 0xF0) {
      Length = 4;
      Code = Lead & 0x07;
    } else if (Lead >= 0xE0) {
      Length = 3;
      Code = Lead & 0x0F;
    } else if (Lead >= 0xC0) {
      Length = 2;
      Code = Lead & 0x1F;
    }
    for (std::size_t K = 1; K < Length && I + K < Text.size(); ++K)
      Code = (Code << 6) | (static_cast<unsigned char>(Text[I + K]) & 0x3F);
    Width += Code >= kFirstWide ? 2 : 1;
    I += Length;
  }
  return Width;
}

}  // namespace koyomi::cal
