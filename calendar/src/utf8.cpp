/*
 * Decodes one character by taking length and first bits from the lead byte, adding six bits per
 * following byte, then checking the value.
 */
#include "calendar/utf8.h"

namespace koyomi {

std::size_t DecodeUtf8(std::string_view Text, char32_t& Code) {
  if (Text.empty()) return 0;
  const auto Lead = static_cast<unsigned char>(Text[0]);
  std::size_t Length = 0;
  char32_t Least = 0;  // below it, the form is overlong
  if (Lead < 0x80) {
    Code = Lead;
    return 1;
  }
  // 0x80 to 0xC1 fall through to failure: they are continuation bytes or leads of overlong forms.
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
    // For E6 97 A5, Code goes from 0x6 to 0x197 to 0x65E5.
    Code = (Code << 6) | (Byte & 0x3Fu);
  }
  if (Code < Least || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) return 0;
  return Length;
}

}  // namespace koyomi
