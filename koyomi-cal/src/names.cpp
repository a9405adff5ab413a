#include "koyomi-cal/names.h"

namespace koyomi::cal {
namespace {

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

std::string WeekdayHeader(Language Lang) {
  std::string Row;
  for (int Weekday = 0; Weekday < 7; ++Weekday) {
    const std::string_view Name = ShortWeekdayName(Lang, Weekday);
    if (Weekday > 0) Row += ' ';
    // Two columns a name: one wide character, or two Latin letters.
    Row += Lang == Language::Japanese ? Name : Name.substr(0, 2);
  }
  return Row;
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
