// A day's words come from one place: what its tooltip shows is what a
// screen reader hears of it, with the holiday the form's look-up gives.
#include "control/tooltip.h"

#include <gtest/gtest.h>

#include <string>

#include "control/accessibility.h"
#include "control/calendar_control.h"
#include "quiet_face.h"

namespace koyomi {
namespace {

using namespace std::chrono;
constexpr TLanguage En = TLanguage::English, Ja = TLanguage::Japanese;

constexpr TDaySerial Day(int Y, unsigned M, unsigned D) {
  return ToDaySerial(year{Y} / month{M} / day{D});
}

// What follows the date in a tip, its almanac's parts apart by " · ".
std::string TipAlmanac(const std::string& Tip) {
  const std::string Separator = " · ";
  const auto At = Tip.find(Separator);
  return At == std::string::npos ? std::string() : Tip.substr(At + Separator.size());
}

std::string Replaced(std::string Text, const std::string& From, const std::string& To) {
  for (auto At = Text.find(From); At != std::string::npos; At = Text.find(From, At + To.size()))
    Text.replace(At, From.size(), To);
  return Text;
}

// March 2021, today the 10th; the holiday look-up knows the equinox. For a
// holiday, a day of the 雑節, a day of another month and today: the tip the
// control shows is DayTip's, its holiday is the one in the reader's name, and
// its almanac is the one the reader's description ends with.
TEST(DayWords, TheTooltipAndTheReaderSayTheSame) {
  const struct {
    const char* What;
    TDaySerial Day;
    TLanguage Language;
    const char* Tip;
    const char* Description;
  } Rows[] = {
      {"a holiday", Day(2021, 3, 20), En,
       "20 March 2021, Vernal Equinox Day (春分の日) · Vernal Equinox · lunar month 2, day 8 · "
       "Senbu · Hinoto-U",
       "Vernal Equinox, lunar month 2, day 8, Senbu, Hinoto-U"},
      {"a holiday, in Japanese", Day(2021, 3, 20), Ja,
       "2021年3月20日 春分の日 · 春分 · 旧2月8日 · 先負 · 丁卯", "春分、旧2月8日、先負、丁卯"},
      {"the 雑節", Day(2021, 3, 17), Ja, "2021年3月17日 · 彼岸入り · 旧2月5日 · 赤口 · 甲子 · 甲子の日",
       "彼岸入り、旧2月5日、赤口、甲子、甲子の日"},
      {"another month's day", Day(2021, 4, 3), En,
       "3 April 2021 · lunar month 2, day 22 · Taian · Kanoto-Mi · Mi",
       "Outside the shown month, lunar month 2, day 22, Taian, Kanoto-Mi, Mi"},
      {"today", Day(2021, 3, 10), Ja, "2021年3月10日 · 旧1月27日 · 先負 · 丁巳 · 不成就日 · 巳の日",
       "今日、旧1月27日、先負、丁巳、不成就日、巳の日"},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.What);
    TCalendarText Text;
    Text.SetJapanese(R.Language == Ja);
    TCalendarControl Control(Text, [] { return Day(2021, 3, 10); }, TReaderCells::BySlot);
    TQuietFace Face;
    Control.SetFace(&Face);
    Control.Model().LocaleChanged();
    Control.Model().SetDate(Day(2021, 3, 30));
    const auto Lookup = [](TDaySerial D) {
      return D == Day(2021, 3, 20) ? THolidayNames{"春分の日", "Vernal Equinox Day"}
                                   : THolidayNames{};
    };
    Control.Holidays() = Lookup;
    const std::string Tip = Control.TipOf(R.Day);
    EXPECT_EQ(Tip, DayTip(R.Day, R.Language, Lookup(R.Day)));
    EXPECT_EQ(Tip, R.Tip);

    const TAccessibleView View = DescribeCalendar(Control.Model(), Day(2021, 3, 10), R.Language,
                                                  Control.Holidays());
    const TAccessibleElement* Cell = nullptr;
    for (const TAccessibleElement& E : View.Elements)
      if (E.Role == TAccessibleRole::Cell && E.Day == R.Day) Cell = &E;
    ASSERT_NE(Cell, nullptr);
    const std::string Separator = R.Language == Ja ? "、" : ", ";
    const std::string Almanac = Replaced(TipAlmanac(Tip), " · ", Separator);
    ASSERT_FALSE(Almanac.empty());
    ASSERT_GE(Cell->Description.size(), Almanac.size());
    EXPECT_EQ(Cell->Description.substr(Cell->Description.size() - Almanac.size()), Almanac);
    EXPECT_EQ(Cell->Description, R.Description);
    EXPECT_EQ(DayWords(R.Day, R.Language, Lookup(R.Day), TDayWordsFor::Tooltip).Tip, Tip);
    const TDayWords Heard =
        DayWords(R.Day, R.Language, Lookup(R.Day), TDayWordsFor::Reader, Separator);
    EXPECT_EQ(Heard.Name, Cell->Name);
    EXPECT_EQ(Heard.Almanac, Almanac);
    const THolidayNames Holiday = Lookup(R.Day);
    if (!Holiday.Japanese.empty()) {
      EXPECT_NE(Cell->Name.find(Holiday.Japanese), std::string::npos);
      EXPECT_NE(Tip.find(Holiday.Japanese), std::string::npos);
    }
  }
}

// Where a tip goes and in which font: below what it names, at the zoom in
// device pixels, and the day names' font in the face's own pixels.
TEST(DayWords, ATipLiesBelowWhatItNamesInTheDayNamesFont) {
  TCalendarText Text;
  TCalendarModel Model(Text, [] { return Day(2021, 3, 10); });
  Model.SetHeaderInfo({{"Segoe UI", -13, clWindowText}, {"Segoe UI", -20, clWindowText}, clBlack});
  const TRect Cell{10, 40, 28, 30};
  const struct {
    double Factor, PixelRatio;
    TPoint At;
    TRect Area;
    int FontHeight;
  } Rows[] = {
      {1, 1, {10, 72}, {10, 40, 28, 30}, -13},
      {2, 1, {20, 144}, {20, 80, 56, 60}, -26},
      // A toolkit of logical pixels at twice the device's: the calendar is
      // drawn at 2 in device pixels, the tip's font is 13 of its own.
      {2, 2, {20, 144}, {20, 80, 56, 60}, -13},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Factor * 10 + R.PixelRatio);
    const TTip Tip = TipFor("Equinox", Cell, Model, TScale(R.Factor), R.PixelRatio);
    EXPECT_EQ(Tip.Text, "Equinox");
    EXPECT_EQ(Tip.At, R.At);
    EXPECT_EQ(Tip.Area, R.Area);
    EXPECT_EQ(Tip.Font.Name, "Segoe UI");
    EXPECT_EQ(Tip.Font.Height, R.FontHeight);
  }
}

}  // namespace
}  // namespace koyomi
