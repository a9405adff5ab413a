// Reading UTF-8 one character at a time, strictly: what Quote escapes and
// what a terminal's column count skips over are decided by the same rules.
#pragma once

#include <cstddef>
#include <string_view>

namespace koyomi {

// The length in bytes (1 to 4) of the UTF-8 character at the start of Text,
// its code point in Code; 0, Code unspecified, when Text starts with none: an
// empty Text, a byte that starts no character, a character cut short, an
// overlong form, a surrogate or a value past U+10FFFF.
std::size_t DecodeUtf8(std::string_view Text, char32_t& Code);

}  // namespace koyomi
