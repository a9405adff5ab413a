// TCalendarView's Qt face driven with QTest and looked at through grab():
// Qt's input reaches the model, and the model's picture reaches the pixels.
// The behaviour itself is tested without Qt in tests/control/; only what Qt
// adds is tested here.
#include "platform/calendar_view.h"

#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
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
  CalendarViewTest() : View(nullptr), W(*qt::Widget(View)) {
    View.SetBounds(0, 0, 209, 236);
    View.SetFont(TFont{"Segoe UI", -20, clWindowText});
    View.SetHeaderInfo({TFont{"Segoe UI", -13, clWindowText},
                        TFont{"Segoe UI", -20, clWindowText}, clBlack});
    View.SetToday([this] { return Today; });
    View.SetDate(44285);
    View.OnDrawDayItem = [this](TObject* Sender, TDrawViewInfoParams& P, TCellItemViewInfo& I) {
      EXPECT_EQ(Sender, &View);
      const auto D = static_cast<TDaySerial>(I.Date);
      Raised.push_back({D, P.ForegroundColor});
      EXPECT_EQ(ToQRect(I.Rect), CellOf(View, D));
      if (auto It = Recolour.find(D); It != Recolour.end()) P.ForegroundColor = It->second;
      P.Handled = HandleAll;
    };
  }

  QImage Paint() {
    Raised.clear();
    return Render(W);
  }

  void Click(QPoint Point) { QTest::mouseClick(&W, Qt::LeftButton, {}, Point); }
  void Click(const TRect& Rect) { Click(ToQRect(Rect).center()); }
  void ClickDay(TDaySerial D) { Click(CellOf(View, D).center()); }
  void Wheel(int Delta) {
    const QPointF At = CellOf(View, Day(2021, 2, 10)).center();
    QWheelEvent E(At, W.mapToGlobal(At), {}, {0, Delta}, Qt::NoButton, {}, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(&W, &E);
  }
  void Key(Qt::Key K) { QTest::keyClick(&W, K); }

  struct Call {
    TDaySerial Date;
    TColor Prepared;
  };
  TCalendarView View;
  QWidget& W;
  TDaySerial Today = Day(2021, 7, 9);
  std::vector<Call> Raised;
  std::map<TDaySerial, TColor> Recolour;
  bool HandleAll = false;
};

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
  EXPECT_EQ(CountColor(Image, CellOf(View, Green), kBlack), 0);
  // Other-month cells keep the handler's colour, on DisabledColor.
  EXPECT_GT(CountColor(Image, CellOf(View, Other), kRed), kInk);
  EXPECT_EQ(QColor(Image.pixel(BackgroundPoint(CellOf(View, Other)))), BtnFace(View));
  // An untouched weekday: clWindowText on white.
  EXPECT_GT(CountColor(Image, CellOf(View, Day(2021, 3, 11)), kBlack), kInk);
  EXPECT_EQ(QColor(Image.pixel(BackgroundPoint(CellOf(View, Day(2021, 3, 11))))), kWhite);
}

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
  EXPECT_GT(CountColor(Image, Cell, W.palette().color(QPalette::HighlightedText)), kInk);

  // The handler's red stays in today's cell as its ring; the number keeps
  // the highlighted text, so that it reads on the today colour.
  Recolour = {{Today, clRed}};
  Image = Paint();
  EXPECT_GT(CountColor(Image, Cell, W.palette().color(QPalette::HighlightedText)), kInk);
  EXPECT_EQ(QColor(Image.pixel(Cell.topLeft())), kRed);
  EXPECT_EQ(QColor(Image.pixel(Cell.bottomRight())), kRed);

  View.Model().SetHighlightToday(false);
  Image = Paint();
  EXPECT_EQ(QColor(Image.pixel(BackgroundPoint(Cell))), kWhite);
}

TEST_F(CalendarViewTest, PagesByButtonAndWheel) {
  Click(View.Model().Layout().NextButton);
  EXPECT_EQ(View.Model().ShownMonth(), 2021y / April);
  Click(View.Model().Layout().PrevButton);
  Click(View.Model().Layout().PrevButton);
  EXPECT_EQ(View.Model().ShownMonth(), 2021y / February);

  Wheel(-120);  // towards the user: later
  EXPECT_EQ(View.Model().ShownMonth(), 2021y / March);
  Wheel(240);
  EXPECT_EQ(View.Model().ShownMonth(), 2021y / January);
  Wheel(60);  // half a notch on a fine wheel pages only with the next half
  EXPECT_EQ(View.Model().ShownMonth(), 2021y / January);
  Wheel(60);
  EXPECT_EQ(View.Model().ShownMonth(), 2020y / December);
  EXPECT_EQ(View.Model().Selected(), Day(2021, 3, 30));  // paging leaves the selection
}

TEST_F(CalendarViewTest, AHeldButtonPagesOnUntilReleased) {
  const QPoint At = ToQRect(View.Model().Layout().NextButton).center();
  QTest::mousePress(&W, Qt::LeftButton, {}, At);
  QTest::qWait(600);  // the first repeat after 300 ms, then every 100 ms
  QTest::mouseRelease(&W, Qt::LeftButton, {}, At);
  const auto Reached = View.Model().ShownMonth();
  EXPECT_GT(Reached, 2021y / May);
  QTest::qWait(250);
  EXPECT_EQ(View.Model().ShownMonth(), Reached);
}

TEST_F(CalendarViewTest, ClickSelectsAndASecondClickClears) {
  int Changed = 0;
  View.Model().OnChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &View);
    ++Changed;
  };
  ClickDay(Day(2021, 3, 12));
  EXPECT_EQ(View.Model().Selected(), Day(2021, 3, 12));
  EXPECT_EQ(View.Date(), Day(2021, 3, 12));
  ClickDay(Day(2021, 3, 12));
  EXPECT_FALSE(View.Model().Selected().has_value());
  EXPECT_EQ(View.Date(), 0);
  EXPECT_EQ(Changed, 2);
  ClickDay(Day(2021, 3, 12));
  EXPECT_EQ(View.Model().Selected(), Day(2021, 3, 12));
}

TEST_F(CalendarViewTest, SelectedCellIsMarked) {
  const QRect Cell = CellOf(View, Day(2021, 3, 30));
  const QImage Image = Paint();
  EXPECT_GT(CountColor(Image, Cell, kTodayBlue), 2 * Cell.height());  // its frame
  ClickDay(Day(2021, 3, 30));
  EXPECT_EQ(CountColor(Paint(), Cell, kTodayBlue), 0);
}

TEST_F(CalendarViewTest, KeyboardMovesTheFocusAndClicks) {
  W.setFocus();
  Key(Qt::Key_Right);
  EXPECT_EQ(View.Model().Focused(), Day(2021, 3, 31));
  Key(Qt::Key_Right);  // into April: April shows
  EXPECT_EQ(View.Model().Focused(), Day(2021, 4, 1));
  EXPECT_EQ(View.Model().ShownMonth(), 2021y / April);
  Key(Qt::Key_Up);
  EXPECT_EQ(View.Model().Focused(), Day(2021, 3, 25));
  EXPECT_EQ(View.Model().ShownMonth(), 2021y / March);
  Key(Qt::Key_Down);
  Key(Qt::Key_Left);
  EXPECT_EQ(View.Model().Focused(), Day(2021, 3, 31));
  Key(Qt::Key_PageDown);  // 31 March to 30 April
  EXPECT_EQ(View.Model().Focused(), Day(2021, 4, 30));
  Key(Qt::Key_PageUp);
  EXPECT_EQ(View.Model().Focused(), Day(2021, 3, 30));
  EXPECT_EQ(View.Model().Selected(), Day(2021, 3, 30));
  Key(Qt::Key_Space);  // as a click: clears
  EXPECT_FALSE(View.Model().Selected().has_value());
  Key(Qt::Key_Return);
  EXPECT_EQ(View.Model().Selected(), Day(2021, 3, 30));
  Key(Qt::Key_Space);
  Key(Qt::Key_Enter);  // the keypad's
  EXPECT_EQ(View.Model().Selected(), Day(2021, 3, 30));
}

TEST_F(CalendarViewTest, IgnoresDatesItCannotShow) {
  for (double Bad : {std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity(), double(kFirstDay) - 1,
                     double(kLastDay) + 1, -1e300}) {
    View.SetDate(Bad);
    EXPECT_EQ(View.Model().Selected(), 44285);
    EXPECT_EQ(View.Model().ShownMonth(), 2021y / March);
  }
  View.SetDate(44285.75);  // the time of day is dropped
  EXPECT_EQ(View.Date(), 44285);
}

// Under a dark desktop scheme clWindowText is light; on the control's white
// it would vanish.
TEST_F(CalendarViewTest, NumbersStayReadableUnderADarkPalette) {
  QPalette Dark = W.palette();
  Dark.setColor(QPalette::WindowText, QColor(255, 220, 0));  // light: unreadable on white
  Dark.setColor(QPalette::Window, QColor(40, 40, 40));
  Dark.setColor(QPalette::Button, QColor(50, 50, 50));
  W.setPalette(Dark);
  const QImage Image = Paint();
  const QRect Weekday = CellOf(View, Day(2021, 3, 11));
  EXPECT_GT(CountColor(Image, Weekday, kBlack), kInk);
  EXPECT_EQ(CountColor(Image, Weekday, QColor(255, 220, 0)), 0);
  EXPECT_GT(CountColor(Image, ToQRect(View.Model().Layout().Caption), kBlack), kInk);
  const QRect Other = CellOf(View, Day(2021, 4, 1));
  EXPECT_GT(ContrastRatio(qt::FromQColor(QColor(Image.pixel(BackgroundPoint(Other)))), clBlack),
            4.5);
}

// Follow the Desktop's Colours: a palette whose views are dark (Base darker
// than Text) turns the calendar dark as it changes, and a light one back.
TEST_F(CalendarViewTest, FollowsThePalettesDarknessAsItChanges) {
  TWindowOptions Options;
  Options.FollowDesktopColours = true;
  View.SetOptions(Options);
  const QPalette Light = W.palette();
  const QRect Weekday = CellOf(View, Day(2021, 3, 11));
  QPalette Dark = Light;
  Dark.setColor(QPalette::Base, QColor(0x2D, 0x2D, 0x2D));
  Dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
  Dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
  W.setPalette(Dark);
  QImage Image = Paint();
  EXPECT_EQ(QColor(Image.pixel(BackgroundPoint(Weekday))), QColor(0x20, 0x20, 0x20));
  EXPECT_GT(CountColor(Image, Weekday, QColor(0xF0, 0xF0, 0xF0)), kInk);
  W.setPalette(Light);
  Image = Paint();
  EXPECT_EQ(QColor(Image.pixel(BackgroundPoint(Weekday))), kWhite);
  EXPECT_GT(CountColor(Image, Weekday, kBlack), kInk);
}

// Guards against a hovered day looking like a day of another month (a grey
// fill of #ECECEC against DisabledColor's #EFEFEF).
TEST_F(CalendarViewTest, HoveredDayKeepsItsBackgroundAndGetsAFrame) {
  const QRect Cell = CellOf(View, Day(2021, 3, 11));
  QMouseEvent Move(QEvent::MouseMove, Cell.center(), W.mapToGlobal(Cell.center()), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&W, &Move);
  ASSERT_EQ(View.Model().HoverCell(), MonthCellOf(View.Model().ShownMonth(), Day(2021, 3, 11)));
  const QImage Image = Paint();
  EXPECT_EQ(QColor(Image.pixel(BackgroundPoint(Cell))), kWhite);
  const QColor Edge = Image.pixel(Cell.left(), Cell.center().y());
  EXPECT_GT(ContrastRatio(qt::FromQColor(Edge), qt::FromQColor(BtnFace(View))), 1.5);
  EXPECT_EQ(QColor(Paint().pixel(CellOf(View, Day(2021, 3, 12)).left(), Cell.center().y())),
            kWhite);
}

// Guards against today's mark staying on yesterday: the control asks its
// clock again while it is open and repaints when the day has moved.
TEST_F(CalendarViewTest, TodaysMarkFollowsTheClock) {
  Today = Day(2021, 3, 17);
  W.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&W));
  auto* Poll = W.findChild<QTimer*>(QStringLiteral("TodayTimer"));
  ASSERT_NE(Poll, nullptr);
  EXPECT_TRUE(Poll->isActive());
  EXPECT_EQ(Poll->interval(), TCalendarControl::kTodayPollMs);
  Poll->start(5);  // the test's pace

  int Paints = 0;
  struct TCounter : QObject {
    int& N;
    explicit TCounter(int& Count) : N(Count) {}
    bool eventFilter(QObject*, QEvent* E) override {
      N += E->type() == QEvent::Paint;
      return false;
    }
  } Counter(Paints);
  W.installEventFilter(&Counter);
  QTest::qWait(100);
  EXPECT_EQ(Paints, 0);  // the same day: no repaint
  ++Today;  // midnight
  QTest::qWait(100);
  EXPECT_GE(Paints, 1);
  W.removeEventFilter(&Counter);
  const QImage Image = Paint();
  EXPECT_EQ(QColor(Image.pixel(BackgroundPoint(CellOf(View, Today)))), kTodayBlue);
  EXPECT_EQ(QColor(Image.pixel(BackgroundPoint(CellOf(View, Today - 1)))), kWhite);
}

// The icon comes and goes with its option, and its tip follows the clock's
// poll to the next day.
TEST_F(CalendarViewTest, TheNotificationIconFollowsItsOptionAndTheClock) {
  Today = Day(2021, 3, 20);
  const TLanguage Language = View.LocaleText().Language();
  EXPECT_EQ(View.NotificationIcon(), nullptr);
  TWindowOptions Options;
  Options.ShowInNotificationArea = true;
  View.SetOptions(Options);
  ASSERT_NE(View.NotificationIcon(), nullptr);
  EXPECT_EQ(View.NotificationIcon()->Tip(), DayTip(Today, Language));
  ++Today;  // midnight
  View.Control().TimerFired(TCalendarFace::TTimer::TodayPoll);
  EXPECT_EQ(View.NotificationIcon()->Tip(), DayTip(Today, Language));
  View.SetOptions({});
  EXPECT_EQ(View.NotificationIcon(), nullptr);
}

TEST_F(CalendarViewTest, HoveringADayAsksForItsHint) {
  W.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&W));
  std::vector<TDaySerial> Asked;
  View.Control().HintOf = [&](TDaySerial D) {
    Asked.push_back(D);
    return std::string(D == Day(2021, 3, 20) ? "Equinox" : "");
  };
  auto Hover = [&](TDaySerial D) {
    const QPoint At = CellOf(View, D).center();
    QHelpEvent E(QEvent::ToolTip, At, W.mapToGlobal(At));
    QApplication::sendEvent(&W, &E);
  };
  Hover(Day(2021, 3, 20));
  EXPECT_EQ(QToolTip::text(), QStringLiteral("Equinox"));
  Hover(Day(2021, 3, 19));  // no hint: the tip goes, after its fade
  for (int I = 0; I < 100 && QToolTip::isVisible(); ++I) QTest::qWait(20);
  EXPECT_FALSE(QToolTip::isVisible());
  EXPECT_EQ(Asked, (std::vector<TDaySerial>{Day(2021, 3, 20), Day(2021, 3, 19)}));
}

// Guards against a tooltip outliving the day it named: paging under a
// resting pointer renews it for the day now there, or hides it.
TEST_F(CalendarViewTest, TheTooltipFollowsTheDayUnderThePointer) {
  W.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&W));
  View.Control().HintOf = [](TDaySerial D) {
    return std::string(D == Day(2021, 3, 20) ? "Equinox" : D == Day(2021, 4, 17) ? "April" : "");
  };
  const QPoint At = CellOf(View, Day(2021, 3, 20)).center();
  QMouseEvent Move(QEvent::MouseMove, At, W.mapToGlobal(At), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&W, &Move);
  QHelpEvent Help(QEvent::ToolTip, At, W.mapToGlobal(At));
  QApplication::sendEvent(&W, &Help);
  ASSERT_EQ(QToolTip::text(), QStringLiteral("Equinox"));
  Key(Qt::Key_PageDown);  // the cell now holds 17 April
  EXPECT_EQ(QToolTip::text(), QStringLiteral("April"));
  Key(Qt::Key_PageDown);  // 15 May: no hint
  for (int I = 0; I < 100 && QToolTip::isVisible(); ++I) QTest::qWait(20);
  EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(CalendarViewTest, CaptionAndDayNamesFollowTheLocale) {
  W.setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
  EXPECT_EQ(View.Model().Caption(), "2021年3月");
  EXPECT_EQ(View.Model().DayNames().front(), "日");
  EXPECT_TRUE(View.LocaleText().IsJapanese());
  View.Model().SetDisplayMode(TCalendarModel::dmYear);
  EXPECT_EQ(View.Model().Caption(), "2021年");
  View.Model().SetDisplayMode(TCalendarModel::dmDecade);
  EXPECT_EQ(View.Model().Caption(), "2020 – 2029");
  W.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  View.Model().SetDisplayMode(TCalendarModel::dmMonth);
  EXPECT_EQ(View.Model().Caption(), "March 2021");
  EXPECT_EQ(View.Model().DayNames().front(), "Sun");
  EXPECT_EQ(View.Model().DayNames().back(), "Sat");
  EXPECT_FALSE(View.LocaleText().IsJapanese());
}

// Guards against years below 1000 written three ways ("January 0001" in the
// month view, "1" in the year view, "1 – 9" in the decade view).
TEST_F(CalendarViewTest, YearsBelow1000AreWrittenWithoutPadding) {
  const struct {
    QLocale::Language Language;
    int Year;
    const char* Month;
    const char* Year_;
  } Rows[] = {
      {QLocale::English, 1, "January 1", "1"},
      {QLocale::English, 999, "January 999", "999"},
      {QLocale::German, 42, "Januar 42", "42"},
      {QLocale::Japanese, 1, "1年1月", "1年"},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Month);
    W.setLocale(QLocale(R.Language));
    View.Model().SetDisplayMode(TCalendarModel::dmMonth);
    View.Model().SetShownMonth(year{R.Year} / January);
    EXPECT_EQ(View.Model().Caption(), R.Month);
    View.Model().SetDisplayMode(TCalendarModel::dmYear);
    EXPECT_EQ(View.Model().Caption(), R.Year_);
  }
  View.Model().SetDisplayMode(TCalendarModel::dmDecade);
  View.Model().SetShownMonth(year{1} / January);
  EXPECT_EQ(View.Model().Caption(), "1 – 9");
}

// The widest year the font draws: four of its widest figure.
int WidestYear(const QFont& Font) {
  const QFontMetrics M(Font);
  int Widest = 0;
  for (int D = 1; D <= 9; ++D)
    if (M.horizontalAdvance(QString::number(D)) > M.horizontalAdvance(QString::number(Widest)))
      Widest = D;
  return Widest * 1111;
}

// Guards against the header cutting off the year ("September 202"): in the
// languages of the program's users every month's caption fits beside the
// buttons at the stored header font, whatever the year.
TEST_F(CalendarViewTest, EveryMonthsCaptionFitsBesideTheButtons) {
  const int Year = WidestYear(qt::ToQFont(View.HeaderInfo().Font));
  const int Space = View.Model().Layout().Caption.Width;
  for (auto Language : {QLocale::English, QLocale::German, QLocale::French, QLocale::Spanish,
                        QLocale::Dutch, QLocale::Italian, QLocale::Portuguese, QLocale::Japanese}) {
    W.setLocale(QLocale(Language));
    for (unsigned M = 1; M <= 12; ++M) {
      View.Model().SetShownMonth(year{Year} / month{M});
      SCOPED_TRACE(View.Model().Caption());
      EXPECT_EQ(View.Model().Layout().CaptionPixels, 20);
      EXPECT_LE(QFontMetrics(qt::ToQFont(View.HeaderInfo().Font))
                    .horizontalAdvance(QString::fromStdString(View.Model().Caption())),
                Space);
    }
  }
}

// Guards against day names wider than their column running together (the
// short names of Arabic, Hebrew and Persian) and month names cut or
// touching in the year view, and against two kinds of digits in one
// control (Arabic-Indic in the caption, ASCII in the cells): in every
// locale Qt offers, each name fits its cell with a pixel to spare on either
// side, and every digit drawn is an ASCII one. (Names in a script no
// installed font has are left out: they are boxes whatever their size.)
TEST_F(CalendarViewTest, NamesFitTheirCellsAndDigitsAreOfOneKindInEveryLocale) {
  const int Column = View.Model().Layout().Cell(0).Width - 2;
  auto Width = [](const TFont& Font, const std::string& Text) {
    return QFontMetrics(qt::ToQFont(Font)).horizontalAdvance(QString::fromStdString(Text));
  };
  auto Drawable = [](const TFont& Font, const std::string& Text) {
    const QFontMetrics Metrics(qt::ToQFont(Font));
    for (const char32_t C : QString::fromStdString(Text).toUcs4())
      if (!Metrics.inFontUcs4(C)) return false;
    return true;
  };
  auto OtherDigits = [](const std::string& Text) {
    for (const QChar C : QString::fromStdString(Text))
      if (C.isDigit() && (C < u'0' || C > u'9')) return true;
    return false;
  };
  QStringList Seen;
  for (const QLocale& L :
       QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
    if (Seen.contains(L.name())) continue;
    Seen.append(L.name());
    SCOPED_TRACE(L.name().toStdString());
    W.setLocale(L);
    View.Model().SetDisplayMode(TCalendarModel::dmMonth);
    View.Model().SetShownMonth(2021y / March);
    for (const std::string& Name : View.Model().DayNames()) {
      if (Drawable(View.Model().DayNamesFont(), Name)) {
        ASSERT_LE(Width(View.Model().DayNamesFont(), Name), Column) << Name;
      }
    }
    ASSERT_FALSE(OtherDigits(View.Model().Caption())) << View.Model().Caption();
    View.Model().SetDisplayMode(TCalendarModel::dmYear);
    ASSERT_FALSE(OtherDigits(View.Model().Caption())) << View.Model().Caption();
    for (int Cell = 0; Cell < 12; ++Cell) {
      const std::string& Name = View.Model().MonthNames()[static_cast<size_t>(Cell)];
      if (Drawable(View.Model().MonthNamesFont(), Name)) {
        ASSERT_LE(Width(View.Model().MonthNamesFont(), Name), View.Model().Layout().Cell(Cell).Width - 2)
            << Name;
      }
    }
  }
  EXPECT_TRUE(Seen.contains(QStringLiteral("ar_EG")) && Seen.contains(QStringLiteral("fa_IR")) &&
              Seen.contains(QStringLiteral("he_IL")));
}

// In any other language a caption too long for its space is drawn smaller,
// never cut.
TEST_F(CalendarViewTest, NoLanguagesCaptionIsCut) {
  const int Year = WidestYear(qt::ToQFont(View.HeaderInfo().Font));
  const int Space = View.Model().Layout().Caption.Width;
  QList<QLocale::Language> Seen;
  for (const QLocale& L :
       QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
    if (Seen.contains(L.language())) continue;
    Seen.append(L.language());
    W.setLocale(L);
    for (unsigned M = 1; M <= 12; ++M) {
      View.Model().SetShownMonth(year{Year} / month{M});
      const QFontMetrics Metrics(qt::ToQFont(View.Model().Layout().CaptionFont));
      ASSERT_LE(Metrics.horizontalAdvance(QString::fromStdString(View.Model().Caption())), Space)
          << View.Model().Caption() << " in " << L.name().toStdString();
    }
  }
  EXPECT_GT(Seen.size(), 100);
}

}  // namespace
}  // namespace koyomi::platform
