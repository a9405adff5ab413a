#include "koyomi-cal/options.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <utility>
#include <vector>

#include "calendar/date_routines.h"

namespace koyomi::cal {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;
using std::chrono::year_month_day;

// Most bytes of an argument repeated in a message, escapes counted as
// written; past them "..." ends the quote, so a huge argument cannot flood
// the terminal.
constexpr std::size_t kQuoteLimit = 40;

// The length of the UTF-8 character at the start of Text, its code point in
// Code; 0 when Text starts with none: a byte that starts no character, a
// character cut short, an overlong form, a surrogate or a value past
// U+10FFFF.
std::size_t DecodeUtf8(std::string_view Text, char32_t& Code) {
  const auto Lead = static_cast<unsigned char>(Text[0]);
  std::size_t Length = 0;
  char32_t Least = 0;  // below it, the form is overlong
  if (Lead < 0x80) {
    Code = Lead;
    return 1;
  }
  if (Lead >= 0xC2 && Lead <= 0xDF) {
    Length = 2, Code = Lead & 0x1Fu, Least = 0x80;
  } else if (Lead >= 0xE0 && Lead <= 0xEF) {
    Length = 3, Code = Lead & 0x0Fu, Least = 0x800;
  } else if (Lead >= 0xF0 && Lead <= 0xF4) {
    Length = 4, Code = Lead & 0x07u, Least = 0x10000;
  } else {
    return 0;
  }
  if (Text.size() < Length) return 0;
  for (std::size_t I = 1; I < Length; ++I) {
    const auto Byte = static_cast<unsigned char>(Text[I]);
    if ((Byte & 0xC0) != 0x80) return 0;
    Code = (Code << 6) | (Byte & 0x3Fu);
  }
  if (Code < Least || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF))
    return 0;
  return Length;
}

// Characters a terminal would obey, or that would break the line or
// reorder it: C0 controls, DEL, C1 controls (CSI is U+009B), the line and
// paragraph separators and the bidirectional formatting characters.
bool IsControl(char32_t Code) {
  return Code < 0x20 || (Code >= 0x7F && Code <= 0x9F) || Code == 0x061C ||
         Code == 0x200E || Code == 0x200F ||
         (Code >= 0x2028 && Code <= 0x202E) ||
         (Code >= 0x2066 && Code <= 0x2069);
}

// 'Text' as one printable line of valid UTF-8: every byte that is not part
// of a printable UTF-8 character as \xNN. At most kQuoteLimit bytes of it,
// cut before a whole character (all of its escapes) or a stray byte, and
// "..." when something was left out.
std::string Quote(std::string_view Text) {
  std::string Shown;
  std::size_t Next = 0;
  while (Next < Text.size()) {
    char32_t Code = 0;
    std::size_t Length = DecodeUtf8(Text.substr(Next), Code);
    std::string Piece;
    if (Length > 0 && !IsControl(Code)) {
      Piece = Text.substr(Next, Length);
    } else {
      Length = std::max<std::size_t>(Length, 1);
      for (std::size_t I = Next; I < Next + Length; ++I) {
        char Escape[8];
        std::snprintf(Escape, sizeof Escape, "\\x%02X",
                      static_cast<unsigned char>(Text[I]));
        Piece += Escape;
      }
    }
    if (Shown.size() + Piece.size() > kQuoteLimit) break;
    Shown += Piece;
    Next += Length;
  }
  return "'" + Shown + (Next < Text.size() ? "...'" : "'");
}

enum class NumberStatus { Ok, Malformed, OutOfRange };

// A decimal number of digits only, within First..Last.
NumberStatus ParseNumber(std::string_view Text, int First, int Last,
                         int& Value) {
  if (Text.empty()) return NumberStatus::Malformed;
  for (const char C : Text)
    if (C < '0' || C > '9') return NumberStatus::Malformed;
  const auto [End, Error] =
      std::from_chars(Text.data(), Text.data() + Text.size(), Value);
  if (Error == std::errc::result_out_of_range || Value < First || Value > Last)
    return NumberStatus::OutOfRange;
  return End == Text.data() + Text.size() ? NumberStatus::Ok
                                          : NumberStatus::Malformed;
}

// Text as a whole number of First..Last, or a message naming What was wrong.
std::string ParseBounded(std::string_view What, std::string_view Text,
                         int First, int Last, int& Value) {
  const std::string Range = std::to_string(First) + ".." + std::to_string(Last);
  switch (ParseNumber(Text, First, Last, Value)) {
    case NumberStatus::Ok:
      return {};
    case NumberStatus::Malformed:
      return "malformed " + std::string(What) + " " + Quote(Text) +
             "; give a number " + Range;
    case NumberStatus::OutOfRange:
      break;
  }
  return std::string(What) + " " + Quote(Text) + " outside " + Range;
}

std::string ParseYear(std::string_view Text, int& Year) {
  return ParseBounded("year", Text, kFirstYear, kLastYear, Year);
}

std::string ParseMonth(std::string_view Text, unsigned& Month) {
  int Value = 0;
  std::string Error = ParseBounded("month", Text, 1, 12, Value);
  if (Error.empty()) Month = static_cast<unsigned>(Value);
  return Error;
}

// FROM or FROM..TO.
std::string ParseYearRange(std::string_view Text, int& From, int& To) {
  const std::size_t Dots = Text.find("..");
  const std::string_view First = Text.substr(0, Dots);
  const std::string_view Last =
      Dots == std::string_view::npos ? First : Text.substr(Dots + 2);
  if (First.empty() || Last.empty())
    return "malformed range " + Quote(Text) +
           "; give YEAR or FROM..TO with years 1..9999";
  if (std::string Error = ParseYear(First, From); !Error.empty()) return Error;
  if (std::string Error = ParseYear(Last, To); !Error.empty()) return Error;
  if (To < From)
    return "range " + Quote(Text) +
           " ends before it starts; give FROM..TO with FROM <= TO";
  return {};
}

bool IsDigits(std::string_view Text) {
  for (const char C : Text)
    if (C < '0' || C > '9') return false;
  return true;
}

struct OptionSpec {
  std::string_view Name;
  bool TakesValue;
};

constexpr OptionSpec kOptions[] = {
    {"-3", false},      {"--color", false}, {"--holidays", true},
    {"--format", true}, {"--lang", true},   {"--check", true},
    {"--help", false},  {"-h", false},      {"--version", false},
    {"-V", false},
};

constexpr std::string_view kOptionList =
    "options are -3, --color[=auto|always|never], --holidays FROM[..TO], "
    "--format text|csv|json|ics, --lang ja|en, --check YYYY-MM-DD, --help, "
    "--version";

// Everything seen on the command line, before the combinations are checked.
struct Seen {
  bool Three = false, Help = false, Version = false;
  bool Holidays = false, Check = false, Format = false;
  std::vector<std::string_view> Positional;
};

// Sets Out to the value named Text; false when no choice has that name.
template <typename T>
bool Choose(std::string_view Text,
            std::initializer_list<std::pair<std::string_view, T>> Choices,
            T& Out) {
  for (const auto& [Name, Value] : Choices)
    if (Name == Text) {
      Out = Value;
      return true;
    }
  return false;
}

std::string ApplyOption(std::string_view Name,
                        std::optional<std::string_view> Value, Options& Out,
                        Seen& Flags) {
  if (Name == "-3") {
    Flags.Three = true;
  } else if (Name == "--help" || Name == "-h") {
    Flags.Help = true;
  } else if (Name == "--version" || Name == "-V") {
    Flags.Version = true;
  } else if (Name == "--color") {
    const std::string_view When = Value.value_or("always");
    if (!Choose(When,
                {{"auto", ColorMode::Auto},
                 {"always", ColorMode::Always},
                 {"never", ColorMode::Never}},
                Out.Color))
      return "unknown --color value " + Quote(When) +
             "; give auto, always or never";
  } else if (Name == "--format") {
    Flags.Format = true;
    if (!Choose(*Value,
                {{"text", ListFormat::Text},
                 {"csv", ListFormat::Csv},
                 {"json", ListFormat::Json},
                 {"ics", ListFormat::Ics}},
                Out.Format))
      return "unknown format " + Quote(*Value) +
             "; formats are text, csv, json and ics";
  } else if (Name == "--lang") {
    Language Lang = Language::Japanese;
    if (!Choose(*Value, {{"ja", Language::Japanese}, {"en", Language::English}},
                Lang))
      return "unknown language " + Quote(*Value) + "; languages are ja and en";
    Out.Lang = Lang;
  } else if (Name == "--holidays") {
    Flags.Holidays = true;
    return ParseYearRange(*Value, Out.FromYear, Out.ToYear);
  } else if (Name == "--check") {
    Flags.Check = true;
    DateParseResult Date = ParseIsoDate(*Value);
    Out.CheckDate = Date.Date;
    return Date.Error;
  }
  return {};
}

// Decides the command once every argument is read.
std::string Resolve(const Seen& Flags, Options& Out) {
  if (Flags.Help) {
    Out.Action = Command::Help;
    return {};
  }
  if (Flags.Version) {
    Out.Action = Command::Version;
    return {};
  }
  if (Flags.Holidays && Flags.Check)
    return "--holidays and --check cannot be combined; give one of them";
  if (Flags.Format && !Flags.Holidays)
    return "--format applies only to --holidays FROM[..TO]";
  if ((Flags.Holidays || Flags.Check) &&
      (Flags.Three || !Flags.Positional.empty()))
    return std::string(Flags.Holidays ? "--holidays" : "--check") +
           " takes no month, year or -3; give it alone";
  if (Flags.Holidays) {
    Out.Action = Command::Holidays;
    return {};
  }
  if (Flags.Check) {
    Out.Action = Command::Check;
    return {};
  }

  Out.Action = Command::Calendar;
  const auto& Args = Flags.Positional;
  if (Args.size() > 2)
    return "too many arguments starting at " + Quote(Args[2]) +
           "; give [[MONTH] YEAR]";
  if (Args.size() == 2) {
    if (std::string Error = ParseMonth(Args[0], Out.Month); !Error.empty())
      return Error;
    if (std::string Error = ParseYear(Args[1], Out.Year); !Error.empty())
      return Error;
  } else if (Args.size() == 1) {
    if (Flags.Three) return "-3 takes MONTH YEAR or nothing, not a year alone";
    if (std::string Error = ParseYear(Args[0], Out.Year); !Error.empty())
      return Error;
  }
  Out.View = Flags.Three        ? CalendarView::ThreeMonths
             : Args.size() == 1 ? CalendarView::Year
                                : CalendarView::Month;
  return {};
}

constexpr std::int64_t kSecondsPerDay = 86400;

struct DaysAndSeconds {
  std::int64_t Days;     // since 1970-01-01
  std::int64_t Seconds;  // into the day, [0, kSecondsPerDay)
};

DaysAndSeconds SplitDays(std::int64_t Seconds) {
  DaysAndSeconds Split{Seconds / kSecondsPerDay, Seconds % kSecondsPerDay};
  if (Split.Seconds < 0) {
    Split.Seconds += kSecondsPerDay;
    --Split.Days;
  }
  return Split;
}

std::int64_t DayNumber(year_month_day Date) {
  return std::chrono::sys_days{Date}.time_since_epoch().count();
}

// The proleptic Gregorian date of day Day since 1970-01-01 as YYYY-MM-DD,
// for every day an int64_t holds: years past 9999 in more digits, year 0
// (1 BC) as 0000 and earlier ones negative. (H. Hinnant's civil_from_days;
// std::chrono::year stops at 32767.)
std::string FormatAnyDate(std::int64_t Day) {
  const std::int64_t Shifted = Day + 719468;  // from 0000-03-01
  const std::int64_t Era = (Shifted >= 0 ? Shifted : Shifted - 146096) / 146097;
  const std::int64_t DayOfEra = Shifted - Era * 146097;  // [0, 146096]
  const std::int64_t YearOfEra = (DayOfEra - DayOfEra / 1460 +
                                  DayOfEra / 36524 - DayOfEra / 146096) /
                                 365;  // [0, 399]
  const std::int64_t DayOfYear =
      DayOfEra - (365 * YearOfEra + YearOfEra / 4 - YearOfEra / 100);
  const std::int64_t MonthFromMarch = (5 * DayOfYear + 2) / 153;  // [0, 11]
  const std::int64_t MonthDay = DayOfYear - (153 * MonthFromMarch + 2) / 5 + 1;
  const std::int64_t Month =
      MonthFromMarch < 10 ? MonthFromMarch + 3 : MonthFromMarch - 9;
  const std::int64_t Year = YearOfEra + Era * 400 + (Month <= 2 ? 1 : 0);
  char Text[64];
  std::snprintf(Text, sizeof Text, "%s%04lld-%02lld-%02lld",
                Year < 0 ? "-" : "", static_cast<long long>(Year < 0 ? -Year : Year),
                static_cast<long long>(Month), static_cast<long long>(MonthDay));
  return Text;
}

}  // namespace

ParseResult ParseArguments(std::span<const std::string_view> Args) {
  ParseResult Result;
  Seen Flags;
  bool OptionsEnded = false;
  for (std::size_t I = 0; I < Args.size(); ++I) {
    const std::string_view Arg = Args[I];
    if (OptionsEnded || Arg.size() < 2 || Arg[0] != '-') {
      Flags.Positional.push_back(Arg);
      continue;
    }
    if (Arg == "--") {
      OptionsEnded = true;
      continue;
    }
    const std::size_t Equals =
        Arg.starts_with("--") ? Arg.find('=') : std::string_view::npos;
    const std::string_view Name = Arg.substr(0, Equals);
    std::optional<std::string_view> Value;
    if (Equals != std::string_view::npos) Value = Arg.substr(Equals + 1);

    const OptionSpec* Known = nullptr;
    for (const OptionSpec& Candidate : kOptions)
      if (Candidate.Name == Name) Known = &Candidate;
    if (Known == nullptr) {
      Result.Error =
          "unknown option " + Quote(Arg) + "; " + std::string(kOptionList);
      return Result;
    }
    if (Known->TakesValue && !Value) {
      if (I + 1 == Args.size()) {
        Result.Error =
            std::string(Name) + " needs a value; " + std::string(kOptionList);
        return Result;
      }
      Value = Args[++I];
    } else if (!Known->TakesValue && Value && Name != "--color") {
      Result.Error =
          std::string(Name) + " takes no value; " + std::string(kOptionList);
      return Result;
    }
    Result.Error = ApplyOption(Name, Value, Result.Value, Flags);
    if (!Result.Ok()) return Result;
  }
  Result.Error = Resolve(Flags, Result.Value);
  return Result;
}

DateParseResult ParseIsoDate(std::string_view Text) {
  DateParseResult Result;
  if (Text.size() != 10 || Text[4] != '-' || Text[7] != '-' ||
      !IsDigits(Text.substr(0, 4)) || !IsDigits(Text.substr(5, 2)) ||
      !IsDigits(Text.substr(8, 2))) {
    Result.Error = "malformed date " + Quote(Text) + "; give YYYY-MM-DD";
    return Result;
  }
  int Year = 0;
  unsigned Month = 0;
  if (std::string Error = ParseYear(Text.substr(0, 4), Year); !Error.empty()) {
    Result.Error = "date " + Quote(Text) + ": " + Error;
    return Result;
  }
  if (std::string Error = ParseMonth(Text.substr(5, 2), Month);
      !Error.empty()) {
    Result.Error = "date " + Quote(Text) + ": " + Error;
    return Result;
  }
  const unsigned Day =
      static_cast<unsigned>((Text[8] - '0') * 10 + (Text[9] - '0'));
  const year_month_day Date{year{Year}, month{Month}, day{Day}};
  if (!Date.ok()) {
    const unsigned LastDay = static_cast<unsigned>(
        (year{Year} / month{Month} / std::chrono::last).day());
    Result.Error =
        "date " + Quote(Text) + " does not exist; " +
        FormatIsoDate(Year, static_cast<int>(Month), 1).substr(0, 7) +
        " has days 01.." + std::to_string(LastDay);
    return Result;
  }
  Result.Date = Date;
  return Result;
}

DateParseResult ResolveToday(const Options& Chosen, std::string_view Fixed,
                             std::chrono::sys_seconds Now,
                             std::chrono::seconds UtcOffset) {
  DateParseResult Result;
  if (!Fixed.empty()) {
    Result = ParseIsoDate(Fixed);
    if (!Result.Ok()) Result.Error = "KOYOMI_TODAY: " + Result.Error;
    return Result;
  }
  // Whole days and the seconds left over, apart: no sum can overflow.
  const DaysAndSeconds Clock = SplitDays(Now.time_since_epoch().count());
  const DaysAndSeconds Offset = SplitDays(UtcOffset.count());
  const std::int64_t Day = Clock.Days + Offset.Days +
                           (Clock.Seconds + Offset.Seconds) / kSecondsPerDay;
  if (Day >= DayNumber(year{kFirstYear} / 1 / 1) &&
      Day <= DayNumber(year{kLastYear} / 12 / 31)) {
    Result.Date = year_month_day{std::chrono::sys_days{std::chrono::days{Day}}};
  } else if (Chosen.Action == Command::Calendar && Chosen.Year == 0) {
    Result.Error = "today's date by the system clock, " + FormatAnyDate(Day) +
                   ", is outside the years 1 to 9999; give MONTH YEAR";
  }
  return Result;
}

bool UseColor(ColorMode Mode, bool StdoutIsTerminal, std::string_view NoColor) {
  switch (Mode) {
    case ColorMode::Always:
      return true;
    case ColorMode::Never:
      return false;
    case ColorMode::Auto:
      break;
  }
  return StdoutIsTerminal && NoColor.empty();
}

}  // namespace koyomi::cal
