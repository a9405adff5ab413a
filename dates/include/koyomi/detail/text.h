// Text a user gave, read strictly and echoed back safely: what the libraries'
// messages and the programs' share. Inline, so that the programs reach it
// whether the libraries are static or shared; not installed.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace koyomi::detail {

// The length in bytes (1 to 4) of the UTF-8 character at the start of Text,
// its code point in Code; 0, Code unspecified, when Text starts with none: an
// empty Text, a byte that starts no character, a character cut short, an
// overlong form, a surrogate or a value past U+10FFFF.
inline std::size_t DecodeUtf8(std::string_view Text, char32_t& Code) {
  if (Text.empty()) return 0;
  const auto Lead = static_cast<unsigned char>(Text[0]);
  std::size_t Length = 0;
  char32_t Least = 0;  // below it, the form is overlong
  if (Lead < 0x80) {
    Code = Lead;
    return 1;
  }
  if (Lead >= 0xC2 && Lead <= 0xDF) {
    Length = 2, Code = Lead & 0x1Fu, Least = 0x80;
  } else if (Lead >= 0xE0 && Lead <= 0xEF) {
    Length = 3, Code = Lead & 0x0Fu, Least = 0x800;
  } else if (Lead >= 0xF0 && Lead <= 0xF4) {
    Length = 4, Code = Lead & 0x07u, Least = 0x10000;
  } else {
    return 0;
  }
  if (Text.size() < Length) return 0;
  for (std::size_t I = 1; I < Length; ++I) {
    const auto Byte = static_cast<unsigned char>(Text[I]);
    if ((Byte & 0xC0) != 0x80) return 0;
    Code = (Code << 6) | (Byte & 0x3Fu);
  }
  if (Code < Least || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) return 0;
  return Length;
}

// Most bytes of Text that Quote repeats, escapes counted as written; past
// them "..." ends the quote, so a huge argument cannot flood the terminal.
inline constexpr std::size_t kQuoteLimit = 40;

// Characters a terminal would obey, or that would break the line or
// reorder it: C0 controls, DEL, C1 controls (CSI is U+009B), the line and
// paragraph separators and the bidirectional formatting characters.
constexpr bool IsControl(char32_t Code) {
  return Code < 0x20 || (Code >= 0x7F && Code <= 0x9F) || Code == 0x061C || Code == 0x200E ||
         Code == 0x200F || (Code >= 0x2028 && Code <= 0x202E) ||
         (Code >= 0x2066 && Code <= 0x2069);
}

// 'Text' as one printable line of valid UTF-8, for any bytes: every byte that
// is not part of a printable UTF-8 character is written \xNN, one escape for
// each byte. At most Limit bytes of it, cut before a whole character
// (all of its escapes) or a stray byte, then "..." when something was left
// out: "'2021-02-29'", "'\x1B[31m'". Mark stands either side: the programs'
// messages take the default, the library's take '"'.
inline std::string Quote(std::string_view Text, char Mark = '\'',
                         std::size_t Limit = kQuoteLimit) {
  std::string Shown;
  std::size_t Next = 0;
  while (Next < Text.size()) {
    char32_t Code = 0;
    std::size_t Length = DecodeUtf8(Text.substr(Next), Code);
    std::string Piece;
    if (Length > 0 && !IsControl(Code)) {
      Piece = Text.substr(Next, Length);
    } else {
      Length = std::max<std::size_t>(Length, 1);
      for (std::size_t I = Next; I < Next + Length; ++I) {
        char Escape[8];
        std::snprintf(Escape, sizeof Escape, "\\x%02X", static_cast<unsigned char>(Text[I]));
        Piece += Escape;
      }
    }
    if (Shown.size() + Piece.size() > Limit) break;
    Shown += Piece;
    Next += Length;
  }
  return Mark + Shown + (Next < Text.size() ? "..." : "") + Mark;
}

// "2021-02-29" of any fields, for messages about a date that may not exist
// or lie outside the years: the year in four digits or more, after a minus
// sign when below 0 ("-0005-01-01"), the month and day in two or more.
// FormatIsoDate prints only the dates the library accepts; this prints
// whatever it is given.
inline std::string IsoDateText(std::int64_t Year, std::int64_t Month, std::int64_t Day) {
  char Text[72];
  const auto Digits = Year < 0 ? 0 - static_cast<unsigned long long>(Year)
                               : static_cast<unsigned long long>(Year);
  std::snprintf(Text, sizeof Text, "%s%04llu-%02lld-%02lld", Year < 0 ? "-" : "", Digits,
                static_cast<long long>(Month), static_cast<long long>(Day));
  return Text;
}

inline std::string IsoDateText(std::chrono::year_month_day Date) {
  return IsoDateText(int{Date.year()}, unsigned{Date.month()}, unsigned{Date.day()});
}

// The fields of Text when it has the form YYYY-MM-DD, ten characters with
// digits in each field; nothing otherwise. The fields are not checked: year
// 0, month 13 and 30 February come back as written. ParseIsoDate and the
// programs' date arguments both read dates through this.
constexpr std::optional<std::chrono::year_month_day> ReadIsoDateForm(std::string_view Text) {
  if (Text.size() != 10 || Text[4] != '-' || Text[7] != '-') return std::nullopt;
  int Fields[3] = {};
  for (std::size_t I = 0, Field = 0; I < Text.size(); ++I) {
    if (I == 4 || I == 7) {
      ++Field;
      continue;
    }
    if (Text[I] < '0' || Text[I] > '9') return std::nullopt;
    Fields[Field] = Fields[Field] * 10 + (Text[I] - '0');  // [0, 9999]
  }
  return std::chrono::year{Fields[0]} / std::chrono::month{static_cast<unsigned>(Fields[1])} /
         std::chrono::day{static_cast<unsigned>(Fields[2])};
}

}  // namespace koyomi::detail
