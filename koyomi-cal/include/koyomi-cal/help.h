// The texts of --help and --version.
#pragma once

#include <string_view>

namespace koyomi::cal {

std::string_view HelpText();
std::string_view VersionText();

}  // namespace koyomi::cal
