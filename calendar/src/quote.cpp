/*
 * Builds the quoted text piece by piece, where a piece is one printable character or the escapes
 * of one unprintable character or stray byte. DecodeUtf8 finds where each character ends.
 */
#include "calendar/quote.h"

#include <algorithm>
#include <cstdio>

#include "calendar/utf8.h"

namespace koyomi {
namespace {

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
      // A length of 0 means no character starts here; counting it as one byte keeps the loop
      // moving. U+009B, two bytes long, becomes \xC2\x9B.
      Length = std::max<std::size_t>(Length, 1);
      for (std::size_t I = Next; I < Next + Length; ++I) {
        char Escape[8];
        std::snprintf(Escape, sizeof Escape, "\\x%02X", static_cast<unsigned char>(Text[I]));
        Piece += Escape;
      }
    }
    // Whole pieces are weighed, so none is split. Stopping leaves Next short of the end, which
    // brings the "..." below.
    if (Shown.size() + Piece.size() > kQuoteLimit) break;
    Shown += Piece;
    Next += Length;
  }
  return "'" + Shown + (Next < Text.size() ? "...'" : "'");
}

}  // namespace koyomi
