// UTF-16 to UTF-8, once for both uses: ToUtf8 at run time, and the table of
// holiday names in UTF-8 that national_holidays.cpp builds at compile time.
#pragma once

#include <cstddef>
#include <string_view>

namespace koyomi::detail {

// Passes each UTF-8 byte of Text to Put, in order; an unpaired surrogate
// becomes U+FFFD.
template <class TPut>
constexpr void EncodeUtf8(std::u16string_view Text, TPut&& Put) {
  for (std::size_t I = 0; I < Text.size(); ++I) {
    char32_t C = Text[I];
    if (C >= 0xD800 && C <= 0xDBFF && I + 1 < Text.size() &&
        Text[I + 1] >= 0xDC00 && Text[I + 1] <= 0xDFFF) {
      C = 0x10000 + ((C - 0xD800) << 10) + (Text[I + 1] - 0xDC00);
      ++I;
    } else if (C >= 0xD800 && C <= 0xDFFF) {
      C = 0xFFFD;
    }
    if (C < 0x80) {
      Put(static_cast<char>(C));
    } else if (C < 0x800) {
      Put(static_cast<char>(0xC0 | (C >> 6)));
      Put(static_cast<char>(0x80 | (C & 0x3F)));
    } else if (C < 0x10000) {
      Put(static_cast<char>(0xE0 | (C >> 12)));
      Put(static_cast<char>(0x80 | ((C >> 6) & 0x3F)));
      Put(static_cast<char>(0x80 | (C & 0x3F)));
    } else {
      Put(static_cast<char>(0xF0 | (C >> 18)));
      Put(static_cast<char>(0x80 | ((C >> 12) & 0x3F)));
      Put(static_cast<char>(0x80 | ((C >> 6) & 0x3F)));
      Put(static_cast<char>(0x80 | (C & 0x3F)));
    }
  }
}

// The length of Text in UTF-8.
constexpr std::size_t Utf8Length(std::u16string_view Text) {
  std::size_t Length = 0;
  EncodeUtf8(Text, [&](char) { ++Length; });
  return Length;
}

}  // namespace koyomi::detail
