// Arbitrary bytes through the text helpers of koyomi-cal's list formats:
// FoldIcsLine, EscapeIcsText, JsonString and CsvField. Each must end on any
// input (a fold that consumes nothing loops and runs out of memory, which
// the fuzzer reports), and what it writes must read back as the input. The
// first 8 bytes are also an instant for the almanac list's JapanTime.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "koyomi-cal/almanac_list.h"
#include "koyomi-cal/holiday_list.h"

namespace koyomi::cal {
namespace {

constexpr std::size_t kLineOctets = 75;  // RFC 5545, CRLF excluded

// A broken promise of the helpers: stop as a crash would.
void Require(bool Holds) {
  if (!Holds) std::abort();
}

// Whether Text is UTF-8: shortest forms, no surrogates, up to U+10FFFF.
bool IsUtf8(std::string_view Text) {
  for (std::size_t I = 0; I < Text.size();) {
    const auto Lead = static_cast<unsigned char>(Text[I]);
    std::size_t Length = 0;
    char32_t Code = 0, Least = 0;
    if (Lead < 0x80) {
      ++I;
      continue;
    } else if (Lead >= 0xC0 && Lead < 0xE0) {
      Length = 2, Code = Lead & 0x1Fu, Least = 0x80;
    } else if (Lead >= 0xE0 && Lead < 0xF0) {
      Length = 3, Code = Lead & 0x0Fu, Least = 0x800;
    } else if (Lead >= 0xF0 && Lead < 0xF8) {
      Length = 4, Code = Lead & 0x07u, Least = 0x10000;
    } else {
      return false;
    }
    if (Text.size() - I < Length) return false;
    for (std::size_t K = 1; K < Length; ++K) {
      const auto Byte = static_cast<unsigned char>(Text[I + K]);
      if ((Byte & 0xC0) != 0x80) return false;
      Code = (Code << 6) | (Byte & 0x3Fu);
    }
    if (Code < Least || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF))
      return false;
    I += Length;
  }
  return true;
}

// Line holds no CRLF. Its fold: physical lines of at most 75 octets ended
// by CRLF, each after the first starting with a space, that unfold to Line;
// 3 octets per fold, each fold taking 71 octets or more; and no character
// split when Line is UTF-8.
void CheckFold(std::string_view Line) {
  const std::string Folded = FoldIcsLine(Line);
  Require(Folded.size() <= Line.size() + 2 + 3 * (Line.size() / 71 + 1));
  Require(Folded.ends_with("\r\n"));
  const bool Utf8 = IsUtf8(Line);
  std::string Unfolded;
  for (std::size_t Start = 0; Start < Folded.size();) {
    const std::size_t End = Folded.find("\r\n", Start);
    Require(End != std::string::npos);
    std::string_view Physical(Folded.data() + Start, End - Start);
    Require(Physical.size() <= kLineOctets);
    if (Start > 0) {
      Require(Physical.size() >= 2 && Physical[0] == ' ');
      Physical.remove_prefix(1);
    }
    if (Utf8) Require(IsUtf8(Physical));
    Unfolded += Physical;
    Start = End + 2;
  }
  Require(Unfolded == Line);
}

// An iCalendar TEXT value: no line break, ';' and ',' only escaped, and
// the escapes read back as Text.
void CheckIcsText(std::string_view Text) {
  const std::string Escaped = EscapeIcsText(Text);
  std::string Read;
  for (std::size_t I = 0; I < Escaped.size(); ++I) {
    const char C = Escaped[I];
    Require(C != '\n' && C != ';' && C != ',');
    if (C != '\\') {
      Read += C;
      continue;
    }
    Require(++I < Escaped.size());
    const char Next = Escaped[I];
    Require(Next == '\\' || Next == ';' || Next == ',' || Next == 'n');
    Read += Next == 'n' ? '\n' : Next;
  }
  Require(Read == Text);
  // As the writer uses it.
  CheckFold("SUMMARY:" + Escaped);
}

int HexDigit(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

// A JSON string literal: quoted, no raw control byte, reads back as Text.
void CheckJson(std::string_view Text) {
  const std::string Literal = JsonString(Text);
  Require(Literal.size() >= 2 && Literal.front() == '"' &&
          Literal.back() == '"');
  std::string Read;
  for (std::size_t I = 1; I + 1 < Literal.size(); ++I) {
    const char C = Literal[I];
    Require(static_cast<unsigned char>(C) >= 0x20 && C != '"');
    if (C != '\\') {
      Read += C;
      continue;
    }
    Require(++I + 1 < Literal.size());
    const char Next = Literal[I];
    if (Next == '"' || Next == '\\') {
      Read += Next;
      continue;
    }
    Require(Next == 'u' && I + 5 < Literal.size());
    int Code = 0;
    for (int K = 1; K <= 4; ++K) {
      const int Digit = HexDigit(Literal[I + static_cast<std::size_t>(K)]);
      Require(Digit >= 0);
      Code = Code * 16 + Digit;
    }
    Require(Code < 0x20);  // only control bytes are written as \u
    Read += static_cast<char>(Code);
    I += 4;
  }
  Require(Read == Text);
}

// A CSV field: bare when it holds no comma, quote or line break, else
// quoted with quotes doubled; reads back as Text.
void CheckCsv(std::string_view Text) {
  const std::string Field = CsvField(Text);
  if (Field.find_first_of(",\"\r\n") == std::string::npos) {
    Require(Field == Text);
    return;
  }
  Require(Field.size() >= 2 && Field.front() == '"' && Field.back() == '"');
  std::string Read;
  for (std::size_t I = 1; I + 1 < Field.size(); ++I) {
    if (Field[I] == '"') {
      Require(I + 2 < Field.size() && Field[I + 1] == '"');
      ++I;
    }
    Read += Field[I];
  }
  Require(Read == Text);
}

// "HH:MM" of a day, for any instant std::chrono can shift by 9 hours.
void CheckJapanTime(std::int64_t Seconds) {
  constexpr std::int64_t kLimit = std::int64_t{1} << 62;
  if (Seconds > kLimit || Seconds < -kLimit) return;
  const std::string Time = JapanTime(std::chrono::sys_seconds{std::chrono::seconds{Seconds}});
  Require(Time.size() == 5 && Time[2] == ':');
  const int Hours = std::stoi(Time.substr(0, 2)), Minutes = std::stoi(Time.substr(3));
  Require(Hours >= 0 && Hours < 24 && Minutes >= 0 && Minutes < 60);
}

}  // namespace
}  // namespace koyomi::cal

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data,
                                      std::size_t Size) {
  const std::string_view Input(reinterpret_cast<const char*>(Data), Size);
  // A content line never holds a line feed (TEXT values escape it), so its
  // folds are the only CRLFs.
  std::string Line;
  for (const char C : Input)
    if (C != '\n') Line += C;
  koyomi::cal::CheckFold(Line);
  koyomi::cal::CheckIcsText(Input);
  koyomi::cal::CheckJson(Input);
  koyomi::cal::CheckCsv(Input);
  std::int64_t Seconds = 0;
  std::memcpy(&Seconds, Input.data(), std::min(sizeof Seconds, Input.size()));
  koyomi::cal::CheckJapanTime(Seconds);
  return 0;
}
