#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "test_dates.h"

namespace koyomi {
namespace {

using std::chrono::year;
using std::chrono::year_month_day;

using test::Iso;
using test::Ymd;

const char* KindName(THolidayKind Kind) {
  switch (Kind) {
    case THolidayKind::National: return "national";
    case THolidayKind::Substitute: return "substitute";
    case THolidayKind::Citizens: return "citizens";
  }
  return "?";
}

// A row of a holiday list: date, kind, Japanese name; "" for no holiday.
struct ListedDay {
  const char* Date;
  const char* Kind;
  const char* Name;
};

// "2019-05-06 substitute 振替休日": one line per holiday, so that a failure
// shows the whole difference.
std::string Lines(const std::vector<THoliday>& Holidays) {
  std::string Text;
  for (const THoliday& H : Holidays)
    Text += Iso(H.Date) + " " + KindName(H.Kind) + " " +
            std::string(H.NameUtf8) + "\n";
  return Text;
}
std::string Lines(std::initializer_list<ListedDay> Rows) {
  std::string Text;
  for (const ListedDay& Row : Rows)
    Text += std::string(Row.Date) + " " + Row.Kind + " " + Row.Name + "\n";
  return Text;
}

// Expected values: the Cabinet Office's list of holidays for each year.
TEST(ChronoHolidays, DaysOfEveryKind) {
  const ListedDay Rows[] = {
      // Date       Kind          Name
      {"2026-04-29", "national",   "昭和の日"},  // Golden Week 2026
      {"2026-04-30", "",           ""},
      {"2026-05-02", "",           ""},          // a Saturday
      {"2026-05-03", "national",   "憲法記念日"},  // a Sunday
      {"2026-05-04", "national",   "みどりの日"},
      {"2026-05-05", "national",   "こどもの日"},
      {"2026-05-06", "substitute", "振替休日"},   // after the run from Sunday
      {"2026-05-07", "",           ""},
      {"2024-11-23", "national",   "勤労感謝の日"},  // a Saturday
      {"2024-11-25", "",           ""},          // no substitute for a Saturday
      {"1991-05-04", "citizens",   "国民の休日"},  // a Saturday between two
      {"2026-09-22", "citizens",   "国民の休日"},
      {"2022-12-31", "",           ""},          // the year's end
      {"2023-01-01", "national",   "元日"},       // a Sunday
      {"2023-01-02", "substitute", "振替休日"},
      {"1947-05-03", "",           ""},          // before the holidays begin
      {"0001-01-01", "",           ""},
      {"9999-12-31", "",           ""},
  };
  for (const ListedDay& Row : Rows) {
    const year_month_day Date = Ymd(Row.Date);
    const bool Holiday = *Row.Name != '\0';
    EXPECT_EQ(IsHoliday(Date), Holiday) << Row.Date;
    EXPECT_EQ(ToUtf8(HolidayName(Date)), Row.Name) << Row.Date;
    const std::optional<THoliday> On = HolidayOn(Date);
    ASSERT_EQ(On.has_value(), Holiday) << Row.Date;
    if (!On) continue;
    EXPECT_EQ(On->Date, Date) << Row.Date;
    EXPECT_STREQ(KindName(On->Kind), Row.Kind) << Row.Date;
    EXPECT_EQ(On->NameUtf8, Row.Name) << Row.Date;
    EXPECT_EQ(ToUtf8(On->Name), Row.Name) << Row.Date;
    EXPECT_EQ(On->EnglishName, HolidayEnglishName(On->Name)) << Row.Date;
    EXPECT_FALSE(On->EnglishName.empty()) << Row.Date;
  }
}

TEST(ChronoHolidays, DatesThatDoNotExistOrLieOutsideTheYearsRaise) {
  const struct {
    year_month_day Date;
    const char* Message;
  } Rows[] = {
      {year{2026} / 2 / 30, "2026-02-30 is not a valid date"},
      {year{2025} / 2 / 29, "2025-02-29 is not a valid date"},
      {year{2026} / 4 / 31, "2026-04-31 is not a valid date"},
      {year{2026} / 13 / 1, "2026-13-01 is not a valid date"},
      {year{2026} / 0 / 1, "2026-00-01 is not a valid date"},
      {year{2026} / 1 / 0, "2026-01-00 is not a valid date"},
      {year{0} / 12 / 31, "0000-12-31 is not a valid date"},
      {year{10000} / 1 / 1, "10000-01-01 is not a valid date"},
      {year{-1} / 1 / 1, "-0001-01-01 is not a valid date"},  // the sign before four digits
  };
  for (const auto& Row : Rows) {
    try {
      IsHoliday(Row.Date);
      ADD_FAILURE() << Row.Message << ": no error";
    } catch (const DateConversionError& E) {
      EXPECT_STREQ(E.what(), Row.Message);
    }
    EXPECT_THROW(HolidayName(Row.Date), DateConversionError) << Row.Message;
    EXPECT_THROW(HolidayOn(Row.Date), DateConversionError) << Row.Message;
    EXPECT_THROW(HolidaysBetween(Row.Date, year{2027} / 1 / 1),
                 DateConversionError)
        << Row.Message;
  }
}

// Expected values: the Cabinet Office's list of 2019, the year with the most
// holidays so far (the enthronement made two citizens' holidays).
TEST(HolidayLists, AYearInDateOrder) {
  EXPECT_EQ(Lines(HolidaysInYear(year{2019})),
            Lines({
                {"2019-01-01", "national", "元日"},
                {"2019-01-14", "national", "成人の日"},
                {"2019-02-11", "national", "建国記念の日"},
                {"2019-03-21", "national", "春分の日"},
                {"2019-04-29", "national", "昭和の日"},
                {"2019-04-30", "citizens", "国民の休日"},
                {"2019-05-01", "national", "天皇の即位"},
                {"2019-05-02", "citizens", "国民の休日"},
                {"2019-05-03", "national", "憲法記念日"},
                {"2019-05-04", "national", "みどりの日"},
                {"2019-05-05", "national", "こどもの日"},
                {"2019-05-06", "substitute", "振替休日"},
                {"2019-07-15", "national", "海の日"},
                {"2019-08-11", "national", "山の日"},
                {"2019-08-12", "substitute", "振替休日"},
                {"2019-09-16", "national", "敬老の日"},
                {"2019-09-23", "national", "秋分の日"},
                {"2019-10-14", "national", "体育の日"},
                {"2019-10-22", "national", "即位礼正殿の儀"},
                {"2019-11-03", "national", "文化の日"},
                {"2019-11-04", "substitute", "振替休日"},
                {"2019-11-23", "national", "勤労感謝の日"},
            }));
}

TEST(HolidayLists, YearsAtTheEdges) {
  EXPECT_TRUE(HolidaysInYear(year{1}).empty());
  EXPECT_TRUE(HolidaysInYear(year{1947}).empty());
  EXPECT_EQ(Lines(HolidaysInYear(year{1948})),
            Lines({
                {"1948-01-01", "national", "元日"},
                {"1948-01-15", "national", "成人の日"},
                {"1948-04-29", "national", "天皇誕生日"},
                {"1948-05-03", "national", "憲法記念日"},
                {"1948-05-05", "national", "こどもの日"},
                {"1948-09-23", "national", "秋分の日"},
                {"1948-11-03", "national", "文化の日"},
                {"1948-11-23", "national", "勤労感謝の日"},
            }));
  EXPECT_EQ(HolidaysInYear(year{9999}).back().Date, year{9999} / 11 / 23);
  for (const int Bad : {0, -5, 10000}) {
    try {
      HolidaysInYear(year{Bad});
      ADD_FAILURE() << Bad << ": no error";
    } catch (const DateConversionError& E) {
      EXPECT_EQ(E.what(), "year " + std::to_string(Bad) +
                              " lies outside the years 1 to 9999");
    }
  }
}

TEST(HolidayLists, RangesAreHalfOpen) {
  EXPECT_EQ(Lines(HolidaysBetween(year{2022} / 12 / 31, year{2023} / 1 / 3)),
            Lines({
                {"2023-01-01", "national", "元日"},
                {"2023-01-02", "substitute", "振替休日"},
            }));
  // The end is left out, the start kept.
  EXPECT_EQ(Lines(HolidaysBetween(year{2026} / 5 / 4, year{2026} / 5 / 6)),
            Lines({
                {"2026-05-04", "national", "みどりの日"},
                {"2026-05-05", "national", "こどもの日"},
            }));
  EXPECT_TRUE(HolidaysBetween(year{2026} / 5 / 4, year{2026} / 5 / 4).empty());
  EXPECT_TRUE(HolidaysBetween(year{2027} / 1 / 1, year{2026} / 1 / 1).empty());
  // The same as the years' lists put together.
  std::vector<THoliday> Years;
  for (int Y = 2018; Y <= 2021; ++Y) {
    const std::vector<THoliday> Year = HolidaysInYear(year{Y});
    Years.insert(Years.end(), Year.begin(), Year.end());
  }
  EXPECT_EQ(HolidaysBetween(year{2018} / 1 / 1, year{2022} / 1 / 1), Years);
}

TEST(HolidayLists, TheDayAfterTheLastEndsARangeOnly) {
  const year_month_day End = year{10000} / 1 / 1;
  std::vector<THoliday> FromNovember;
  for (const THoliday& H : HolidaysInYear(year{9999}))
    if (H.Date >= year{9999} / 11 / 1) FromNovember.push_back(H);
  ASSERT_FALSE(FromNovember.empty());
  EXPECT_EQ(HolidaysBetween(year{9999} / 11 / 1, End), FromNovember);
  EXPECT_TRUE(HolidaysBetween(year{9999} / 12 / 31, End).empty());
  EXPECT_THROW(HolidaysBetween(End, End), DateConversionError);
  EXPECT_THROW(HolidaysBetween(year{9999} / 1 / 1, year{10000} / 1 / 2),
               DateConversionError);
  EXPECT_THROW(IsHoliday(End), DateConversionError);
}

// "2026-05-06 振替休日" of a holiday, "none" of no holiday.
std::string Shown(const std::optional<THoliday>& Holiday) {
  return Holiday ? Iso(Holiday->Date) + " " + std::string(Holiday->NameUtf8) : "none";
}

TEST(HolidayNavigation, NextAndPreviousFromAnyDay) {
  const struct {
    const char* From;
    const char* Next;
    const char* Previous;
  } Rows[] = {
      // The year's end, both ways.
      {"2026-12-31", "2027-01-01 元日", "2026-11-23 勤労感謝の日"},
      {"2027-01-01", "2027-01-01 元日", "2027-01-01 元日"},
      {"2027-01-02", "2027-01-11 成人の日", "2027-01-01 元日"},
      // Golden Week: a holiday is its own answer; a substitute counts.
      {"2026-05-04", "2026-05-04 みどりの日", "2026-05-04 みどりの日"},
      {"2026-05-07", "2026-07-20 海の日", "2026-05-06 振替休日"},
      {"2026-04-30", "2026-05-03 憲法記念日", "2026-04-29 昭和の日"},
      // A Saturday holiday, and a citizens' holiday.
      {"2026-10-31", "2026-11-03 文化の日", "2026-10-12 スポーツの日"},
      {"2024-11-23", "2024-11-23 勤労感謝の日", "2024-11-23 勤労感謝の日"},
      {"2026-09-22", "2026-09-22 国民の休日", "2026-09-22 国民の休日"},
      // June and most Decembers hold none: the months after are asked.
      {"2026-06-01", "2026-07-20 海の日", "2026-05-06 振替休日"},
      // The limits: nothing before 1948, nothing after 9999's last.
      {"0001-01-01", "1948-01-01 元日", "none"},
      {"1947-12-31", "1948-01-01 元日", "none"},
      {"1948-01-01", "1948-01-01 元日", "1948-01-01 元日"},
      {"9999-11-24", "none", "9999-11-23 勤労感謝の日"},
      {"9999-12-31", "none", "9999-11-23 勤労感謝の日"},
  };
  for (const auto& Row : Rows) {
    EXPECT_EQ(Shown(NextHoliday(Ymd(Row.From))), Row.Next) << Row.From;
    EXPECT_EQ(Shown(PreviousHoliday(Ymd(Row.From))), Row.Previous) << Row.From;
  }
  for (const char* Bad : {"2026-02-30", "0000-12-31", "10000-01-01"}) {
    EXPECT_THROW(NextHoliday(Ymd(Bad)), DateConversionError) << Bad;
    EXPECT_THROW(PreviousHoliday(Ymd(Bad)), DateConversionError) << Bad;
  }
}

// Every day from before the first holiday past every change of the rules
// (the observed kinds' starts in 1973, 1988 and 2008, the one-off days, the
// moves of 2020 and 2021), and the years' end: the answer is the neighbour
// in the list, and the whole holiday, kind and names included.
TEST(HolidayNavigation, AgreesWithTheListsOnEveryDay) {
  const std::pair<year_month_day, year_month_day> Spans[] = {
      {year{1947} / 6 / 1, year{2030} / 1 / 1},
      {year{9998} / 1 / 1, year{10000} / 1 / 1},
  };
  for (const auto& [From, To] : Spans) {
    // The lists from a year on either side, so the span's ends have their
    // neighbours.
    const std::vector<THoliday> List =
        HolidaysBetween(year{int{From.year()} - 1} / 1 / 1,
                        To == year{10000} / 1 / 1 ? To : year{int{To.year()} + 1} / 1 / 1);
    std::size_t After = 0;  // the first listed on or after the day
    for (std::chrono::sys_days D{From}; D < std::chrono::sys_days{To}; D += std::chrono::days{1}) {
      const year_month_day Day{D};
      while (After < List.size() && List[After].Date < Day) ++After;
      const std::optional<THoliday> Next = NextHoliday(Day);
      const std::optional<THoliday> Previous = PreviousHoliday(Day);
      ASSERT_EQ(Next.has_value(), After < List.size()) << Iso(Day);
      if (Next) {
        ASSERT_EQ(*Next, List[After]) << Iso(Day);
      }
      const bool On = After < List.size() && List[After].Date == Day;
      const std::size_t Before = On ? After + 1 : After;  // those on or before Day
      ASSERT_EQ(Previous.has_value(), Before > 0) << Iso(Day);
      if (Previous) {
        ASSERT_EQ(*Previous, List[Before - 1]) << Iso(Day);
      }
    }
  }
}

TEST(HolidayPrinting, ALineForLogs) {
  const struct {
    const char* Date;
    const char* Line;
  } Rows[] = {
      {"2026-05-06", "2026-05-06 振替休日 (Substitute holiday, substitute)"},
      {"2026-05-05", "2026-05-05 こどもの日 (Children's Day, national)"},
      {"2026-09-22", "2026-09-22 国民の休日 (Citizens' holiday, citizens)"},
  };
  for (const auto& Row : Rows) {
    std::ostringstream Out;
    Out << *HolidayOn(Ymd(Row.Date));
    EXPECT_EQ(Out.str(), Row.Line);
  }
  std::ostringstream Kinds;
  Kinds << THolidayKind::National << ' ' << THolidayKind::Substitute << ' '
        << THolidayKind::Citizens << ' ' << static_cast<THolidayKind>(7);
  EXPECT_EQ(Kinds.str(), "national substitute citizens THolidayKind(7)");
}

}  // namespace
}  // namespace koyomi
