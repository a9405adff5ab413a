// Text handling of the console writer: the UTF-8 boundary at which output is
// cut between two writes, and colour taken out for consoles without it.
#include <gtest/gtest.h>

#include <string>

#include "output.h"

namespace koyomi::cal {
namespace {

// Guards against a Japanese character cut in two at the end of the 64 KiB
// buffer, which a console would show as two replacement characters.
TEST(CompleteUtf8Prefix, HoldsBackOnlyAnUnfinishedCharacter) {
  // 日 is E6 97 A5, U+1F600 is F0 9F 98 80.
  struct Row {
    std::string Text;
    std::size_t Whole;
  };
  const Row Rows[] = {
      {"", 0},
      {"abc", 3},
      {"a\xE6\x97\xA5", 4},
      {"a\xE6", 1},
      {"a\xE6\x97", 1},
      {"a\xF0\x9F\x98\x80", 5},
      {"a\xF0\x9F\x98", 1},
      {"\xC3", 0},
      {"x\x80\x80", 3},  // stray continuation bytes pass on
      {"x\x80\x80\x80\x80", 5},
      {"x\xFF", 2},  // never a lead byte
  };
  for (const Row& R : Rows)
    EXPECT_EQ(CompleteUtf8Prefix(R.Text), R.Whole) << testing::PrintToString(R.Text);
}

TEST(WithoutEscapeSequences, LeavesTheTextOnly) {
  struct Row {
    std::string Coloured;
    std::string Plain;
  };
  const Row Rows[] = {
      {"", ""},
      {" 5 \x1b[31;7m 6\x1b[0m  7\n", " 5  6  7\n"},
      {"\x1b[34m\xE5\x9C\x9F\x1b[0m", "\xE5\x9C\x9F"},  // 土 kept whole
      {"a\x1b", "a"},     // cut off after ESC
      {"a\x1b[31", "a"},  // cut off in the parameters
      {"a\x1b" "b", "a\x1b" "b"},  // ESC without [ is no sequence
  };
  for (const Row& R : Rows)
    EXPECT_EQ(WithoutEscapeSequences(R.Coloured), R.Plain)
        << testing::PrintToString(R.Coloured);
}

}  // namespace
}  // namespace koyomi::cal
