// What the calendar tells a screen reader, worked out from the model alone:
// the names, roles, states and rectangles of the caption, the paging buttons
// and the cells, in both languages.
#include "control/accessibility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "calendar/names.h"
#include "control/calendar_paint.h"
#include "control/reader_session.h"

namespace koyomi {
namespace {

using namespace std::chrono;
using TPart = TCalendarModel::TPart;
using TMode = TCalendarModel::TDisplayMode;
constexpr TLanguage En = TLanguage::English, Ja = TLanguage::Japanese;

constexpr TDaySerial Day(int Y, unsigned M, unsigned D) {
  return ToDaySerial(year{Y} / month{M} / day{D});
}

// Holidays as the form's look-up gives them; the dates are real ones.
THolidayNames HolidayOf(TDaySerial D) {
  static const std::map<TDaySerial, THolidayNames> Table = {
      {Day(2021, 3, 20), {"春分の日", "Vernal Equinox Day"}},
      {Day(2019, 5, 6), {"振替休日", "Substitute Holiday"}},
      // No English name: the Japanese one is spoken alone.
      {Day(2019, 4, 30), {"国民の休日", ""}},
  };
  // Days past the years 1 to 9999 are never offered, so never looked up.
  EXPECT_TRUE(InRange(D)) << D;
  const auto It = Table.find(D);
  return It == Table.end() ? THolidayNames{} : It->second;
}

// A model showing Selected's month, selected and focused there, and the view
// it describes.
struct TFixture {
  TCalendarText Text;
  TCalendarModel Model;
  TDaySerial Today;

  TFixture(TDaySerial Selected, TDaySerial TodayDay, TLanguage Language)
      : Model(Text, [TodayDay] { return TodayDay; }), Today(TodayDay) {
    Text.SetJapanese(Language == Ja);
    Model.LocaleChanged();
    Model.SetDate(Selected);
  }
  TAccessibleView Describe(TLanguage Language) const {
    return DescribeCalendar(Model, Today, Language, HolidayOf);
  }
};

const TAccessibleElement* CellOfDay(const TAccessibleView& View, TDaySerial D) {
  for (const auto& E : View.Elements)
    if (E.Part == TPart::Cell && E.Day == D) return &E;
  return nullptr;
}

TEST(CalendarNames, TablesAgreeAcrossLengthsAndRejectOutOfRange) {
  for (unsigned M = 1; M <= 12; ++M) {
    EXPECT_EQ(MonthName(En, M).substr(0, 3), ShortMonthName(En, M)) << M;
    EXPECT_EQ(MonthName(Ja, M), std::to_string(M) + "月");
    EXPECT_EQ(ShortMonthName(Ja, M), MonthName(Ja, M));
  }
  for (unsigned Number = 0; Number < 7; ++Number) {
    const std::chrono::weekday W{Number};
    EXPECT_EQ(WeekdayName(En, W).substr(0, 3), ShortWeekdayName(En, W)) << Number;
    EXPECT_EQ(WeekdayName(Ja, W), std::string(ShortWeekdayName(Ja, W)) + "曜日") << Number;
  }
  // The weekday WeekdayOf gives, and the one DayOfWeek numbers from 1.
  EXPECT_EQ(WeekdayName(En, WeekdayOf(Day(2021, 3, 20))), "Saturday");
  EXPECT_EQ(WeekdayName(En, std::chrono::weekday{DayOfWeek(Day(2021, 3, 20)) - 1u}), "Saturday");
  EXPECT_EQ(ShortWeekdayName(Ja, std::chrono::Sunday), "日");
  EXPECT_EQ(MonthName(En, 1), "January");
  EXPECT_EQ(MonthName(En, 12), "December");
  for (unsigned M : {0u, 13u}) {
    EXPECT_EQ(MonthName(En, M), "");
    EXPECT_EQ(ShortMonthName(Ja, M), "");
  }
  for (unsigned Number : {8u, 255u}) {
    const std::chrono::weekday W{Number};
    EXPECT_EQ(WeekdayName(Ja, W), "");
    EXPECT_EQ(ShortWeekdayName(En, W), "");
  }
}

// A day cell's name and description, in the month view of the day's month
// (or, for the other-month rows, the month shown by Shown).
TEST(AccessibleCalendar, DayCellNamesAndDescriptions) {
  struct TRow {
    const char* Iso;
    TDaySerial Shown, Cell;
    TLanguage Language;
    const char* Name;
    const char* Description;
  };
  const TDaySerial Today = Day(2021, 3, 10);
  // Each day's description ends with its almanac, as its tooltip shows it.
  const TRow Rows[] = {
      {"2021-03-20", Day(2021, 3, 1), Day(2021, 3, 20), En,
       "Saturday, 20 March 2021, Vernal Equinox Day (春分の日)",
       "Vernal Equinox, lunar month 2, day 8, Senbu, Hinoto-U"},
      {"2021-03-20", Day(2021, 3, 1), Day(2021, 3, 20), Ja, "2021年3月20日 土曜日 春分の日",
       "春分、旧2月8日、先負、丁卯"},
      {"2019-05-06", Day(2019, 5, 1), Day(2019, 5, 6), En,
       "Monday, 6 May 2019, Substitute Holiday (振替休日)",
       "Beginning of Summer, lunar month 4, day 2, Taian, Mizunoto-U, Ichiryu Manbai"},
      {"2019-05-06", Day(2019, 5, 1), Day(2019, 5, 6), Ja, "2019年5月6日 月曜日 振替休日",
       "立夏、旧4月2日、大安、癸卯、一粒万倍日"},
      {"2019-04-30", Day(2019, 4, 1), Day(2019, 4, 30), En, "Tuesday, 30 April 2019, 国民の休日",
       "lunar month 3, day 26, Butsumetsu, Hinoto-Tori"},
      {"2021-03-30", Day(2021, 3, 1), Day(2021, 3, 30), En, "Tuesday, 30 March 2021",
       "lunar month 2, day 18, Sensho, Hinoto-Ushi, Fujoju"},
      {"2021-03-10", Day(2021, 3, 1), Today, En, "Wednesday, 10 March 2021",
       "Today, lunar month 1, day 27, Senbu, Hinoto-Mi, Fujoju, Mi"},
      {"2021-03-10", Day(2021, 3, 1), Today, Ja, "2021年3月10日 水曜日",
       "今日、旧1月27日、先負、丁巳、不成就日、巳の日"},
      {"2021-02-28", Day(2021, 3, 1), Day(2021, 2, 28), En, "Sunday, 28 February 2021",
       "Outside the shown month, lunar month 1, day 17, Taian, Hinoto-Hitsuji"},
      {"2021-04-10", Day(2021, 3, 1), Day(2021, 4, 10), Ja, "2021年4月10日 土曜日",
       "表示中の月の外、旧2月29日、赤口、戊子、一粒万倍日"},
      // Today shown in the previous month's grey days: both notes.
      {"2021-03-10", Day(2021, 2, 1), Today, En, "Wednesday, 10 March 2021",
       "Today, Outside the shown month, lunar month 1, day 27, Senbu, Hinoto-Mi, Fujoju, Mi"},
      // The fixture selects the shown day.
      {"0001-01-01", Day(1, 1, 1), Day(1, 1, 1), En, "Monday, 1 January 1",
       "Selected, lunar month 11, day 20, Shakko, Tsuchinoto-U"},
      {"9999-12-31", Day(9999, 12, 1), Day(9999, 12, 31), Ja, "9999年12月31日 金曜日",
       "小寒、旧12月2日、先勝、丁巳、巳の日"},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.Iso);
    TFixture F(R.Shown, Today, R.Language);
    const TAccessibleView View = F.Describe(R.Language);
    const TAccessibleElement* Cell = CellOfDay(View, R.Cell);
    ASSERT_NE(Cell, nullptr);
    EXPECT_EQ(Cell->Name, R.Name);
    EXPECT_EQ(Cell->Description, R.Description);
    EXPECT_EQ(Cell->Role, TAccessibleRole::Cell);
  }
}

// A day's tooltip: its date, its holiday and its almanac, in both
// languages; and the caption's, the era years of the shown period.
TEST(AccessibleCalendar, DayAndCaptionTooltips) {
  const struct {
    TDaySerial Day;
    TLanguage Language;
    const char* Tip;
  } Days[] = {
      {Day(2026, 3, 20), Ja, "2026年3月20日 春分の日 · 春分 · 旧2月2日 · 先負 · 癸巳 · 不成就日 · 巳の日"},
      {Day(2026, 3, 20), En,
       "20 March 2026, Vernal Equinox Day (春分の日) · Vernal Equinox · lunar month 2, day 2 · Senbu · Mizunoto-Mi · Fujoju · Mi"},
      {Day(2026, 3, 21), Ja, "2026年3月21日 · 旧2月3日 · 仏滅 · 甲午"},
      {Day(2006, 8, 24), En, "24 August 2006 · lunar leap month 7, day 1 · Sensho · Kinoto-Tori"},
  };
  for (const auto& R : Days) {
    const THolidayNames Holiday =
        R.Day == Day(2026, 3, 20) ? THolidayNames{"春分の日", "Vernal Equinox Day"} : THolidayNames{};
    EXPECT_EQ(DayTip(R.Day, R.Language, Holiday), R.Tip);
  }
  const struct {
    TDaySerial Shown;
    TMode Mode;
    const char* Japanese;
    const char* English;
  } Captions[] = {
      {Day(2021, 3, 1), TMode::dmMonth, "令和3年", "Reiwa 3"},
      {Day(2019, 5, 1), TMode::dmMonth, "令和元年", "Reiwa 1"},
      // An era that begins within the month or the year.
      {Day(1989, 1, 1), TMode::dmMonth, "昭和64年 – 平成元年", "Showa 64 – Heisei 1"},
      {Day(2019, 1, 1), TMode::dmYear, "平成31年 – 令和元年", "Heisei 31 – Reiwa 1"},
      {Day(2021, 1, 1), TMode::dmDecade, "令和2年 – 令和11年", "Reiwa 2 – Reiwa 11"},
      // Before 1873 no day has an era; the decade of 1870 ends in Meiji.
      {Day(1872, 12, 1), TMode::dmMonth, "", ""},
      {Day(1872, 1, 1), TMode::dmDecade, "明治12年", "Meiji 12"},
      {Day(1, 1, 1), TMode::dmDecade, "", ""},
  };
  for (const auto& R : Captions) {
    SCOPED_TRACE(R.Japanese);
    TFixture F(R.Shown, R.Shown, Ja);
    F.Model.SetDisplayMode(R.Mode);
    EXPECT_EQ(EraTip(F.Model, Ja), R.Japanese);
    EXPECT_EQ(EraTip(F.Model, En), R.English);
  }
}

// Beside each row its week number, a row header a reader hears as "Week 9",
// "第9週", in slots after the cells', so that no cell's slot moves; none
// for a row past 9999.
TEST(AccessibleCalendar, WeekNumbersAreRowHeaders) {
  TFixture F(Day(2021, 3, 30), Day(2021, 3, 10), En);
  F.Model.SetFirstDayOfWeek(dwMonday);
  F.Model.SetShowWeekNumbers(true);
  for (const TLanguage Language : {En, Ja}) {
    const TAccessibleView View = F.Describe(Language);
    ASSERT_EQ(View.Elements.size(), 3u + 42u + 6u);
    for (int Row = 0; Row < 6; ++Row) {
      const TAccessibleElement* Header = ElementInSlot(View, kFirstWeekSlot + Row);
      ASSERT_NE(Header, nullptr);
      EXPECT_EQ(Header->Role, TAccessibleRole::RowHeader);
      EXPECT_EQ(Header->Name, Language == Ja ? "第" + std::to_string(9 + Row) + "週"
                                             : "Week " + std::to_string(9 + Row));
      EXPECT_EQ(Header->Rect, F.Model.Layout().WeekNumberCell(Row));
      EXPECT_EQ(SlotOf(*Header), kFirstWeekSlot + Row);
      EXPECT_EQ(View.ElementAt(F.Model, Header->Rect.Center()), Header);
      EXPECT_FALSE(TReaderSession::CanFocus(*Header));
    }
    EXPECT_EQ(ElementInSlot(View, 3)->Day, Day(2021, 3, 1));
  }
  F.Model.SetShownMonth(9999y / December);
  EXPECT_EQ(F.Describe(En).Elements.size(), 3u + 33u + 5u);  // 29 November to 31 December
  F.Model.SetShowWeekNumbers(false);
  EXPECT_EQ(ElementInSlot(F.Describe(En), kFirstWeekSlot), nullptr);
}

// March 2021 as the window starts: 30 March selected, the focus marker moved
// on to 31 March with Right, today 10 March. Each state on its own cell.
TEST(AccessibleCalendar, MonthViewStatesAndGeometry) {
  TFixture F(Day(2021, 3, 30), Day(2021, 3, 10), En);
  F.Model.KeyDown(TCalendarModel::TKey::Right);
  const TAccessibleView View = F.Describe(En);
  const TCalendarLayout L = F.Model.Layout();

  EXPECT_EQ(View.Rows, 6);
  EXPECT_EQ(View.Columns, 7);
  ASSERT_EQ(View.Elements.size(), 3u + 42u);
  std::map<std::string, TAccessibleStates> Flagged;
  for (std::size_t I = 3; I < View.Elements.size(); ++I) {
    const TAccessibleElement& E = View.Elements[I];
    const int Index = static_cast<int>(I) - 3;
    EXPECT_EQ(E.Index, Index);
    EXPECT_EQ(E.Day, Day(2021, 2, 28) + Index);  // the grid starts on Sunday 28 February
    EXPECT_EQ(E.Rect, L.Cell(Index));
    EXPECT_TRUE(E.States.Activatable);
    EXPECT_TRUE(E.States.Selectable);
    EXPECT_EQ(E.States.OtherPeriod, Index == 0 || Index > 31) << Index;
    if (E.States.Selected || E.States.Focused || E.States.Today) Flagged[E.Name] = E.States;
  }
  TAccessibleStates Selected, Focused, Today;
  Selected.Activatable = Focused.Activatable = Today.Activatable = true;
  Selected.Selectable = Focused.Selectable = Today.Selectable = true;
  Selected.Selected = true;
  Focused.Focused = true;
  Today.Today = true;
  const std::map<std::string, TAccessibleStates> Expected = {
      {"Tuesday, 30 March 2021", Selected},
      {"Wednesday, 31 March 2021", Focused},
      {"Wednesday, 10 March 2021", Today}};
  EXPECT_EQ(Flagged, Expected);
  EXPECT_EQ(View.Elements[View.SelectedElement].Day, Day(2021, 3, 30));
  EXPECT_EQ(View.Elements[View.FocusedElement].Day, Day(2021, 3, 31));

  EXPECT_EQ(View.Elements[0].Rect, L.Caption);
  EXPECT_EQ(View.Elements[1].Rect, L.PrevButton);
  EXPECT_EQ(View.Elements[2].Rect, L.NextButton);
}

// The caption and the paging buttons in each view, at the limits of the
// years 1 to 9999 and away from them.
TEST(AccessibleCalendar, CaptionAndButtonsByView) {
  struct TRow {
    TDaySerial Selected;
    TMode Mode;
    TLanguage Language;
    const char* Caption;
    const char* Zoom;
    const char* Previous;
    const char* Next;
    bool PreviousEnabled, NextEnabled;
  };
  const TRow Rows[] = {
      {Day(2021, 3, 30), TMode::dmMonth, En, "March 2021", "Activate to show the whole year",
       "Previous month", "Next month", true, true},
      {Day(2021, 3, 30), TMode::dmMonth, Ja, "2021年3月", "選択すると年の表示に切り替わります",
       "前の月", "次の月", true, true},
      {Day(1, 1, 1), TMode::dmMonth, Ja, "1年1月", "選択すると年の表示に切り替わります",
       "前の月", "次の月", false, true},
      {Day(9999, 12, 31), TMode::dmMonth, En, "December 9999",
       "Activate to show the whole year", "Previous month", "Next month", true, false},
      {Day(2021, 3, 30), TMode::dmYear, En, "2021", "Activate to show the decade",
       "Previous year", "Next year", true, true},
      {Day(2021, 3, 30), TMode::dmYear, Ja, "2021年", "選択すると10年の表示に切り替わります",
       "前の年", "次の年", true, true},
      {Day(1, 6, 1), TMode::dmYear, En, "1", "Activate to show the decade", "Previous year",
       "Next year", false, true},
      // The decade view is as far out as the control goes: no zoom.
      {Day(2021, 3, 30), TMode::dmDecade, En, "2020 – 2029", "", "Previous decade",
       "Next decade", true, true},
      {Day(2021, 3, 30), TMode::dmDecade, Ja, "2020 – 2029", "", "前の10年", "次の10年", true,
       true},
      {Day(5, 1, 1), TMode::dmDecade, En, "1 – 9", "", "Previous decade", "Next decade", false,
       true},
      {Day(9995, 1, 1), TMode::dmDecade, Ja, "9990 – 9999", "", "前の10年", "次の10年", true,
       false},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.Caption);
    TFixture F(R.Selected, R.Selected, R.Language);
    F.Model.SetDisplayMode(R.Mode);
    const TAccessibleView View = F.Describe(R.Language);
    ASSERT_GE(View.Elements.size(), 3u);
    const TAccessibleElement &Caption = View.Elements[0], &Prev = View.Elements[1],
                             &Next = View.Elements[2];
    EXPECT_EQ(Caption.Role, TAccessibleRole::Label);
    EXPECT_EQ(Caption.Name, R.Caption);
    EXPECT_EQ(Caption.Description, R.Zoom);
    EXPECT_EQ(Caption.States.Activatable, R.Mode != TMode::dmDecade);
    EXPECT_EQ(Prev.Role, TAccessibleRole::Button);
    EXPECT_EQ(Prev.Part, TPart::PrevButton);
    EXPECT_EQ(Prev.Name, R.Previous);
    EXPECT_EQ(Prev.States.Disabled, !R.PreviousEnabled);
    EXPECT_EQ(Prev.States.Activatable, R.PreviousEnabled);
    EXPECT_EQ(Next.Part, TPart::NextButton);
    EXPECT_EQ(Next.Name, R.Next);
    EXPECT_EQ(Next.States.Disabled, !R.NextEnabled);
  }
}

// A locale's words in a language the core has none for (German here), as
// a face gives them.
class TGermanWords : public TCalendarText {
 public:
  static constexpr const char* kMonths[] = {"Januar", "Februar", "März",     "April",
                                            "Mai",    "Juni",    "Juli",     "August",
                                            "September", "Oktober", "November", "Dezember"};
  static constexpr const char* kDays[] = {"Sonntag",  "Montag",  "Dienstag", "Mittwoch",
                                          "Donnerstag", "Freitag", "Samstag"};
  std::string MonthCaption(year_month M) const override {
    return std::string(kMonths[static_cast<unsigned>(M.month()) - 1]) + ' ' +
           std::to_string(int{M.year()});
  }
  std::string SpokenDay(TDaySerial D) const override {
    const auto Ymd = ToYmd(D);
    return std::string(kDays[WeekdayOf(D).c_encoding()]) + ", " +
           std::to_string(static_cast<unsigned>(Ymd.day())) + ". " +
           MonthCaption(Ymd.year() / Ymd.month());
  }
  bool IsCoreLanguage() const override { return false; }
};

// Guards against readers hearing two languages: in a language the core has
// no words for, days, months, years and buttons are named in the locale's
// words, the holiday keeping its English and Japanese names.
TEST(AccessibleCalendar, ALanguageWithoutCoreWordsIsSpokenInTheLocalesWords) {
  struct TRow {
    TDaySerial Selected;
    TMode Mode;
    int Cell;  // grid index, -1 for the buttons only
    const char* CellName;
    const char* Previous;
    const char* Next;
  };
  const TRow Rows[] = {
      {Day(2021, 3, 30), TMode::dmMonth, 20, "Samstag, 20. März 2021, Vernal Equinox Day (春分の日)",
       "↑ Februar 2021", "↓ April 2021"},
      {Day(2021, 3, 30), TMode::dmMonth, 30, "Dienstag, 30. März 2021", "↑ Februar 2021",
       "↓ April 2021"},
      {Day(2019, 4, 30), TMode::dmMonth, 30, "Dienstag, 30. April 2019, 国民の休日",
       "↑ März 2019", "↓ Mai 2019"},
      // At the limits the buttons, unavailable, keep only their arrow.
      {Day(1, 1, 1), TMode::dmMonth, -1, "", "↑", "↓ Februar 1"},
      {Day(9999, 12, 31), TMode::dmMonth, -1, "", "↑ November 9999", "↓"},
      {Day(2021, 3, 30), TMode::dmYear, 5, "Juni 2021", "↑ 2020", "↓ 2022"},
      {Day(2021, 3, 30), TMode::dmDecade, 0, "2019", "↑ 2010 – 2019", "↓ 2030 – 2039"},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.CellName);
    TGermanWords Words;
    TCalendarModel Model(Words, [] { return Day(2021, 3, 10); });
    Model.SetDate(R.Selected);
    Model.SetDisplayMode(R.Mode);
    const TAccessibleView View = DescribeCalendar(Model, Day(2021, 3, 10), En, HolidayOf);
    EXPECT_EQ(View.Elements[0].Name, Model.Caption());
    EXPECT_EQ(View.Elements[1].Name, R.Previous);
    EXPECT_EQ(View.Elements[2].Name, R.Next);
    if (R.Cell >= 0) {
      const TAccessibleElement* Cell = View.Find(TPart::Cell, R.Cell);
      ASSERT_NE(Cell, nullptr);
      EXPECT_EQ(Cell->Name, R.CellName);
    }
  }
}

// Cells outside the years 1 to 9999 are left out, with nothing else moved:
// the rest keep their grid index and rectangle.
TEST(AccessibleCalendar, CellsPastTheLimitsAreNotOffered) {
  struct TRow {
    const char* What;
    TDaySerial Selected;
    TMode Mode;
    std::vector<int> Missing;
    const char* FirstName;
    const char* LastName;
  };
  const TRow Rows[] = {
      // 1 January of year 1 is a Monday: only the Sunday before is missing.
      {"January 1", Day(1, 1, 1), TMode::dmMonth, {0}, "Monday, 1 January 1",
       "Saturday, 10 February 1"},
      // 31 December 9999 is a Friday in cell 33; the eight cells after it go.
      {"December 9999", Day(9999, 12, 31), TMode::dmMonth, {34, 35, 36, 37, 38, 39, 40, 41},
       "Sunday, 28 November 9999", "Friday, 31 December 9999"},
      {"decade of year 1", Day(1, 1, 1), TMode::dmDecade, {0, 1}, "1", "10"},
      {"decade of 9999", Day(9999, 1, 1), TMode::dmDecade, {11}, "9989", "9999"},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.What);
    TFixture F(R.Selected, Day(2021, 3, 10), En);
    F.Model.SetDisplayMode(R.Mode);
    const TAccessibleView View = F.Describe(En);
    const TCalendarLayout L = F.Model.Layout();
    const int Cells = L.CellCount();
    EXPECT_EQ(View.Elements.size(), 3u + static_cast<std::size_t>(Cells) - R.Missing.size());
    for (int I = 0; I < Cells; ++I) {
      const bool Missing = std::find(R.Missing.begin(), R.Missing.end(), I) != R.Missing.end();
      const TAccessibleElement* Cell = View.Find(TPart::Cell, I);
      EXPECT_EQ(Cell == nullptr, Missing) << I;
      if (Cell) {
        EXPECT_EQ(Cell->Rect, L.Cell(I)) << I;
      }
      // A left-out cell is no target for a screen reader's hit test either.
      const TRect Rect = L.Cell(I);
      const TAccessibleElement* Hit =
          View.ElementAt(F.Model, {Rect.Left + Rect.Width / 2, Rect.Top + Rect.Height / 2});
      EXPECT_EQ(Hit, Cell) << I;
    }
    EXPECT_EQ(View.Elements[3].Name, R.FirstName);
    EXPECT_EQ(View.Elements.back().Name, R.LastName);
  }
}

// Year and decade views: months and years by name, with focus (the focus
// marker's month or year) and today on different cells; the selection is a
// day, which these views do not mark.
TEST(AccessibleCalendar, YearAndDecadeViews) {
  struct TRow {
    TMode Mode;
    TLanguage Language;
    int Cells;
    const char* First;
    const char* Focused;
    const char* Today;
    std::vector<std::string> Other;  // outside the shown decade
  };
  const TRow Rows[] = {
      {TMode::dmYear, En, 12, "January 2021", "March 2021", "July 2021", {}},
      {TMode::dmYear, Ja, 12, "2021年1月", "2021年3月", "2021年7月", {}},
      {TMode::dmDecade, En, 12, "2019", "2021", "2024", {"2019", "2030"}},
      {TMode::dmDecade, Ja, 12, "2019年", "2021年", "2024年", {"2019年", "2030年"}},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.First);
    const TDaySerial Today = R.Mode == TMode::dmYear ? Day(2021, 7, 4) : Day(2024, 7, 4);
    TFixture F(Day(2021, 3, 30), Today, R.Language);
    F.Model.SetDisplayMode(R.Mode);
    const TAccessibleView View = F.Describe(R.Language);
    EXPECT_EQ(View.Rows, 3);
    EXPECT_EQ(View.Columns, 4);
    ASSERT_EQ(View.Elements.size(), 3u + static_cast<std::size_t>(R.Cells));
    EXPECT_EQ(View.Elements[3].Name, R.First);
    EXPECT_EQ(View.Elements[View.FocusedElement].Name, R.Focused);
    EXPECT_EQ(View.SelectedElement, -1);
    std::vector<std::string> Focused, TodayCells, Other;
    for (const auto& E : View.Elements) {
      if (E.Part != TPart::Cell) continue;
      EXPECT_FALSE(E.States.Selected) << E.Name;
      EXPECT_FALSE(E.States.Selectable) << E.Name;  // only days are selected
      if (E.States.Focused) Focused.push_back(E.Name);
      if (E.States.Today) {
        TodayCells.push_back(E.Name);
        EXPECT_EQ(E.Description, R.Language == Ja ? "今日" : "Today");
      }
      if (E.States.OtherPeriod) {
        Other.push_back(E.Name);
        EXPECT_EQ(E.Description, R.Language == Ja ? "表示中の10年の外" : "Outside the shown decade");
      }
    }
    EXPECT_EQ(Focused, std::vector<std::string>{R.Focused});
    EXPECT_EQ(TodayCells, std::vector<std::string>{R.Today});
    EXPECT_EQ(Other, R.Other);
  }
}

// Guards against clamping a far-off today into range, which marked January
// of year 1 (or year 1 itself) as today.
TEST(AccessibleCalendar, TodayOutsideTheYearsMarksNothing) {
  for (TMode Mode : {TMode::dmMonth, TMode::dmYear, TMode::dmDecade}) {
    for (TDaySerial Today : {kFirstDay - 1, kLastDay + 1}) {
      TFixture F(Today < kFirstDay ? kFirstDay : kLastDay, Today, En);
      F.Model.SetDisplayMode(Mode);
      for (const auto& E : F.Describe(En).Elements)
        EXPECT_FALSE(E.States.Today) << Mode << ' ' << Today << ' ' << E.Name;
    }
  }
}

// What PaintCalendar drew in each rectangle: its last fill, and its frames.
class TCellCanvas : public TCanvas {
 public:
  struct TCell {
    TColor Fill = 0;
    bool Dotted = false;      // the focus marker
    bool Selection = false;   // the selection's 2-pixel frame
  };
  std::map<std::tuple<int, int>, TCell> Cells;  // by the cell's top left
  const TCalendarLayout* Layout = nullptr;

  void FillRect(const TRect& R, TColor C) override { Cells[{R.Left, R.Top}].Fill = C; }
  void DrawText(const TRect&, std::string_view, const TFont&, TColor, TTextAlign) override {}
  void DrawPixels(std::span<const TPoint>, TColor) override {}
  void DrawFrame(const TRect& R, TColor, int Width, bool Dotted) override {
    // A frame lies inside its cell: filed under the cell holding its centre.
    const int Cell = Layout->CellAt(R.Center());
    if (Cell < 0) return;
    const TRect C = Layout->Cell(Cell);
    TCell& Look = Cells[{C.Left, C.Top}];
    if (Dotted) Look.Dotted = true;
    if (Width == 2) Look.Selection = true;
  }
  void DrawChevron(const TRect&, bool, TColor) override {}
};

// Guards against the picture and the speech deciding a cell's state each
// their own way: every cell of every view, at the limits of the years 1 to
// 9999 and away from them, is painted as its description says (grey exactly
// where it lies outside the shown period, today's colour on today, the
// selection frame and the focus marker on their cells), and a cell painted
// blank is not offered.
TEST(AccessibleCalendar, PictureAndSpeechAgreeOnEveryCell) {
  struct TRow {
    const char* What;
    TDaySerial Selected, Today;
    TMode Mode;
  };
  const TRow Rows[] = {
      {"March 2021", Day(2021, 3, 30), Day(2021, 3, 10), TMode::dmMonth},
      {"today in the grey days", Day(2021, 2, 27), Day(2021, 3, 2), TMode::dmMonth},
      {"January 1", Day(1, 1, 1), Day(1, 1, 5), TMode::dmMonth},
      {"December 9999", Day(9999, 12, 31), Day(9999, 12, 1), TMode::dmMonth},
      {"year 2021", Day(2021, 3, 30), Day(2021, 7, 4), TMode::dmYear},
      {"year 1", Day(1, 1, 1), Day(1, 12, 31), TMode::dmYear},
      {"the 2020s", Day(2021, 3, 30), Day(2030, 1, 1), TMode::dmDecade},
      {"the 2020s, today before them", Day(2029, 3, 30), Day(2019, 6, 1), TMode::dmDecade},
      {"decade of year 1", Day(1, 1, 1), Day(10, 1, 1), TMode::dmDecade},
      {"decade of 9999", Day(9999, 1, 1), Day(9989, 1, 1), TMode::dmDecade},
  };
  constexpr TColor kGrey = 0x505050, kWhite = 0xFFFFFF, kToday = 0x0000C0;
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.What);
    TFixture F(R.Selected, R.Today, En);
    F.Model.SetColor(kWhite);
    F.Model.SetDisabledColor(kGrey);
    F.Model.SetTodayColor(kToday);
    F.Model.SetHasFocus(true);
    F.Model.SetDisplayMode(R.Mode);
    const TCalendarLayout L = F.Model.Layout();
    TCellCanvas Canvas;
    Canvas.Layout = &L;
    PaintCalendar(F.Model, Canvas);
    const TAccessibleView View = F.Describe(En);
    for (int I = 0; I < L.CellCount(); ++I) {
      const TRect Rect = L.Cell(I);
      const TCellCanvas::TCell Look = Canvas.Cells[{Rect.Left, Rect.Top}];
      const TAccessibleElement* Cell = View.Find(TPart::Cell, I);
      if (!Cell) {
        EXPECT_EQ(Look.Fill, kGrey) << I;
        continue;
      }
      const TAccessibleStates& S = Cell->States;
      // A selected day is tinted towards today's colour: compared by kind.
      const TColor Expected = S.Today ? kToday : S.OtherPeriod ? kGrey : kWhite;
      if (S.Selected && !S.Today)
        EXPECT_EQ(Look.Fill, MixColors(Expected, kToday, 0.2)) << I << ' ' << Cell->Name;
      else
        EXPECT_EQ(Look.Fill, Expected) << I << ' ' << Cell->Name;
      EXPECT_EQ(Look.Dotted, S.Focused) << I << ' ' << Cell->Name;
      EXPECT_EQ(Look.Selection, S.Selected) << I << ' ' << Cell->Name;
    }
  }
}

// A face that shows fewer weeks offers only the rows it shows.
TEST(AccessibleCalendar, FewerWeeksOfferFewerCells) {
  TFixture F(Day(2021, 3, 30), Day(2021, 3, 10), En);
  F.Model.SetNumberOfWeeksInView(4);
  const TAccessibleView View = F.Describe(En);
  EXPECT_EQ(View.Rows, 4);
  EXPECT_EQ(View.Elements.size(), 3u + 28u);
  EXPECT_EQ(View.Elements.back().Name, "Saturday, 27 March 2021");
  // The focused and selected day lies in a row not shown.
  EXPECT_EQ(View.FocusedElement, -1);
  EXPECT_EQ(View.SelectedElement, -1);
}

// ---- what is announced

// The cell slot of Day in March 2021's grid, which starts on Sunday
// 28 February; slots 0 to 2 are the caption and the buttons.
int MarchSlot(TDaySerial D) { return 3 + (D - Day(2021, 2, 28)); }

TEST(AccessibleSlots, EveryElementHasItsSlotAndChildIndex) {
  TFixture F(Day(2021, 3, 30), Day(2021, 3, 10), En);
  const TAccessibleView V = F.Describe(En);
  for (std::size_t I = 0; I < V.Elements.size(); ++I) {
    const int Slot = SlotOf(V.Elements[I]);
    EXPECT_EQ(ElementInSlot(V, Slot), &V.Elements[I]);
    EXPECT_EQ(ChildIndexOfSlot(V, Slot), static_cast<int>(I));
  }
  EXPECT_EQ(ElementInSlot(V, MarchSlot(Day(2021, 3, 20)))->Name,
            "Saturday, 20 March 2021, Vernal Equinox Day (春分の日)");
  EXPECT_EQ(ControlName(V), "March 2021");
  for (int Outside : {-1, kAccessibleSlots}) {
    EXPECT_EQ(ElementInSlot(V, Outside), nullptr);
    EXPECT_EQ(ChildIndexOfSlot(V, Outside), -1);
  }
  F.Model.SetDisplayMode(TCalendarModel::dmYear);
  EXPECT_EQ(ElementInSlot(F.Describe(En), 3 + 12), nullptr);  // 12 cells in the year view
}

// A reader's moves through the control and its grid, and where each cell
// lies: March 2021, 20 March in row 2, column 6, the last column.
TEST(AccessibleCalendar, ReadersMoveThroughTheGrid) {
  TFixture F(Day(2021, 3, 30), Day(2021, 3, 10), En);
  const TAccessibleView V = F.Describe(En);
  const TAccessibleElement* Mar20 = V.Find(TPart::Cell, 20);
  ASSERT_NE(Mar20, nullptr);
  EXPECT_EQ(V.PlaceOf(*Mar20), (TGridPlace{2, 6}));
  EXPECT_EQ(V.CellAt(2, 6), Mar20);
  EXPECT_EQ(V.PlaceOf(V.Elements[0]), TGridPlace{});
  const struct {
    const TAccessibleElement* From;
    TNavigation To;
    const TAccessibleElement* Reached;
  } Rows[] = {
      {nullptr, TNavigation::First, &V.Elements.front()},
      {nullptr, TNavigation::Last, &V.Elements.back()},
      {nullptr, TNavigation::Next, nullptr},
      {Mar20, TNavigation::Left, V.Find(TPart::Cell, 19)},
      {Mar20, TNavigation::Right, nullptr},  // the last column
      {Mar20, TNavigation::Up, V.Find(TPart::Cell, 13)},
      {Mar20, TNavigation::Down, V.Find(TPart::Cell, 27)},
      {Mar20, TNavigation::Previous, Mar20 - 1},
      {Mar20, TNavigation::Next, Mar20 + 1},
      {Mar20, TNavigation::First, nullptr},
      {V.Find(TPart::Cell, 0), TNavigation::Up, nullptr},
      {V.Find(TPart::Cell, 0), TNavigation::Left, nullptr},
      {V.Find(TPart::Cell, 41), TNavigation::Down, nullptr},
      {&V.Elements.back(), TNavigation::Next, nullptr},
      {&V.Elements.front(), TNavigation::Previous, nullptr},
      {&V.Elements.front(), TNavigation::Down, nullptr},  // the caption is in no row
  };
  for (const auto& R : Rows) {
    EXPECT_EQ(V.Navigate(R.From, R.To), R.Reached)
        << (R.From ? R.From->Name : "the control") << " " << static_cast<int>(R.To);
  }
  // Outside the grid there is no cell; a cell left out is none either.
  for (const auto& [Row, Column] : {std::pair{-1, 0}, {6, 0}, {0, -1}, {0, 7}, {INT_MIN, INT_MAX}})
    EXPECT_EQ(V.CellAt(Row, Column), nullptr) << Row << "," << Column;
  EXPECT_EQ(GridPlaceOf(-1, 6, 7), TGridPlace{});
  EXPECT_EQ(GridPlaceOf(42, 6, 7), TGridPlace{});
  EXPECT_EQ(GridPlaceOf(41, 6, 7), (TGridPlace{5, 6}));
  EXPECT_EQ(GridIndexOf(5, 6, 6, 7), 41);
  TFixture First(Day(1, 1, 1), Day(2021, 3, 10), En);
  EXPECT_EQ(First.Describe(En).CellAt(0, 0), nullptr);  // 31 December of year 0
}

// The selected day's description says so first, in both languages.
TEST(AccessibleCalendar, TheSelectedDaysDescriptionSaysSo) {
  TFixture F(Day(2021, 3, 10), Day(2021, 3, 10), Ja);
  EXPECT_EQ(CellOfDay(F.Describe(Ja), Day(2021, 3, 10))->Description, "選択中、今日、旧1月27日、先負、丁巳、不成就日、巳の日");
  EXPECT_EQ(CellOfDay(F.Describe(En), Day(2021, 3, 10))->Description,
            "Selected, Today, lunar month 1, day 27, Senbu, Hinoto-Mi, Fujoju, Mi");
  EXPECT_EQ(CellOfDay(F.Describe(En), Day(2021, 3, 11))->Description,
            "lunar month 1, day 28, Butsumetsu, Tsuchinoe-Uma");
}

using TKind = TAnnouncement::TKind;

}  // namespace

// Announcements as the failure messages show them.
void PrintTo(const TAnnouncement& A, std::ostream* Out) {
  static const char* const Kinds[] = {"ChildrenReplaced", "NameChanged", "DescriptionChanged",
                                      "AvailabilityChanged", "SelectionChanged",
                                      "FocusedSelectionChanged", "PeriodChanged", "FocusMoved"};
  *Out << Kinds[static_cast<int>(A.Kind)] << '(' << A.Slot << (A.Selected ? ", selected)" : ")");
}

namespace {

// A tracker that has told a reader about March 2021 (30 March selected,
// the marker on it, the control focused unless a row says otherwise).
struct TTrackerFixture : TFixture {
  TAccessibleTracker Tracker;
  bool HasFocus = true;

  TTrackerFixture() : TFixture(Day(2021, 3, 30), Day(2021, 3, 10), En) {
    Tracker.Keep(Describe(En), HasFocus);
  }
  std::vector<TAnnouncement> Update() { return Tracker.Update(Describe(En), HasFocus); }
};

// What a listener's reader is told after each step, in order. Names and
// descriptions of cells are left out of the table (paging renames most
// cells); the caption never has a name change of its own: a new period is
// PeriodChanged.
TEST(AccessibleTracker, AnnouncesEachChangeInOrder) {
  struct TRow {
    const char* What;
    std::function<void(TTrackerFixture&)> Step;
    std::vector<TAnnouncement> Expected;
  };
  const int Mar30 = MarchSlot(Day(2021, 3, 30)), Mar31 = MarchSlot(Day(2021, 3, 31));
  const TRow Rows[] = {
      {"an arrow key: the new cell alone",
       [](auto& F) { F.Model.KeyDown(TCalendarModel::TKey::Right); },
       {{TKind::FocusMoved, Mar31}}},
      {"nothing changed: nothing", [](auto&) {}, {}},
      // April's grid starts on 28 March: 30 March moves from slot 33 to 5.
      {"paging: the selection's cells, the period, then the focus",
       [](auto& F) { F.Model.KeyDown(TCalendarModel::TKey::PageDown); },
       {{TKind::SelectionChanged, Mar30, false},
        {TKind::SelectionChanged, 3 + 2, true},
        {TKind::PeriodChanged, 0},
        {TKind::FocusMoved, 3 + 33}}},
      // 3 March and 3 February both lie in cell 3.
      {"paging that leaves the marker in its cell still tells the day",
       [](auto& F) {
         F.Model.SetDate(Day(2021, 3, 3));
         F.Tracker.Keep(F.Describe(En), true);
         F.Model.KeyDown(TCalendarModel::TKey::PageUp);
       },
       // 3 March itself moves to slot 34, 31 January's grid being February's.
       {{TKind::SelectionChanged, 3 + 3, false},
        {TKind::SelectionChanged, 3 + 31, true},
        {TKind::PeriodChanged, 0},
        {TKind::FocusMoved, 3 + 3}}},
      {"Enter on the selected day clears it: that day's change",
       [](auto& F) { F.Model.KeyDown(TCalendarModel::TKey::Enter); },
       {{TKind::FocusedSelectionChanged, Mar30, false}}},
      {"selecting the focused day after another: the other first",
       [](auto& F) {
         F.Model.KeyDown(TCalendarModel::TKey::Right);
         F.Tracker.Keep(F.Describe(En), true);
         F.Model.KeyDown(TCalendarModel::TKey::Space);
       },
       {{TKind::SelectionChanged, Mar30, false},
        {TKind::FocusedSelectionChanged, Mar31, true}}},
      {"a click elsewhere: both cells, then the focus",
       [=](auto& F) { F.Model.ClickCell(Mar31 - 3 - 7); },
       {{TKind::SelectionChanged, Mar30, false},
        {TKind::SelectionChanged, Mar31 - 7, true},
        {TKind::FocusMoved, Mar31 - 7}}},
      {"zooming out: the new children first, the period, the month",
       [](auto& F) { F.Model.KeyDown(TCalendarModel::TKey::ZoomOut); },
       {{TKind::ChildrenReplaced}, {TKind::PeriodChanged, 0}, {TKind::FocusMoved, 3 + 2}}},
      {"the control gains the keyboard focus: the marker's cell",
       [](auto& F) {
         F.Tracker.Keep(F.Describe(En), false);
       },
       {{TKind::FocusMoved, Mar30}}},
      {"the control loses it: nothing to hear",
       [](auto& F) { F.HasFocus = false; },
       {}},
      {"a paging button reaches the limit",
       [](auto& F) {
         F.Model.SetDate(Day(9999, 11, 30));
         F.Tracker.Keep(F.Describe(En), true);
         F.Model.KeyDown(TCalendarModel::TKey::PageDown);
       },
       // November 9999's grid starts on 31 October, December's on
       // 28 November.
       // The grid ends on 31 December 9999: the cells after it go.
       {{TKind::ChildrenReplaced},
        {TKind::AvailabilityChanged, 2},
        {TKind::SelectionChanged, 3 + 30, false},
        {TKind::SelectionChanged, 3 + 2, true},
        {TKind::PeriodChanged, 0},
        {TKind::FocusMoved, 3 + 32}}},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.What);
    TTrackerFixture F;
    R.Step(F);
    std::vector<TAnnouncement> Got;
    for (const TAnnouncement& A : F.Update()) {
      EXPECT_FALSE(A.Kind == TKind::NameChanged && A.Slot == 0);
      if (A.Kind != TKind::NameChanged && A.Kind != TKind::DescriptionChanged) Got.push_back(A);
    }
    EXPECT_EQ(Got, R.Expected);
  }
}

// Names and descriptions that change are announced for their slots, and
// the focus is reported only while the control has the keyboard focus.
TEST(AccessibleTracker, NamesDescriptionsAndFocusReporting) {
  TTrackerFixture F;
  F.Model.KeyDown(TCalendarModel::TKey::Enter);  // clears 30 March: "Selected" goes
  const auto Cleared = F.Update();
  EXPECT_NE(std::find(Cleared.begin(), Cleared.end(),
                      TAnnouncement{TKind::DescriptionChanged, MarchSlot(Day(2021, 3, 30))}),
            Cleared.end());
  F.Model.KeyDown(TCalendarModel::TKey::ZoomOut);
  const auto Zoomed = F.Update();
  EXPECT_NE(std::find(Zoomed.begin(), Zoomed.end(), TAnnouncement{TKind::NameChanged, 1}),
            Zoomed.end());  // "Previous month" is now "Previous year"
  EXPECT_EQ(F.Tracker.View().Elements[static_cast<std::size_t>(F.Tracker.View().FocusedElement)].Name,
            "March 2021");
  F.HasFocus = false;
  F.Update();
  EXPECT_EQ(F.Tracker.View().FocusedElement, -1);
  for (const TAccessibleElement& E : F.Tracker.View().Elements) EXPECT_FALSE(E.States.Focused);
}

// Until a reader has asked, nothing is compared and nothing announced.
TEST(AccessibleTracker, NothingBeforeTheFirstDescription) {
  TFixture F(Day(2021, 3, 30), Day(2021, 3, 10), En);
  TAccessibleTracker Tracker;
  EXPECT_FALSE(Tracker.Holds());
  EXPECT_TRUE(Tracker.Update(F.Describe(En), true).empty());
  EXPECT_TRUE(Tracker.Holds());
  F.Model.KeyDown(TCalendarModel::TKey::Right);
  Tracker.Forget();
  EXPECT_TRUE(Tracker.Update(F.Describe(En), true).empty());
  F.Model.KeyDown(TCalendarModel::TKey::Left);
  EXPECT_EQ(Tracker.Update(F.Describe(En), true),
            (std::vector<TAnnouncement>{{TKind::FocusMoved, MarchSlot(Day(2021, 3, 30))}}));
}

}  // namespace
}  // namespace koyomi
