#include "koyomi-cal/options.h"

#include <charconv>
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

// Longest stretch of an argument repeated in a message; past it "..." ends
// the quote, so a huge argument cannot flood the terminal.
constexpr std::size_t kQuoteLimit = 40;

// 'Text' with control bytes as \xNN, cut at kQuoteLimit bytes on a UTF-8
// character boundary, so the message stays one printable line.
std::string Quote(std::string_view Text) {
  std::size_t Cut = Text.size();
  if (Cut > kQuoteLimit) {
    Cut = kQuoteLimit;
    while (Cut > 0 && (static_cast<unsigned char>(Text[Cut]) & 0xC0) == 0x80)
      --Cut;
  }
  std::string Out = "'";
  for (const char C : Text.substr(0, Cut)) {
    const auto Byte = static_cast<unsigned char>(C);
    if (Byte < 0x20 || Byte == 0x7F) {
      char Escape[8];
      std::snprintf(Escape, sizeof Escape, "\\x%02X", Byte);
      Out += Escape;
    } else {
      Out += C;
    }
  }
  if (Cut < Text.size()) Out += "...";
  return Out + "'";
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
