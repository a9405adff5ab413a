// Holiday names are UTF-16; terminals, files and tests want UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace koyomi {

// UTF-8 of a UTF-16 text; an unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view Text);

}  // namespace koyomi
