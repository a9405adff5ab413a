// The main form as the program builds it: the values its constructor sets,
// the colour rule on rendered day numbers, and the start-up view.
#include "form1.h"

#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <array>

#include "pixels.h"

namespace {

using namespace std::chrono;
using namespace koyomi::testing;
using koyomi::TDaySerial;
using koyomi::TCalendarModel;
using koyomi::platform::TCalendarView;
using koyomi::platform::qt::Widget;

class Form1Test : public ::testing::Test {
 protected:
  Form1Test() { Calendar().SetToday([this] { return Today; }); }
  TCalendarView& Calendar() { return *Form.CalendarView1; }
  QWidget& FormWidget() { return *Widget(Form); }
  QWidget& CalendarWidget() { return *Widget(Calendar()); }
  QImage Paint() { return Render(Calendar()); }

  TForm1 Form;
  TDaySerial Today = Day(2021, 7, 9);  // outside every grid the tests show
};

TEST_F(Form1Test, IsBuiltFromTheStoredDescription) {
  EXPECT_EQ(Form.Name(), "Form1");
  EXPECT_EQ(Form.Caption(), "V1.0");
  EXPECT_EQ(Form.ClientWidth(), 223);
  EXPECT_EQ(Form.ClientHeight(), 252);
  EXPECT_EQ(Form.Color(), koyomi::clWhite);
  EXPECT_EQ(Form.BorderIcons(), koyomi::platform::biSystemMenu | koyomi::platform::biMinimize);
  EXPECT_FALSE(Form.HorzScrollBar.Visible);
  EXPECT_EQ(Form.Font(), (koyomi::TFont{"Segoe UI", -15, koyomi::clWindowText, koyomi::ANSI_CHARSET}));
  EXPECT_FALSE(Form.Scaled());
  EXPECT_EQ(Form.PixelsPerInch, 96);
  EXPECT_EQ(Form.TextHeight, 20);
  EXPECT_TRUE(Form.Visible);
  EXPECT_FALSE(Form.OldCreateOrder);
  EXPECT_TRUE(Form.OnShow);
  EXPECT_EQ(Calendar().Name(), "CalendarView1");
  EXPECT_EQ(Calendar().Owner(), &Form);
  EXPECT_EQ((std::array{Calendar().Left(), Calendar().Top(), Calendar().Width(), Calendar().Height()}),
            (std::array{8, 8, 209, 236}));
  const koyomi::TFont Font20{"Segoe UI", -20, koyomi::clWindowText, koyomi::DEFAULT_CHARSET};
  EXPECT_EQ(Calendar().Font(), Font20);
  EXPECT_EQ(Calendar().HeaderInfo().Font, Font20);
  EXPECT_EQ(Calendar().HeaderInfo().DaysOfWeekFont,
            (koyomi::TFont{"Segoe UI", -13, koyomi::clWindowText, koyomi::DEFAULT_CHARSET}));
  EXPECT_FALSE(Calendar().ParentFont());
  EXPECT_EQ(Calendar().TabOrder(), 0);
  EXPECT_TRUE(Calendar().OnDrawDayItem);

  // And so the Qt window is.
  EXPECT_EQ(FormWidget().objectName(), QStringLiteral("Form1"));
  EXPECT_EQ(FormWidget().windowTitle(), QStringLiteral("V1.0"));
  EXPECT_EQ(FormWidget().size(), QSize(223, 252));
  EXPECT_EQ(FormWidget().palette().color(QPalette::Window), kWhite);
  EXPECT_FALSE(FormWidget().windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(FormWidget().windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(FormWidget().font().pixelSize(), 15);
  EXPECT_EQ(CalendarWidget().objectName(), QStringLiteral("CalendarView1"));
  EXPECT_EQ(CalendarWidget().parentWidget(), &FormWidget());
  EXPECT_EQ(CalendarWidget().geometry(), QRect(8, 8, 209, 236));
}

TEST_F(Form1Test, ShowingTheFormRaisesOnShowWhichDoesNothing) {
  int Shown = 0;
  auto Handler = Form.OnShow;
  Form.OnShow = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &Form);
    ++Shown;
    Handler(Sender);
  };
  Form.Show();
  EXPECT_EQ(Shown, 1);
  EXPECT_EQ(Calendar().Model().ShownMonth(), 2021y / March);
}

// Each zoom sizes the window and its calendar from the stored 223 x 252 and
// 8, 8, 209 x 236, each edge rounded to a whole pixel, the week numbers'
// column grown first; the model keeps its 100 % size, its picture drawn at
// the widget's pixels. Back at 100 % the window is the stored one again.
TEST_F(Form1Test, EachZoomSizesTheWindowAndItsCalendar) {
  const struct {
    int Zoom;
    bool WeekNumbers;
    QSize Client;
    QRect Calendar;
    int ModelWidth;
  } Rows[] = {
      {125, false, {279, 315}, {10, 10, 261, 295}, 209},
      {150, false, {335, 378}, {12, 12, 314, 354}, 209},
      {200, false, {446, 504}, {16, 16, 418, 472}, 209},
      {150, true, {374, 378}, {12, 12, 353, 354}, 235},
      {100, false, {223, 252}, {8, 8, 209, 236}, 209},
  };
  for (const auto& Row : Rows) {
    koyomi::TWindowOptions Options;
    Options.Zoom = Row.Zoom;
    Options.ShowWeekNumbers = Row.WeekNumbers;
    Calendar().SetOptions(Options);
    EXPECT_EQ(Calendar().Zoom(), Row.Zoom / 100.0);
    EXPECT_EQ(FormWidget().size(), Row.Client) << Row.Zoom;
    EXPECT_EQ((QSize{Form.ClientWidth(), Form.ClientHeight()}), Row.Client) << Row.Zoom;
    EXPECT_EQ(CalendarWidget().geometry(), Row.Calendar) << Row.Zoom;
    EXPECT_EQ(Calendar().Model().Width(), Row.ModelWidth) << Row.Zoom;
    EXPECT_EQ(Calendar().Model().Height(), 236) << Row.Zoom;
    EXPECT_EQ(Render(Calendar()).size(), Row.Calendar.size()) << Row.Zoom;
  }
}

// At 200 % the calendar's picture is the 100 % one twice as large: the
// cells' fills and frames pixel for pixel, the text drawn anew at twice
// the size (so the day numbers' ink lies in the doubled cells).
TEST_F(Form1Test, At200TheCalendarIsThe100OneTwiceAsLarge) {
  const QImage Small = Paint();
  koyomi::TWindowOptions Options;
  Options.Zoom = 200;
  Calendar().SetOptions(Options);
  const QImage Large = Paint();
  ASSERT_EQ(Large.size(), Small.size() * 2);
  // The grey of 28 February and the selection's frame round 30 March, in
  // each cell's two left columns and two top rows, clear of the text.
  for (const QRect Cell :
       {CellOf(Calendar(), Day(2021, 2, 28)), CellOf(Calendar(), Day(2021, 3, 30))})
    for (int Y = Cell.top(); Y <= Cell.bottom(); ++Y)
      for (int X = Cell.left(); X <= Cell.right(); ++X)
        if (X <= Cell.left() + 1 || Y <= Cell.top() + 1) {
          for (const QPoint In : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
            EXPECT_EQ(Large.pixel(QPoint(2 * X, 2 * Y) + In), Small.pixel(X, Y)) << X << "," << Y;
        }
  const QRect Sunday = CellOf(Calendar(), Day(2021, 3, 7));
  EXPECT_GE(CountColor(Large, {Sunday.topLeft() * 2, Sunday.size() * 2}, kRed), 4 * kInk);
}

TEST_F(Form1Test, CalendarKeepsTheDefaults) {
  const TCalendarView& C = Calendar();
  EXPECT_EQ(C.Model().FirstDayOfWeek(), koyomi::dwSunday);
  EXPECT_EQ(C.Model().DisplayMode(), TCalendarModel::dmMonth);
  EXPECT_EQ(C.Model().NumberOfWeeksInView(), 6);
  EXPECT_TRUE(C.Model().ShowDayOfWeek());
  EXPECT_TRUE(C.Model().HighlightToday());
  EXPECT_EQ(C.Model().TodayColor(), 0xD77800u);
  EXPECT_EQ(C.Model().SelectionMode(), TCalendarModel::smSingle);
  EXPECT_EQ(C.Model().Color(), koyomi::clWhite);
  EXPECT_EQ(C.Model().DisabledColor(), koyomi::clBtnFace);
  EXPECT_EQ(C.HeaderInfo().FontColor, koyomi::clBlack);
  EXPECT_FALSE(C.Model().ShowFirstOfGroupLabel());
  EXPECT_EQ(C.Model().FirstYear(), 0);
  EXPECT_EQ(C.Model().LastYear(), 0);
  EXPECT_EQ(C.Model().MinYear(), 0);
  EXPECT_EQ(C.Model().MaxYear(), 0);
}

TEST_F(Form1Test, StartsOnMarch2021With30MarchSelectedAndFocused) {
  EXPECT_EQ(Calendar().Model().ShownMonth(), 2021y / March);
  EXPECT_EQ(Calendar().Date(), 44285);
  EXPECT_EQ(Calendar().Model().Focused(), 44285);
  EXPECT_EQ(koyomi::MonthGridStart(2021y / March), Day(2021, 2, 28));
}

// The colour rule on rendered numbers, from the weekday and the holiday law.
struct ColourRow {
  const char* Iso;
  int Y;
  unsigned M, D;
  QColor Ink;
  bool OtherMonth;  // shown in the grid of March 2021 but not of its month
};
const ColourRow kColours[] = {
    {"2021-03-28", 2021, 3, 28, kRed, false},   // Sunday
    {"2021-03-27", 2021, 3, 27, kBlue, false},  // Saturday
    {"2021-03-31", 2021, 3, 31, kBlack, false}, // Wednesday: prepared colour
    {"2021-03-20", 2021, 3, 20, kRed, false},   // Saturday, Vernal Equinox Day
    {"2020-02-23", 2020, 2, 23, kRed, false},   // Sunday, Emperor's Birthday
    {"2020-02-24", 2020, 2, 24, kRed, false},   // Monday, its substitute
    {"2002-05-04", 2002, 5, 4, kRed, false},    // Saturday, citizens' holiday
    {"2021-02-28", 2021, 2, 28, kRed, true},    // previous month's Sunday
    {"2021-04-03", 2021, 4, 3, kBlue, true},    // next month's Saturdays
    {"2021-04-10", 2021, 4, 10, kBlue, true},
    {"2021-08-01", 2021, 8, 1, kRed, false},    // a month starting on Sunday
};

TEST_F(Form1Test, ColoursDayNumbersByWeekdayAndHoliday) {
  for (const auto& R : kColours) {
    SCOPED_TRACE(R.Iso);
    const TDaySerial D = Day(R.Y, R.M, R.D);
    if (!R.OtherMonth) Calendar().Model().SetShownMonth(year{R.Y} / R.M);
    else Calendar().Model().SetShownMonth(2021y / March);
    const QRect Cell = CellOf(Calendar(), D);
    ASSERT_FALSE(Cell.isEmpty());
    const QImage Image = Paint();
    EXPECT_GT(CountColor(Image, Cell, R.Ink), kInk);
    for (const QColor& Other : {kRed, kBlue, kBlack}) {
      if (Other != R.Ink) {
        EXPECT_EQ(CountColor(Image, Cell, Other), 0);
      }
    }
    const QColor Bk = Image.pixel(BackgroundPoint(Cell));
    EXPECT_EQ(Bk, R.OtherMonth ? BtnFace(Calendar()) : kWhite);
  }
  // August 2021 shows no day of July.
  EXPECT_EQ(CellOf(Calendar(), Day(2021, 8, 1)), ToQRect(Calendar().Model().Layout().Cell(0)));
}

// When today is a weekend day or a holiday the rule's colour replaces
// clHighlightText on the TodayColor background.
struct TodayRow {
  const char* Iso;
  int Y;
  unsigned M, D;
  QColor Ink;
};
const TodayRow kTodays[] = {
    {"2021-03-21 Sunday", 2021, 3, 21, kRed},
    {"2021-03-13 Saturday", 2021, 3, 13, kBlue},
    {"2021-03-20 holiday", 2021, 3, 20, kRed},
    {"2021-03-17 weekday", 2021, 3, 17, kWhite},
};

TEST_F(Form1Test, TodayTakesTheRuleOnTodayColor) {
  for (const auto& R : kTodays) {
    SCOPED_TRACE(R.Iso);
    Today = Day(R.Y, R.M, R.D);
    const QRect Cell = CellOf(Calendar(), Today);
    const QImage Image = Paint();
    EXPECT_EQ(QColor(Image.pixel(BackgroundPoint(Cell))), kTodayBlue);
    EXPECT_GT(CountColor(Image, Cell, R.Ink), kInk);
  }
}

TEST_F(Form1Test, HandlerChangesOnlyTheForegroundColour) {
  TDrawViewInfoParams P;
  P.BkColor = 0x123456;
  P.Text = "20";
  TCellItemViewInfo Info{Day(2021, 3, 20), {1, 2, 3, 4}};
  Form.CalendarView1DrawDayItem(&Calendar(), P, Info);
  EXPECT_EQ(P.ForegroundColor, koyomi::clRed);
  EXPECT_EQ(P.BkColor, 0x123456u);
  EXPECT_EQ(P.Text, "20");
  EXPECT_FALSE(P.Handled);
}

// Each day's tooltip: its date, its holiday and its almanac, in the
// calendar's language.
TEST_F(Form1Test, TooltipNamesTheDayItsHolidayAndItsAlmanac) {
  auto HintFor = [&](TDaySerial D) { return Calendar().Control().TipOf(D); };
  CalendarWidget().setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
  EXPECT_EQ(HintFor(Day(2026, 3, 20)),
            "2026年3月20日 春分の日 · 春分 · 旧2月2日 · 先負 · 癸巳 · 不成就日 · 巳の日");
  EXPECT_EQ(HintFor(Day(2021, 3, 19)),
            "2021年3月19日 · 旧2月7日 · 友引 · 丙寅 · 一粒万倍日 · 三隣亡 · 寅の日");
  CalendarWidget().setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
  EXPECT_EQ(HintFor(Day(2021, 3, 20)),
            "20 March 2021, Vernal Equinox Day (春分の日) · Vernal Equinox · lunar month 2, day 8 · "
            "Senbu · Hinoto-U");
  EXPECT_EQ(HintFor(Day(2020, 2, 24)),
            "24 February 2020, Substitute holiday (振替休日) · lunar month 2, day 1 · Tomobiki · Hinoto-Tori");

  // And the control shows it when the mouse rests on the day.
  Form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&FormWidget()));
  const QPoint At = CellOf(Calendar(), Day(2021, 3, 20)).center();
  QHelpEvent E(QEvent::ToolTip, At, CalendarWidget().mapToGlobal(At));
  QApplication::sendEvent(&CalendarWidget(), &E);
  EXPECT_EQ(QToolTip::text(),
            QString::fromUtf8("20 March 2021, Vernal Equinox Day (春分の日) · Vernal Equinox · "
                              "lunar month 2, day 8 · Senbu · Hinoto-U"));
}

// Every month of the years 1 to 9999 pages and paints: the handler sees only
// days the holiday rules accept and nothing throws.
TEST_F(Form1Test, PagesThroughEveryMonthOfTheRange) {
  Calendar().SetDate(koyomi::kFirstDay);
  QImage Canvas(CalendarWidget().size(), QImage::Format_RGB32);
  int Months = 1;
  while (Calendar().Model().CanPageNext()) {
    Calendar().Model().PageNext();
    ++Months;
    // Painting each of them would take minutes under the sanitizers; the
    // first and last centuries and every 97th month in between are enough.
    const int Y = static_cast<int>(Calendar().Model().ShownMonth().year());
    if (Y <= 100 || Y >= 9900 || Months % 97 == 0) CalendarWidget().render(&Canvas);
  }
  EXPECT_EQ(Months, 9999 * 12);
  EXPECT_EQ(Calendar().Model().ShownMonth(), 9999y / December);
}

}  // namespace
