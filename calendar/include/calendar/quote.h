// Text a user gave, echoed back in a message without letting it steer the
// terminal the message is written to.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace koyomi {

// Most bytes of Text that Quote repeats, escapes counted as written; past
// them "..." ends the quote, so a huge argument cannot flood the terminal.
inline constexpr std::size_t kQuoteLimit = 40;

// 'Text' as one printable line of valid UTF-8, for any bytes: every byte that
// is not part of a printable UTF-8 character is written \xNN, one escape for
// each byte. Not printable: C0 controls, DEL, C1 controls (CSI is U+009B),
// the line and paragraph separators and the bidirectional formatting
// characters. At most kQuoteLimit bytes of it, cut before a whole character
// (all of its escapes) or a stray byte, then "..." when something was left
// out: "'2021-02-29'", "'\x1B[31m'".
std::string Quote(std::string_view Text);

}  // namespace koyomi
