// The platform-independent half of koyomi-cal's output: the buffer and UTF-8
// boundaries. output_posix.cpp and output_win32.cpp hold the writing.
#include "output.h"

#include "output_device.h"

namespace koyomi::cal {

std::size_t CompleteUtf8Prefix(std::string_view Text) {
  // Look back over at most 3 continuation bytes for the lead byte.
  std::size_t Lead = Text.size();
  for (int Back = 0; Back < 4 && Lead > 0; ++Back) {
    const auto Byte = static_cast<unsigned char>(Text[--Lead]);
    if ((Byte & 0xC0) != 0x80) {
      const std::size_t Length = Byte < 0xC0   ? 1
                                 : Byte < 0xE0 ? 2
                                 : Byte < 0xF0 ? 3
                                 : Byte < 0xF8 ? 4
                                               : 1;
      return Lead + Length > Text.size() ? Lead : Text.size();
    }
  }
  return Text.size();  // only continuation bytes: malformed, pass them on
}

std::string WithoutEscapeSequences(std::string_view Text) {
  std::string Plain;
  Plain.reserve(Text.size());
  for (std::size_t I = 0; I < Text.size();) {
    if (Text[I] != '\x1b') {
      Plain += Text[I++];
      continue;
    }
    if (I + 1 < Text.size() && Text[I + 1] != '[') {  // ESC alone is no sequence
      Plain += Text[I++];
      continue;
    }
    I += 2;
    while (I < Text.size() && Text[I] >= 0x20 && Text[I] <= 0x3F) ++I;  // parameters
    if (I < Text.size() && Text[I] >= 0x40 && Text[I] <= 0x7E) ++I;    // final byte
  }
  return Plain;
}

TOutputBuffer::TOutputBuffer() : Device(std::make_unique<TOutputDevice>()) {
  setp(Buffer, Buffer + sizeof Buffer);
}

TOutputBuffer::~TOutputBuffer() = default;

TOutputBuffer::int_type TOutputBuffer::overflow(int_type C) {
  if (!Drain()) return traits_type::eof();
  if (!traits_type::eq_int_type(C, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(C);
    pbump(1);
  }
  return traits_type::not_eof(C);
}

int TOutputBuffer::sync() { return Drain() ? 0 : -1; }

bool TOutputBuffer::Drain() {
  if (WriteErrno == 0)
    WriteErrno = Device->Write(
        {pbase(), static_cast<std::size_t>(pptr() - pbase())});
  setp(Buffer, Buffer + sizeof Buffer);
  return WriteErrno == 0;
}

}  // namespace koyomi::cal
