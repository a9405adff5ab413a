// TCalendarView driven with QTest and looked at through grab().
#include "platform/calendar_view.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>
#include <limits>
#include <map>

#include "pixels.h"

namespace koyomi::platform {
namespace {

using namespace std::chrono;
using namespace koyomi::testing;

// A control as the form sets it up, with a recording handler and a fixed
// today (Friday 9 July 2021, outside the March grid unless a test moves it).
class CalendarViewTest : public ::testing::Test {
 protected:
  CalendarViewTest() {
    View.resize(209, 236);
    View.setFont(TFont{QStringLiteral("Segoe UI"), -20, clWindowText});
    View.setHeaderInfo({TFont{QStringLiteral("Segoe UI"), -13, clWindowText},
                        TFont{QStringLiteral("Segoe UI"), -20, clWindowText}, clBlack});
    // The closure reads Today each time the control asks, so a test moves today by assigning the
    // member before painting, without calling setToday again.
    View.setToday([this] { return Today; });
    // 44285 is the serial of 30 March 2021. It selects and focuses that day and shows March 2021,
    // the state the tests start from.
    View.setDate(44285);
    QObject::connect(&View, &TCalendarView::OnDrawDayItem,
                     [this](QObject* Sender, TDrawViewInfoParams& P, TCellItemViewInfo& I) {
                       EXPECT_EQ(Sender, &View);
                       // Recorded before Recolour is applied, so Raised keeps the colour the
                       // control prepared, not the one the handler leaves.
                       Raised.push_back({static_cast<TDaySerial>(I.Date), P.ForegroundColor});
                       EXPECT_EQ(I.Rect, CellOf(View, static_cast<TDaySerial>(I.Date)));
                       if (auto It = Recolour.find(static_cast<TDaySerial>(I.Date)); It != Recolour.end())
                         P.ForegroundColor = It->second;
                       P.Handled = HandleAll;
                     });
  }

  // Raised is emptied first, so afterwards it holds the events of this one rendering, in the order
  // they came.
  QImage Paint() {
    Raised.clear();
    return Render(View);
  }

  void Click(QPoint Point) { QTest::mouseClick(&View, Qt::LeftButton, {}, Point); }
  // Buttons are looked up by object name, so renaming one in the control breaks these tests.
  // Without a point QTest clicks the middle of the button.
  void Click(const char* ButtonName) {
    QTest::mouseClick(View.findChild<QAbstractButton*>(ButtonName), Qt::LeftButton);
  }
  // The cell is looked up in the grid shown at the moment of the call, so D must have a place in
  // that grid. It may still be a day outside the supported range, as kFirstDay - 1 is.
  void ClickDay(TDaySerial D) { Click(CellOf(View, D).center()); }
  QAbstractButton* Button(const char* Name) { return View.findChild<QAbstractButton*>(Name); }

  struct Call {
    TDaySerial Date;
    TColor Prepared;
  };
  TCalendarView View;
  TDaySerial Today = Day(2021, 7, 9);
  std::vector<Call> Raised;
  // Days without an entry keep the prepared colour.
  std::map<TDaySerial, TColor> Recolour;
  bool HandleAll = false;
};

// The grid of March 2021 runs from Sunday 28 February, index 0, to 10 April, index 41. Today, 17
// March, is index 17 and must be the one cell prepared in clHighlightText; days of the
// neighbouring months get clWindowText like the rest.
TEST_F(CalendarViewTest, RaisesTheEventForEach42CellsWithThePreparedColour) {
  Today = Day(2021, 3, 17);
  Paint();
  ASSERT_EQ(Raised.size(), 42u);
  for (size_t I = 0; I < Raised.size(); ++I) {
    EXPECT_EQ(Raised[I].Date, Day(2021, 2, 28) + static_cast<int>(I));
    EXPECT_EQ(Raised[I].Prepared, Raised[I].Date == Today ? clHighlightText : clWindowText);
  }
}

TEST_F(CalendarViewTest, DrawsTheNumberInTheColourTheHandlerLeaves) {
  const TDaySerial Green = Day(2021, 3, 10), Other = Day(2021, 4, 3);
  Recolour = {{Green, RGBToColor(0, 128, 0)}, {Other, clRed}};
  const QImage Image = Paint();
  EXPECT_GT(CountColor(Image, CellOf(View, Green), QColor(0, 128, 0)), kInk);
  // No black pixel may remain, which shows that the number is drawn once, after the handler has
  // run, and not first in the prepared colour.
  EXPECT_EQ(CountColor(Image, CellOf(View, Green), kBlack), 0);
  // Other-month cells keep the handler's colour, on DisabledColor.
  EXPECT_GT(CountColor(Image, CellOf(View, Other), kRed), kInk);
  EXPECT_EQ(QColor(Image.pixel(BackgroundPoint(CellOf(View, Other)))),
            ResolveColor(clBtnFace, View.palette()));
  // An untouched weekday: clWindowText on white.
  EXPECT_GT(CountColor(Image, CellOf(View, Day(2021, 3, 11)), kBlack), kInk);
  EXPECT_EQ(QColor(Image.pixel(BackgroundPoint(CellOf(View, Day(2021, 3, 11))))), kWhite);
}

// Handled suppresses the control's own number but not the event, which is still raised for all 42
// cells.
TEST_F(CalendarViewTest, HandledLeavesTheCellToTheHandler) {
  HandleAll = true;
  const QImage Image = Paint();
  EXPECT_EQ(Raised.size(), 42u);
  EXPECT_EQ(CountColor(Image, CellOf(View, Day(2021, 3, 11)), kBlack), 0);
}

TEST_F(CalendarViewTest, TodayIsOnTodayColorInHighlightText) {
  Today = Day(2021, 3, 17);
  const QRect Cell = CellOf(View, Today);
  QImage Image = Paint();
  EXPECT_EQ(QColor(Image.pixel(BackgroundPoint(Cell))), kTodayBlue);
  EXPECT_GT(CountColor(Image, Cell, ResolveColor(clHighlightText, View.palette())), kInk);

  Recolour = {{Today, clRed}};  // the handler's colour wins on today too
  Image = Paint();
  EXPECT_GT(CountColor(Image, Cell, kRed), kInk);

  // Recolour still makes the number red here, so this step checks the background alone: without
  // the highlight, today's cell is white like any other day of the month.
  View.setHighlightToday(false);
  Image = Paint();
  EXPECT_EQ(QColor(Image.pixel(BackgroundPoint(Cell))), kWhite);
}

TEST_F(CalendarViewTest, PagesByButtonAndWheel) {
  Click("NextButton");
  EXPECT_EQ(View.ShownMonth(), 2021y / April);
  Click("PrevButton");
  Click("PrevButton");
  EXPECT_EQ(View.ShownMonth(), 2021y / February);

  const QPointF At = CellOf(View, Day(2021, 2, 10)).center();
  auto Wheel = [&](int Delta) {
    // Qt reports one notch of an ordinary wheel as an angle delta of 120, so -120 is one month
    // forward and 240 is two months back, March to January.
    QWheelEvent E(At, View.mapToGlobal(At), {}, {0, Delta}, Qt::NoButton, {},
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(&View, &E);
  };
  Wheel(-120);  // towards the user: later
  EXPECT_EQ(View.ShownMonth(), 2021y / March);
  Wheel(240);
  EXPECT_EQ(View.ShownMonth(), 2021y / January);
  Wheel(60);  // half a notch on a fine wheel pages only with the next half
  EXPECT_EQ(View.ShownMonth(), 2021y / January);
  // The control has to keep the 60 left over from the previous event: 60 + 60 makes a full notch
  // and pages from January 2021 to December 2020.
  Wheel(60);
  EXPECT_EQ(View.ShownMonth(), 2020y / December);
  EXPECT_EQ(View.Selected(), Day(2021, 3, 30));  // paging leaves the selection
}

TEST_F(CalendarViewTest, ZoomsOutToYearAndDecadeAndBackIn) {
  // Taken once and reused below, which relies on the caption lying under the same point in all
  // three views.
  const QPoint Caption = View.Layout().Caption.center();
  Click(Caption);
  EXPECT_EQ(View.DisplayMode(), TCalendarView::dmYear);
  Paint();
  // Paint has just cleared Raised, so an empty list means that the year view raised no day events
  // at all.
  EXPECT_TRUE(Raised.empty());
  Click(Caption);
  EXPECT_EQ(View.DisplayMode(), TCalendarView::dmDecade);
  Paint();
  EXPECT_TRUE(Raised.empty());
  Click(Caption);  // no view beyond the decade
  EXPECT_EQ(View.DisplayMode(), TCalendarView::dmDecade);

  // The decade on show starts at 2020, so the cell of 2024 is found relative to that year. Zooming
  // in changes the shown year at once, and the month picked next is taken within it.
  Click(View.Layout().Cell(DecadeCellOf(2020, 2024)).center());
  EXPECT_EQ(View.DisplayMode(), TCalendarView::dmYear);
  EXPECT_EQ(View.ShownMonth().year(), 2024y);
  Click(View.Layout().Cell(YearCellOf(November)).center());
  EXPECT_EQ(View.DisplayMode(), TCalendarView::dmMonth);
  EXPECT_EQ(View.ShownMonth(), 2024y / November);
  Paint();
  // 1 November 2024 is a Friday, so its first row starts on Sunday 27 October.
  EXPECT_EQ(Raised.front().Date, Day(2024, 10, 27));
}

// A page is one year in the year view and ten years in the decade view: 2021 to 2022, then 2022 to
// 2012.
TEST_F(CalendarViewTest, PagingInYearAndDecadeViews) {
  View.setDisplayMode(TCalendarView::dmYear);
  View.PageNext();
  EXPECT_EQ(View.ShownMonth().year(), 2022y);
  View.setDisplayMode(TCalendarView::dmDecade);
  View.PagePrevious();
  EXPECT_EQ(View.ShownMonth().year(), 2012y);
}

TEST_F(CalendarViewTest, ClickSelectsAndASecondClickClears) {
  // Created after the fixture has set its date, so the spy counts just the clicks: one change for
  // selecting and one for clearing, which leaves Date() at 0.
  QSignalSpy Changed(&View, &TCalendarView::OnChange);
  ClickDay(Day(2021, 3, 12));
  EXPECT_EQ(View.Selected(), Day(2021, 3, 12));
  EXPECT_EQ(View.Date(), Day(2021, 3, 12));
  ClickDay(Day(2021, 3, 12));
  EXPECT_FALSE(View.Selected().has_value());
  EXPECT_EQ(View.Date(), 0);
  EXPECT_EQ(Changed.count(), 2);
  ClickDay(Day(2021, 3, 12));
  EXPECT_EQ(View.Selected(), Day(2021, 3, 12));
}

TEST_F(CalendarViewTest, ClickOnAnotherMonthsDaySelectsItAndShowsItsMonth) {
  ClickDay(Day(2021, 4, 2));
  EXPECT_EQ(View.Selected(), Day(2021, 4, 2));
  EXPECT_EQ(View.ShownMonth(), 2021y / April);
  ClickDay(Day(2021, 3, 31));  // March's last day in April's first row
  EXPECT_EQ(View.Selected(), Day(2021, 3, 31));
  EXPECT_EQ(View.ShownMonth(), 2021y / March);
}

TEST_F(CalendarViewTest, SelectedCellIsMarked) {
  const QRect Cell = CellOf(View, Day(2021, 3, 30));
  const QImage Image = Paint();
  // Today is in July, so this blue can come only from the selection. More than twice the cell's
  // height means that a one-pixel frame must have horizontal sides as well as vertical ones.
  EXPECT_GT(CountColor(Image, Cell, kTodayBlue), 2 * Cell.height());  // its frame
  ClickDay(Day(2021, 3, 30));
  EXPECT_EQ(CountColor(Paint(), Cell, kTodayBlue), 0);
}

// Moving the focus pages the view when it enters another month but leaves the selection alone.
// That is why 30 March is still selected when the focus returns to it, and why Space then clears
// it.
TEST_F(CalendarViewTest, KeyboardMovesTheFocusAndClicks) {
  View.setFocus();
  QTest::keyClick(&View, Qt::Key_Right);
  EXPECT_EQ(View.Focused(), Day(2021, 3, 31));
  QTest::keyClick(&View, Qt::Key_Right);  // into April: April shows
  EXPECT_EQ(View.Focused(), Day(2021, 4, 1));
  EXPECT_EQ(View.ShownMonth(), 2021y / April);
  QTest::keyClick(&View, Qt::Key_Up);
  EXPECT_EQ(View.Focused(), Day(2021, 3, 25));
  EXPECT_EQ(View.ShownMonth(), 2021y / March);
  QTest::keyClick(&View, Qt::Key_Down);
  QTest::keyClick(&View, Qt::Key_Left);
  EXPECT_EQ(View.Focused(), Day(2021, 3, 31));
  QTest::keyClick(&View, Qt::Key_PageDown);  // 31 March to 30 April
  EXPECT_EQ(View.Focused(), Day(2021, 4, 30));
  // The 31 that was cut to 30 on the way to April is not remembered, so paging back lands on 30
  // March.
  QTest::keyClick(&View, Qt::Key_PageUp);
  EXPECT_EQ(View.Focused(), Day(2021, 3, 30));
  EXPECT_EQ(View.Selected(), Day(2021, 3, 30));
  QTest::keyClick(&View, Qt::Key_Space);  // as a click: clears
  EXPECT_FALSE(View.Selected().has_value());
  QTest::keyClick(&View, Qt::Key_Return);
  EXPECT_EQ(View.Selected(), Day(2021, 3, 30));
}

TEST_F(CalendarViewTest, KeyboardInYearAndDecadeViews) {
  View.setFocus();
  View.setDisplayMode(TCalendarView::dmYear);
  // March plus four months is July, which Enter then opens.
  QTest::keyClick(&View, Qt::Key_Down);  // a row is four months
  QTest::keyClick(&View, Qt::Key_Enter);
  EXPECT_EQ(View.DisplayMode(), TCalendarView::dmMonth);
  EXPECT_EQ(View.ShownMonth(), 2021y / July);
  View.setDisplayMode(TCalendarView::dmDecade);
  // The focus starts on 2021, the shown year, so one step left is 2020.
  QTest::keyClick(&View, Qt::Key_Left);
  QTest::keyClick(&View, Qt::Key_Space);
  EXPECT_EQ(View.DisplayMode(), TCalendarView::dmYear);
  EXPECT_EQ(View.ShownMonth().year(), 2020y);
}

TEST_F(CalendarViewTest, StopsAtJanuaryOfYear1) {
  View.setDate(Day(1, 1, 3));
  EXPECT_FALSE(Button("PrevButton")->isEnabled());
  View.PagePrevious();
  EXPECT_EQ(View.ShownMonth(), 1y / January);

  // The cell before 1 January of year 1: no number, no event.
  const QImage Image = Paint();
  // 1 January of year 1 is a Monday, so the Sunday cell before it is blank and 41 of the 42 cells
  // raise the event.
  ASSERT_EQ(Raised.size(), 41u);
  EXPECT_EQ(Raised.front().Date, kFirstDay);
  EXPECT_EQ(CountColor(Image, View.Layout().Cell(0), kBlack), 0);
  ClickDay(kFirstDay - 1);
  EXPECT_EQ(View.Selected(), Day(1, 1, 3));

  View.setFocus();
  // Two steps reach 1 January from the 3rd; the other three and the Page Up must leave the focus
  // there.
  for (int I = 0; I < 5; ++I) QTest::keyClick(&View, Qt::Key_Left);
  QTest::keyClick(&View, Qt::Key_PageUp);
  EXPECT_EQ(View.Focused(), kFirstDay);

  View.setDisplayMode(TCalendarView::dmDecade);
  EXPECT_FALSE(Button("PrevButton")->isEnabled());
  Click(View.Layout().Cell(0).center());  // year 0 is no year to zoom into
  EXPECT_EQ(View.DisplayMode(), TCalendarView::dmDecade);
}

TEST_F(CalendarViewTest, StopsAtDecemberOf9999) {
  View.setDate(Day(9999, 12, 30));
  EXPECT_FALSE(Button("NextButton")->isEnabled());
  View.PageNext();
  EXPECT_EQ(View.ShownMonth(), 9999y / December);
  const QImage Image = Paint();
  ASSERT_EQ(Raised.size(), 34u);  // 28 November to 31 December
  EXPECT_EQ(Raised.back().Date, kLastDay);
  EXPECT_EQ(CountColor(Image, View.Layout().Cell(41), kBlack), 0);

  View.setFocus();
  // A week after 30 December would pass the end of the range, so the focus stops at the 31st and
  // Page Down cannot move it further.
  QTest::keyClick(&View, Qt::Key_Down);
  QTest::keyClick(&View, Qt::Key_PageDown);
  EXPECT_EQ(View.Focused(), kLastDay);
  ClickDay(kLastDay + 3);
  EXPECT_EQ(View.Selected(), Day(9999, 12, 30));

  View.setDisplayMode(TCalendarView::dmYear);
  EXPECT_FALSE(Button("NextButton")->isEnabled());
  View.setDisplayMode(TCalendarView::dmDecade);
  EXPECT_FALSE(Button("NextButton")->isEnabled());
  Click(View.Layout().Cell(11).center());  // 10000
  EXPECT_EQ(View.DisplayMode(), TCalendarView::dmDecade);
}

TEST_F(CalendarViewTest, IgnoresDatesItCannotShow) {
  // Converting NaN, infinity or -1e300 to an integer is undefined in C++, so the control must test
  // the range before it casts. The two finite neighbours of the range check that its limits are
  // exact.
  for (double Bad : {std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity(), double(kFirstDay) - 1,
                     double(kLastDay) + 1, -1e300}) {
    View.setDate(Bad);
    EXPECT_EQ(View.Selected(), 44285);
    EXPECT_EQ(View.ShownMonth(), 2021y / March);
  }
  View.setDate(44285.75);  // the time of day is dropped
  EXPECT_EQ(View.Date(), 44285);
}

// Under a dark desktop scheme clWindowText is light; on the control's white
// it would vanish.
TEST_F(CalendarViewTest, NumbersStayReadableUnderADarkPalette) {
  QPalette Dark = View.palette();
  Dark.setColor(QPalette::WindowText, QColor(240, 240, 240));
  Dark.setColor(QPalette::Window, QColor(40, 40, 40));
  Dark.setColor(QPalette::Button, QColor(50, 50, 50));
  View.setPalette(Dark);
  const QImage Image = Paint();
  const QRect Weekday = CellOf(View, Day(2021, 3, 11));
  EXPECT_GT(CountColor(Image, Weekday, kBlack), kInk);
  EXPECT_EQ(CountColor(Image, Weekday, QColor(240, 240, 240)), 0);
  EXPECT_GT(CountColor(Image, View.Layout().Caption, kBlack), kInk);
  // Cells of other months take clBtnFace, and the Button colour set above is too dark for black
  // numbers. The test asks for enough contrast instead of one exact grey.
  const QRect Other = CellOf(View, Day(2021, 4, 1));
  EXPECT_GT(ContrastRatio(QColor(Image.pixel(BackgroundPoint(Other))), kBlack), 4.5);
}

TEST_F(CalendarViewTest, HoveringADayAsksForItsHint) {
  View.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&View));
  std::vector<TDaySerial> Asked;
  QObject::connect(&View, &TCalendarView::OnDayHint, [&](QObject*, TDate D, QString& Hint) {
    Asked.push_back(static_cast<TDaySerial>(D));
    if (D == Day(2021, 3, 20)) Hint = QStringLiteral("Equinox");
  });
  auto Hover = [&](TDaySerial D) {
    const QPoint At = CellOf(View, D).center();
    // Sent directly, so the test need not wait for Qt's own tooltip delay.
    QHelpEvent E(QEvent::ToolTip, At, View.mapToGlobal(At));
    QApplication::sendEvent(&View, &E);
  };
  Hover(Day(2021, 3, 20));
  EXPECT_EQ(QToolTip::text(), QStringLiteral("Equinox"));
  Hover(Day(2021, 3, 19));  // no hint: the tip goes, after its fade
  // Hiding is not immediate, so this polls for up to 100 x 20 ms, two seconds, and stops as soon
  // as the tip has gone.
  for (int I = 0; I < 100 && QToolTip::isVisible(); ++I) QTest::qWait(20);
  EXPECT_FALSE(QToolTip::isVisible());
  EXPECT_EQ(Asked, (std::vector<TDaySerial>{Day(2021, 3, 20), Day(2021, 3, 19)}));
}

// The captions are read again after each change of locale or view, so they must follow both
// without a repaint. The week starts on Sunday in both locales.
TEST_F(CalendarViewTest, CaptionAndDayNamesFollowTheLocale) {
  View.setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
  EXPECT_EQ(View.Caption(), QStringLiteral("2021年3月"));
  EXPECT_EQ(View.DayNames().front(), QStringLiteral("日"));
  View.setDisplayMode(TCalendarView::dmYear);
  EXPECT_EQ(View.Caption(), QStringLiteral("2021年"));
  View.setDisplayMode(TCalendarView::dmDecade);
  EXPECT_EQ(View.Caption(), QStringLiteral("2020 – 2029"));
  View.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  View.setDisplayMode(TCalendarView::dmMonth);
  EXPECT_EQ(View.Caption(), QStringLiteral("March 2021"));
  EXPECT_EQ(View.DayNames().front(), QStringLiteral("Sun"));
  EXPECT_EQ(View.DayNames().back(), QStringLiteral("Sat"));
}

}  // namespace
}  // namespace koyomi::platform
