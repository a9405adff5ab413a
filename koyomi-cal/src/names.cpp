#include "koyomi-cal/names.h"

#include "koyomi/detail/text.h"

namespace koyomi::cal {
namespace {

// The first code point of the wide East Asian blocks (Hangul Jamo onward);
// the names printed here hold nothing narrow past it.
constexpr char32_t kFirstWide = 0x1100;

}  // namespace

TLanguage LanguageFromLocale(std::string_view LcAll, std::string_view LcTime,
                            std::string_view Lang, TLanguage System) {
  for (std::string_view Value : {LcAll, LcTime, Lang})
    if (!Value.empty())
      return Value.starts_with("ja_JP") ? TLanguage::Japanese
                                        : TLanguage::English;
  return System;
}

std::string WeekdayHeader(TLanguage Lang, std::chrono::weekday FirstDay) {
  std::string Row;
  for (int Column = 0; Column < kDaysPerWeek; ++Column) {
    const std::string_view Name = ShortWeekdayName(Lang, FirstDay + std::chrono::days{Column});
    if (Column > 0) Row += ' ';
    // Two columns a name: one wide character, or two Latin letters.
    Row += Lang == TLanguage::Japanese ? Name : Name.substr(0, 2);
  }
  return Row;
}

int DisplayWidth(std::string_view Text) {
  int Width = 0;
  for (std::size_t I = 0; I < Text.size();) {
    char32_t Code = 0;
    const std::size_t Length = detail::DecodeUtf8(Text.substr(I), Code);
    // A byte that is no UTF-8 shows as one replacement character.
    Width += Length > 0 && Code >= kFirstWide ? 2 : 1;
    I += Length > 0 ? Length : 1;
  }
  return Width;
}

}  // namespace koyomi::cal
