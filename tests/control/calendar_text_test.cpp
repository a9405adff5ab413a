// The words a face's locale gives, as the core builds its captions and
// spoken days from them: the same for every face.
#include <gtest/gtest.h>

#include "control/face.h"

namespace koyomi {
namespace {

using namespace std::chrono;

TLocaleNames German() {
  TLocaleNames N;
  N.Language = "de";
  N.Months = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
              "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
  N.ShortMonths = {"Jan.", "Feb.", "März", "Apr.", "Mai", "Juni",
                   "Juli", "Aug.", "Sept.", "Okt.", "Nov.", "Dez."};
  N.Days = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
  N.ShortDays = {"So.", "Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa."};
  N.NarrowDays = {"S", "M", "D", "M", "D", "F", "S"};
  N.LongDate = "dddd, d. MMMM yyyy";
  return N;
}

TLocaleNames In(std::string Language, std::string LongDate = "dddd, d. MMMM yyyy") {
  TLocaleNames N = German();
  N.Language = std::move(Language);
  N.LongDate = std::move(LongDate);
  return N;
}

TEST(LocaleWords, CaptionsByTheLanguagesOrder) {
  struct TCase {
    std::string Language;
    year_month Month;
    const char* Caption;
    const char* Year;
  };
  const TCase Cases[] = {
      {"de", 2021y / March, "März 2021", "2021"},
      {"de", year{800} / December, "Dezember 800", "800"},  // never padded
      {"ja", 2021y / March, "2021年3月", "2021年"},
      {"zh", 2021y / March, "2021年3月", "2021年"},
      {"ko", 2021y / March, "2021년 3월", "2021년"},
      {"fr", 9999y / January, "Januar 9999", "9999"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Language);
    EXPECT_EQ(LocaleMonthCaption(In(C.Language), C.Month), C.Caption);
    EXPECT_EQ(LocaleYearCaption(In(C.Language), static_cast<int>(C.Month.year())), C.Year);
  }
}

TEST(LocaleWords, LongDateFollowsThePattern) {
  struct TCase {
    const char* Pattern;
    const char* Spoken;
  };
  const TCase Cases[] = {
      {"dddd, d. MMMM yyyy", "Samstag, 20. März 2021"},
      {"ddd dd MMM y", "Sa. 20 März 2021"},
      {"d.M.yy", "20.3.2021"},  // numbers unpadded, the year whole
      {"dddd 'de' MMMM", "Samstag de März"},
      {"d 'o''clock' ''", "20 o'clock '"},  // '' a quote, in quotes or not
      {"'open", "open"},                    // an unclosed quote ends the text
      {"", ""},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Pattern);
    EXPECT_EQ(LocaleLongDate(In("de", C.Pattern), 2021y / March / 20d), C.Spoken);
  }
}

// A face that gives names: every word the control shows and speaks comes
// from them, and readers hear the core's words only for its own languages.
class TNamedText final : public TCalendarText {
 public:
  explicit TNamedText(TLocaleNames Names) : m_Names(std::move(Names)) {}
  const TLocaleNames* Names() const override { return &m_Names; }

 private:
  TLocaleNames m_Names;
};

TEST(LocaleWords, AFaceThatGivesNamesIsHeardInThem) {
  const TNamedText Text(German());
  EXPECT_EQ(Text.MonthCaption(2021y / March), "März 2021");
  EXPECT_EQ(Text.YearCaption(2021), "2021");
  EXPECT_EQ(Text.ShortDayName(Sunday), "So.");
  EXPECT_EQ(Text.NarrowDayName(Saturday), "S");
  EXPECT_EQ(Text.ShortMonthName(9), "Sept.");
  EXPECT_EQ(Text.SpokenDay(ToDaySerial(2021y / March / 20d)), "Samstag, 20. März 2021");
  EXPECT_FALSE(Text.IsJapanese());
  EXPECT_FALSE(Text.IsCoreLanguage());

  const struct {
    const char* Language;
    bool Japanese, Core;
  } Languages[] = {{"ja", true, true}, {"en", false, true}, {"C", false, true}, {"ko", false, false}};
  for (const auto& L : Languages) {
    SCOPED_TRACE(L.Language);
    const TNamedText Named(In(L.Language));
    EXPECT_EQ(Named.IsJapanese(), L.Japanese);
    EXPECT_EQ(Named.IsCoreLanguage(), L.Core);
  }
  const TCalendarText Core;  // no names: the core's English
  EXPECT_EQ(Core.MonthCaption(2021y / March), "March 2021");
  EXPECT_TRUE(Core.IsCoreLanguage());
}

}  // namespace
}  // namespace koyomi
