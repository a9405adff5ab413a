/*
 * Collects the bytes EncodeUtf8 emits into one string.
 */
#include "koyomi/text.h"

#include "utf8_encoding.h"

namespace koyomi {

std::string ToUtf8(std::u16string_view Text) {
  std::string Out;
  // At most 3 bytes a unit, 4 a surrogate pair: never regrows.
  Out.reserve(Text.size() * 3);
  detail::EncodeUtf8(Text, [&](char Byte) { Out += Byte; });
  return Out;
}

}  // namespace koyomi
