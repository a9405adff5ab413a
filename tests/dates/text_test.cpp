// Quote: any bytes echoed as one printable, bounded line; and the strict
// UTF-8 reading it rests on.
#include "koyomi/detail/text.h"

#include <gtest/gtest.h>

#include <string>

namespace koyomi::detail {
namespace {

// Guards against an echoed text that a terminal would obey or show
// misleadingly: C1 controls (U+0080..U+009F: CSI is U+009B), bidirectional
// formatting, line separators and bytes that are no UTF-8 all come out as
// \xNN, one for each byte. The cut after 40 bytes never falls inside an
// escape or a character, nor between the escapes of one character.
TEST(Quote, EscapesAllButPrintableUtf8) {
  struct Row {
    std::string Text;
    std::string Quoted;
  };
  const std::string X28(28, 'x'), X29(29, 'x'), X36(36, 'x'), X37(37, 'x');
  const Row Rows[] = {
      {"", "''"},
      // Printable UTF-8 stays as it is.
      {"年ōé😀\xC2\xA0", "'年ōé😀\xC2\xA0'"},  // U+00A0 no-break space
      {"\xE2\x80\xAF\xE2\x80\xA7", "'\xE2\x80\xAF\xE2\x80\xA7'"},  // U+202F, U+2027
      // C0, DEL and C1 controls.
      {"a\tb\x1B" "c\x7F", "'a\\x09b\\x1Bc\\x7F'"},
      {std::string("-\0-", 3), "'-\\x00-'"},
      {"\xC2\x9B" "2J", "'\\xC2\\x9B2J'"},  // CSI
      {"\xC2\x80\xC2\x9F", "'\\xC2\\x80\\xC2\\x9F'"},
      // Bidirectional formatting and line separators.
      {"\xE2\x80\xAE" "abc", "'\\xE2\\x80\\xAEabc'"},  // U+202E
      {"\xD8\x9C", "'\\xD8\\x9C'"},  // U+061C
      {"\xE2\x80\x8E\xE2\x80\x8F", "'\\xE2\\x80\\x8E\\xE2\\x80\\x8F'"},
      {"\xE2\x80\xAA", "'\\xE2\\x80\\xAA'"},  // U+202A
      {"\xE2\x81\xA6\xE2\x81\xA9", "'\\xE2\\x81\\xA6\\xE2\\x81\\xA9'"},  // U+2066, U+2069
      {"\xE2\x80\xA8\xE2\x80\xA9", "'\\xE2\\x80\\xA8\\xE2\\x80\\xA9'"},  // U+2028, U+2029
      // No UTF-8: stray, cut short, overlong, surrogate, past U+10FFFF.
      {"\xFF\xFE", "'\\xFF\\xFE'"},
      {"\x80" "a", "'\\x80a'"},
      {"a\xE2\x80", "'a\\xE2\\x80'"},
      {"\xE2\x80" "a", "'\\xE2\\x80a'"},
      {"\xC0\xAF", "'\\xC0\\xAF'"},
      {"\xE0\x80\xAF", "'\\xE0\\x80\\xAF'"},
      {"\xED\xA0\x80", "'\\xED\\xA0\\x80'"},
      {"\xF4\x90\x80\x80", "'\\xF4\\x90\\x80\\x80'"},
      // The 40-byte cut.
      {X28 + "\xE2\x80\xAE", "'" + X28 + "\\xE2\\x80\\xAE'"},  // just fits
      {X29 + "\xE2\x80\xAE", "'" + X29 + "...'"},
      {X36 + "\xFF\xFF", "'" + X36 + "\\xFF...'"},
      {X37 + "\xFF", "'" + X37 + "...'"},
      {X37 + "年", "'" + X37 + "年'"},
      {X37 + "年年", "'" + X37 + "年...'"},
      {std::string(40, '\x80'), "'\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80\\x80...'"},
      {std::string(100000, '9'), "'" + std::string(40, '9') + "...'"},
  };
  for (const Row& R : Rows) EXPECT_EQ(Quote(R.Text), R.Quoted) << R.Quoted;
}

TEST(DecodeUtf8, OneCharacterOfEachLengthOrNone) {
  struct Row {
    std::string_view Text;
    std::size_t Length;  // 0: no character
    char32_t Code;
  };
  const Row Rows[] = {
      {"a年", 1, U'a'},
      {"\x7F", 1, 0x7F},
      {"ōa", 2, 0x14D},
      {"年", 3, 0x5E74},
      {"😀", 4, 0x1F600},
      {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
      {"", 0, 0},
      {"\x80", 0, 0},
      {"\xE5\xB9", 0, 0},  // cut short
      {"\xE5\xB9" "a", 0, 0},  // a non-continuation byte
      {"\xC1\xBF", 0, 0},  // overlong
      {"\xED\xBF\xBF", 0, 0},  // surrogate
      {"\xF4\x90\x80\x80", 0, 0},  // past U+10FFFF
  };
  for (const Row& R : Rows) {
    char32_t Code = 0;
    EXPECT_EQ(DecodeUtf8(R.Text, Code), R.Length) << R.Text;
    if (R.Length > 0) {
      EXPECT_EQ(Code, R.Code) << R.Text;
    }
  }
}

}  // namespace
}  // namespace koyomi::detail
