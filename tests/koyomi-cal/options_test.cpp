#include "koyomi-cal/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace koyomi::cal {
namespace {

using std::chrono::year;

ParseResult Parse(std::vector<std::string_view> Args) {
  return ParseArguments(Args);
}

TEST(ParseArguments, CalendarViews) {
  struct Row {
    std::vector<std::string_view> Args;
    CalendarView View;
    int Year;
    unsigned Month;
  };
  const Row Rows[] = {
      {{}, CalendarView::Month, 0, 0},
      {{"2026"}, CalendarView::Year, 2026, 0},
      {{"5", "2026"}, CalendarView::Month, 2026, 5},
      {{"05", "0001"}, CalendarView::Month, 1, 5},
      {{"12", "9999"}, CalendarView::Month, 9999, 12},
      {{"-3"}, CalendarView::ThreeMonths, 0, 0},
      {{"-3", "1", "2027"}, CalendarView::ThreeMonths, 2027, 1},
      {{"--", "2026"}, CalendarView::Year, 2026, 0},
  };
  for (const Row& R : Rows) {
    const ParseResult Result = Parse(R.Args);
    ASSERT_TRUE(Result.Ok()) << Result.Error;
    EXPECT_EQ(Result.Value.Action, Command::Calendar);
    EXPECT_EQ(Result.Value.View, R.View);
    EXPECT_EQ(Result.Value.Year, R.Year);
    EXPECT_EQ(Result.Value.Month, R.Month);
  }
}

TEST(ParseArguments, OptionsWithValuesInBothSpellings) {
  for (const auto& Args : {std::vector<std::string_view>{"--holidays", "1..9999", "--format", "csv", "--lang", "en"},
                           std::vector<std::string_view>{"--lang=en", "--format=csv", "--holidays=1..9999"}}) {
    const ParseResult Result = Parse(Args);
    ASSERT_TRUE(Result.Ok()) << Result.Error;
    EXPECT_EQ(Result.Value.Action, Command::Holidays);
    EXPECT_EQ(Result.Value.FromYear, 1);
    EXPECT_EQ(Result.Value.ToYear, 9999);
    EXPECT_EQ(Result.Value.Format, ListFormat::Csv);
    EXPECT_EQ(Result.Value.Lang, Language::English);
  }
  const ParseResult Single = Parse({"--holidays", "2026"});
  EXPECT_EQ(Single.Value.FromYear, 2026);
  EXPECT_EQ(Single.Value.ToYear, 2026);
  EXPECT_EQ(Single.Value.Format, ListFormat::Text);
  EXPECT_FALSE(Single.Value.Lang.has_value());

  EXPECT_EQ(Parse({"--color"}).Value.Color, ColorMode::Always);
  EXPECT_EQ(Parse({"--color=never"}).Value.Color, ColorMode::Never);
  EXPECT_EQ(Parse({}).Value.Color, ColorMode::Auto);

  const ParseResult Check = Parse({"--check", "2024-02-29"});
  ASSERT_TRUE(Check.Ok()) << Check.Error;
  EXPECT_EQ(Check.Value.Action, Command::Check);
  EXPECT_EQ(Check.Value.CheckDate, year{2024} / 2 / 29);
}

TEST(ParseArguments, HelpAndVersionWin) {
  EXPECT_EQ(Parse({"2026", "--help"}).Value.Action, Command::Help);
  EXPECT_EQ(Parse({"-h"}).Value.Action, Command::Help);
  EXPECT_EQ(Parse({"--version"}).Value.Action, Command::Version);
  EXPECT_EQ(Parse({"-V"}).Value.Action, Command::Version);
}

// Guards against a message that spans lines or floods the terminal when an
// argument holds control bytes or is huge.
TEST(ParseArguments, EchoedArgumentsStayOnePrintableLine) {
  const std::string Huge(100000, '9');
  const std::string Wide = "--" + std::string(30, 'x') + "年年年年年";
  for (const std::string_view Arg :
       {std::string_view("--x\n\x1b[31m\x7f"), std::string_view(Huge),
        std::string_view(Wide), std::string_view("-\0-", 3)}) {
    const ParseResult Result = Parse({"--check", Arg});
    ASSERT_FALSE(Result.Ok());
    EXPECT_LT(Result.Error.size(), 200u);
    for (const char C : Result.Error)
      EXPECT_FALSE(static_cast<unsigned char>(C) < 0x20 || C == 0x7f) << Result.Error;
  }
  const ParseResult Cut = Parse({Wide});
  EXPECT_NE(Cut.Error.find("'--xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx年年...'"),
            std::string::npos)
      << Cut.Error;
}

TEST(ParseIsoDate, AcceptsExactlyTheDaysThatExist) {
  struct Row {
    std::string_view Text;
    std::string_view Error;  // empty: accepted
  };
  const Row Rows[] = {
      {"2026-05-06", ""},
      {"0001-01-01", ""},
      {"9999-12-31", ""},
      {"2024-02-29", ""},
      {"2023-02-29", "date '2023-02-29' does not exist; 2023-02 has days 01..28"},
      {"2026-04-31", "date '2026-04-31' does not exist; 2026-04 has days 01..30"},
      {"2026-05-00", "date '2026-05-00' does not exist; 2026-05 has days 01..31"},
      {"2026-00-10", "date '2026-00-10': month '00' outside 1..12"},
      {"0000-01-01", "date '0000-01-01': year '0000' outside 1..9999"},
      {"2026-5-6", "malformed date '2026-5-6'; give YYYY-MM-DD"},
      {"20260506", "malformed date '20260506'; give YYYY-MM-DD"},
      {"2026-05-06 ", "malformed date '2026-05-06 '; give YYYY-MM-DD"},
      {"+026-05-06", "malformed date '+026-05-06'; give YYYY-MM-DD"},
      {"", "malformed date ''; give YYYY-MM-DD"},
  };
  for (const Row& R : Rows) {
    const DateParseResult Result = ParseIsoDate(R.Text);
    EXPECT_EQ(Result.Error, R.Error) << R.Text;
  }
  EXPECT_EQ(ParseIsoDate("2026-05-06").Date, year{2026} / 5 / 6);
}

TEST(UseColor, FollowsTheModeTerminalAndNoColor) {
  EXPECT_TRUE(UseColor(ColorMode::Always, false, "1"));
  EXPECT_FALSE(UseColor(ColorMode::Never, true, ""));
  EXPECT_TRUE(UseColor(ColorMode::Auto, true, ""));
  EXPECT_FALSE(UseColor(ColorMode::Auto, true, "1"));
  EXPECT_FALSE(UseColor(ColorMode::Auto, false, ""));
}

TEST(LanguageFromLocale, FirstSetVariableDecides) {
  EXPECT_EQ(LanguageFromLocale("", "", "ja_JP.UTF-8"), Language::Japanese);
  EXPECT_EQ(LanguageFromLocale("", "ja_JP.eucJP", "C"), Language::Japanese);
  EXPECT_EQ(LanguageFromLocale("C", "ja_JP.UTF-8", "ja_JP.UTF-8"), Language::English);
  EXPECT_EQ(LanguageFromLocale("", "", "en_US.UTF-8"), Language::English);
  EXPECT_EQ(LanguageFromLocale("", "", ""), Language::English);
}

}  // namespace
}  // namespace koyomi::cal
