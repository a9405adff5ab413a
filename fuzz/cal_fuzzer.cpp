// Arbitrary bytes through koyomi-cal's command-line parsing: split on NUL
// bytes into an argument vector for ParseArguments, and whole into
// ParseIsoDate. Nothing may crash, throw or trip a sanitizer, an error is
// one printable, bounded line, and whatever parses is within its ranges.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date_routines.h"
#include "koyomi-cal/options.h"

namespace koyomi::cal {
namespace {

// Longer than any message: an argument is quoted cut to 40 bytes, and the
// longest fixed text, the list of options, is under 200.
constexpr std::size_t kErrorLimit = 400;

// A broken promise of the parsers: stop as a crash would.
void Require(bool Holds) {
  if (!Holds) std::abort();
}

void RequireOneLine(const std::string& Error) {
  Require(!Error.empty() && Error.size() <= kErrorLimit);
  for (const char C : Error) {
    const auto Byte = static_cast<unsigned char>(C);
    Require(Byte >= 0x20 && Byte != 0x7F);
  }
}

bool InYears(int Year) { return Year >= kFirstYear && Year <= kLastYear; }

void RequireDate(std::chrono::year_month_day Date) {
  Require(Date.ok() && InYears(int{Date.year()}));
}

void CheckArguments(const std::vector<std::string>& Words) {
  const std::vector<std::string_view> Args(Words.begin(), Words.end());
  const ParseResult Result = ParseArguments(Args);
  if (!Result.Ok()) {
    RequireOneLine(Result.Error);
    return;
  }
  const Options& Value = Result.Value;
  switch (Value.Action) {
    case Command::Calendar:
      // 0 stands for the current year or month.
      Require(Value.Year == 0 || InYears(Value.Year));
      Require(Value.Month <= 12);
      // A month comes only with its year; a year view has no month.
      if (Value.View == CalendarView::Year)
        Require(Value.Year != 0 && Value.Month == 0);
      else
        Require((Value.Month == 0) == (Value.Year == 0));
      break;
    case Command::Holidays:
      Require(InYears(Value.FromYear) && InYears(Value.ToYear) &&
              Value.FromYear <= Value.ToYear);
      break;
    case Command::Check:
      RequireDate(Value.CheckDate);
      break;
    case Command::Help:
    case Command::Version:
      break;
  }
}

void CheckDate(std::string_view Text) {
  const DateParseResult Result = ParseIsoDate(Text);
  if (!Result.Ok()) {
    RequireOneLine(Result.Error);
    return;
  }
  RequireDate(Result.Date);
  // Exactly YYYY-MM-DD: the date written back is the text read.
  Require(FormatIsoDate(int{Result.Date.year()},
                        static_cast<int>(unsigned{Result.Date.month()}),
                        static_cast<int>(unsigned{Result.Date.day()})) == Text);
}

}  // namespace
}  // namespace koyomi::cal

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data,
                                      std::size_t Size) {
  const std::string Input(reinterpret_cast<const char*>(Data), Size);
  // Arguments as in /proc/PID/cmdline: each ended by a NUL, the last one
  // maybe not; no bytes, no arguments. Each gets a buffer of its own, so
  // that a read past its end is caught rather than landing in the next one.
  std::vector<std::string> Words;
  for (std::size_t Start = 0; Start < Input.size();) {
    const std::size_t End = std::min(Input.find('\0', Start), Input.size());
    Words.emplace_back(Input, Start, End - Start);
    Start = End + 1;
  }
  koyomi::cal::CheckArguments(Words);
  koyomi::cal::CheckDate(Input);
  return 0;
}
