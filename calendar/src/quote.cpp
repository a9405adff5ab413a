#include "calendar/quote.h"

#include <algorithm>
#include <cstdio>

namespace koyomi {
namespace {

// The length of the UTF-8 character at the start of Text, its code point in
// Code; 0 when Text starts with none: a byte that starts no character, a
// character cut short, an overlong form, a surrogate or a value past
// U+10FFFF. Text is not empty.
std::size_t DecodeUtf8(std::string_view Text, char32_t& Code) {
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

// Characters a terminal would obey, or that would break the line or
// reorder it.
bool IsControl(char32_t Code) {
  return Code < 0x20 || (Code >= 0x7F && Code <= 0x9F) || Code == 0x061C || Code == 0x200E ||
         Code == 0x200F || (Code >= 0x2028 && Code <= 0x202E) ||
         (Code >= 0x2066 && Code <= 0x2069);
}

}  // namespace

std::string Quote(std::string_view Text) {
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
    if (Shown.size() + Piece.size() > kQuoteLimit) break;
    Shown += Piece;
    Next += Length;
  }
  return "'" + Shown + (Next < Text.size() ? "...'" : "'");
}

}  // namespace koyomi
