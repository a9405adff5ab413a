// Holiday names are UTF-16; terminals, files and tests want UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "koyomi/export.h"

namespace koyomi {

// UTF-8 of a UTF-16 text; an unpaired surrogate becomes U+FFFD.
KOYOMI_HOLIDAYS_API std::string ToUtf8(std::u16string_view Text);

}  // namespace koyomi
