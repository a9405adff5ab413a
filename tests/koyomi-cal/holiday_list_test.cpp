#include "koyomi-cal/holiday_list.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace koyomi::cal {
namespace {

std::string List(int From, int To, TListFormat Format,
                 TLanguage Lang = TLanguage::Japanese) {
  std::ostringstream Out;
  WriteHolidayList(Out, {From, To, Format, Lang, {}});
  return Out.str();
}

std::vector<std::string> Lines(const std::string& Text) {
  std::vector<std::string> Result;
  std::istringstream In(Text);
  for (std::string Line; std::getline(In, Line);) Result.push_back(Line);
  return Result;
}

// The CSV dates of 1970 to 2050 are those of an independently kept list
// (which names substitute and citizens' holidays its own way).
TEST(HolidayList, CsvDatesMatchTheReferenceList) {
  std::ifstream Reference(KOYOMI_REFERENCE_CSV);
  std::vector<std::string> Expected;
  for (std::string Line; std::getline(Reference, Line);)
    Expected.push_back(Line.substr(0, Line.find(',')));

  std::vector<std::string> Got;
  for (const std::string& Line : Lines(List(1970, 2050, TListFormat::Csv))) {
    const std::size_t Comma = Line.find(',');
    ASSERT_NE(Comma, std::string::npos);
    ASSERT_GT(Line.size(), Comma + 1) << Line;  // every holiday has a name
    Got.push_back(Line.substr(0, Comma));
  }
  EXPECT_EQ(Got, Expected);
}

TEST(HolidayList, YearsWithoutHolidaysGiveOnlyTheFrame) {
  EXPECT_EQ(List(1, 1947, TListFormat::Text), "");
  EXPECT_EQ(List(1, 1947, TListFormat::Csv), "date,name\n");
  EXPECT_EQ(List(1, 1947, TListFormat::Json), "[]\n");
  const std::string Ics = List(1, 1947, TListFormat::Ics);
  EXPECT_TRUE(Ics.starts_with("BEGIN:VCALENDAR\r\n"));
  EXPECT_TRUE(Ics.ends_with("END:VCALENDAR\r\n"));
  EXPECT_EQ(Ics.find("VEVENT"), std::string::npos);
}

TEST(HolidayList, EnglishNamesForEveryKind) {
  const std::string Text = List(2019, 2019, TListFormat::Text, TLanguage::English);
  for (const char* Line : {"2019-05-01 (Wed) Enthronement of the Emperor\n",
                           "2019-05-02 (Thu) Citizens' holiday\n",
                           "2019-05-06 (Mon) Substitute holiday\n"})
    EXPECT_NE(Text.find(Line), std::string::npos) << Line;
}

// Guards against a fold that splits a character, and (the rows that are no
// UTF-8) against one that never ends because no character boundary is in
// reach: each fold consumes at least 71 octets.
TEST(FoldIcsLine, Keeps75OctetsAndWholeCharacters) {
  struct Row {
    std::string Line;
    bool Utf8 = true;  // continuation lines then start on a character
  };
  const std::string Ascii(200, 'a');
  std::string Japanese = "SUMMARY:";
  for (int I = 0; I < 60; ++I) Japanese += "祝";  // 3 octets each
  std::string Mixed = "X:";
  for (int I = 0; I < 40; ++I) Mixed += "ōa年";  // 2, 1 and 3 octets
  std::string Emoji = "X:";
  for (int I = 0; I < 40; ++I) Emoji += "😀";  // 4 octets each
  const Row Rows[] = {
      {"SUMMARY:元日"},
      {std::string(75, 'b')},
      {std::string(76, 'c')},
      {Ascii},
      {Japanese},
      {Mixed},
      {Emoji},
      {std::string(76, '\x80'), false},  // continuation bytes only
      {std::string(500, '\xBF'), false},
      {"SUMMARY:" + std::string(300, '\x80'), false},
      {std::string(74, 'a') + std::string(5, '\x80') + "b", false},
      {std::string(300, '\xFF'), false},  // no UTF-8 byte at all
      {"\xE7\x81" + std::string(200, 'z'), false},  // cut short
  };
  for (const Row& R : Rows) {
    const std::string& Line = R.Line;
    const std::string Folded = FoldIcsLine(Line);
    ASSERT_TRUE(Folded.ends_with("\r\n"));
    EXPECT_LE(Folded.size(), Line.size() + 2 + 3 * (Line.size() / 71 + 1));
    std::string Unfolded;
    std::size_t Start = 0;
    while (Start < Folded.size()) {
      const std::size_t End = Folded.find("\r\n", Start);
      const std::string Physical = Folded.substr(Start, End - Start);
      EXPECT_LE(Physical.size(), 75u) << Physical;
      if (Start > 0) {
        ASSERT_GE(Physical.size(), 2u);
        ASSERT_EQ(Physical[0], ' ');
        // No continuation begins inside a character.
        if (R.Utf8) {
          EXPECT_NE(static_cast<unsigned char>(Physical[1]) & 0xC0, 0x80) << Physical;
        }
      }
      Unfolded += Start > 0 ? Physical.substr(1) : Physical;
      Start = End + 2;
    }
    EXPECT_EQ(Unfolded, Line);
  }
  EXPECT_EQ(FoldIcsLine(std::string(75, 'b')), std::string(75, 'b') + "\r\n");
  // Without a boundary in reach the fold falls at 75 octets exactly.
  EXPECT_EQ(FoldIcsLine(std::string(76, '\x80')),
            std::string(75, '\x80') + "\r\n \x80\r\n");
}

TEST(Escaping, EachFormatQuotesItsSpecialCharacters) {
  EXPECT_EQ(EscapeIcsText("a,b;c\\d\ne"), "a\\,b\\;c\\\\d\\ne");
  EXPECT_EQ(JsonString("say \"hi\"\\\n"), "\"say \\\"hi\\\"\\\\\\u000a\"");
  EXPECT_EQ(JsonString("振替休日"), "\"振替休日\"");
  EXPECT_EQ(CsvField("Children's Day"), "Children's Day");
  EXPECT_EQ(CsvField("a,\"b\""), "\"a,\"\"b\"\"\"");
}

}  // namespace
}  // namespace koyomi::cal
