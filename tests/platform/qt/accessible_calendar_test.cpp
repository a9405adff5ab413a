// The Qt face's accessible table as a screen reader reads it through
// QAccessible. The names and what is announced when are the core's, tested
// in tests/control/.
#include "control/accessibility.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLocale>
#include <algorithm>
#include <vector>

#include "pixels.h"
#include "platform/calendar_view.h"
#include "platform/qt/widgets.h"

namespace koyomi::platform {
namespace {

using namespace koyomi::testing;
using TKey = TCalendarModel::TKey;
using TPart = TCalendarModel::TPart;

THolidayNames VernalEquinox(TDaySerial D) {
  if (D == Day(2021, 3, 20)) return {"春分の日", "Vernal Equinox Day"};
  return {};
}

// The Qt face: the control's interface as a reader reads it. The events it
// sends reach no update handler under the offscreen platform (it has no
// accessibility to activate); the AT-SPI checks hear them from the real
// program.
class QtAccessibleCalendarTest : public ::testing::Test {
 protected:
  QtAccessibleCalendarTest() : View(nullptr), W(*qt::Widget(View)) {
    View.SetBounds(0, 0, 209, 236);
    View.SetToday([] { return Day(2021, 3, 10); });
    View.OnHolidayNames = VernalEquinox;
    View.SetDate(Day(2021, 3, 30));
    W.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  }

  TCalendarView View;
  QWidget& W;
};

// The control is a table of its cells: its children are the caption, the
// buttons and the shown period's group, which holds the cells.
TEST_F(QtAccessibleCalendarTest, TheControlIsATableOfItsCellsWithCaptionAndButtons) {
  QAccessibleInterface* Table = QAccessible::queryAccessibleInterface(&W);
  ASSERT_NE(Table, nullptr);
  EXPECT_EQ(Table->role(), QAccessible::Table);
  EXPECT_EQ(Table->text(QAccessible::Name), "March 2021");
  ASSERT_EQ(Table->childCount(), 4);
  EXPECT_EQ(Table->child(0)->role(), QAccessible::StaticText);
  EXPECT_EQ(Table->child(1)->text(QAccessible::Name), "Previous month");
  EXPECT_EQ(Table->child(2)->role(), QAccessible::Button);
  QAccessibleInterface* Period = Table->child(3);
  ASSERT_NE(Period, nullptr);
  EXPECT_EQ(Period->text(QAccessible::Name), "March 2021");
  EXPECT_EQ(Period->parent(), Table);
  EXPECT_EQ(Table->indexOfChild(Period), 3);
  ASSERT_EQ(Period->childCount(), 42);

  QAccessibleTableInterface* Grid = Table->tableInterface();
  ASSERT_NE(Grid, nullptr);
  EXPECT_EQ(Grid->rowCount(), 6);
  EXPECT_EQ(Grid->columnCount(), 7);
  QAccessibleInterface* Holiday = Grid->cellAt(2, 6);
  ASSERT_NE(Holiday, nullptr);
  EXPECT_EQ(Holiday->text(QAccessible::Name),
            QString::fromUtf8("Saturday, 20 March 2021, Vernal Equinox Day (春分の日)"));
  EXPECT_EQ(Holiday->role(), QAccessible::Cell);
  EXPECT_EQ(Holiday->parent(), Period);
  EXPECT_EQ(Period->child(20), Holiday);
  EXPECT_EQ(Period->indexOfChild(Holiday), 20);
  EXPECT_EQ(Holiday->tableCellInterface()->rowIndex(), 2);
  EXPECT_EQ(Holiday->tableCellInterface()->table(), Table);
  const QRect Cell = CellOf(View, Day(2021, 3, 20));
  EXPECT_EQ(Holiday->rect(), QRect(W.mapToGlobal(Cell.topLeft()), Cell.size()));
  const QPoint Centre = Holiday->rect().center();
  EXPECT_EQ(Table->childAt(Centre.x(), Centre.y()), Period);
  EXPECT_EQ(Period->childAt(Centre.x(), Centre.y()), Holiday);
  EXPECT_TRUE(Period->rect().contains(Holiday->rect()));

  QAccessibleInterface* Today = Grid->cellAt(1, 3);
  EXPECT_EQ(Today->text(QAccessible::Description),
            "Today, lunar month 1, day 27, Senbu, Hinoto-Mi, Fujoju, Mi");
  const QList<QAccessibleInterface*> Selected = Grid->selectedCells();
  ASSERT_EQ(Selected.size(), 1);
  EXPECT_EQ(Selected.front()->text(QAccessible::Name), "Tuesday, 30 March 2021");
  EXPECT_EQ(Selected.front()->text(QAccessible::Description),
            "Selected, lunar month 2, day 18, Sensho, Hinoto-Ushi, Fujoju");
  EXPECT_TRUE(Selected.front()->state().selected);
  EXPECT_TRUE(Selected.front()->state().selectable);
  // Without the keyboard focus no cell is focused.
  EXPECT_FALSE(Selected.front()->state().focused);
}

// At each zoom a cell lies where it is drawn: its rectangle scaled with
// the picture, and a point within it finds it.
TEST_F(QtAccessibleCalendarTest, ACellLiesWhereItIsDrawnAtEachZoom) {
  QAccessibleInterface* Table = QAccessible::queryAccessibleInterface(&W);
  for (const int Zoom : {125, 150, 200}) {
    TWindowOptions Options;
    Options.Zoom = Zoom;
    View.SetOptions(Options);
    const TScale Scale(Zoom / 100.0);
    const TRect Drawn = Scale.Rect(View.Model().Layout().Cell(20));  // 20 March
    QAccessibleInterface* Holiday = Table->tableInterface()->cellAt(2, 6);
    EXPECT_EQ(Holiday->rect(), QRect(W.mapToGlobal(QPoint(Drawn.Left, Drawn.Top)),
                                     QSize(Drawn.Width, Drawn.Height)))
        << Zoom;
    for (const QPoint At : {Holiday->rect().topLeft(), Holiday->rect().bottomRight()})
      EXPECT_EQ(Table->child(3)->childAt(At.x(), At.y()), Holiday) << Zoom;
  }
}

TEST_F(QtAccessibleCalendarTest, SpeaksJapaneseWhenTheCaptionDoes) {
  QAccessibleInterface* Table = QAccessible::queryAccessibleInterface(&W);
  EXPECT_EQ(Table->child(1)->text(QAccessible::Name), "Previous month");
  W.setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
  EXPECT_EQ(Table->child(0)->text(QAccessible::Name), QString::fromUtf8("2021年3月"));
  EXPECT_EQ(Table->child(1)->text(QAccessible::Name), QString::fromUtf8("前の月"));
  EXPECT_EQ(Table->tableInterface()->cellAt(2, 6)->text(QAccessible::Name),
            QString::fromUtf8("2021年3月20日 土曜日 春分の日"));
}

// Beside each row its week number, a row header of the period's group that
// each cell of the row names as its own, read as "Week 9".
TEST_F(QtAccessibleCalendarTest, WeekNumbersAreTheRowsHeaders) {
  View.SetOptions({false, true, true, false});
  QAccessibleInterface* Table = QAccessible::queryAccessibleInterface(&W);
  QAccessibleInterface* Period = Table->child(3);
  ASSERT_EQ(Period->childCount(), 42 + 6);
  QAccessibleInterface* First = Table->tableInterface()->cellAt(0, 0);
  EXPECT_EQ(First->text(QAccessible::Name), "Monday, 1 March 2021");
  const QList<QAccessibleInterface*> Headers = First->tableCellInterface()->rowHeaderCells();
  ASSERT_EQ(Headers.size(), 1);
  EXPECT_EQ(Headers.front()->text(QAccessible::Name), "Week 9");
  EXPECT_EQ(Headers.front()->role(), QAccessible::RowHeader);
  EXPECT_EQ(Headers.front()->parent(), Period);
  EXPECT_EQ(Period->child(42 + 5)->text(QAccessible::Name), "Week 14");
  const QPoint Centre = Headers.front()->rect().center();
  EXPECT_EQ(Table->childAt(Centre.x(), Centre.y()), Period);
  EXPECT_EQ(Period->childAt(Centre.x(), Centre.y()), Headers.front());
  W.setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
  EXPECT_EQ(Headers.front()->text(QAccessible::Name), QString::fromUtf8("第9週"));
}

// Guards against two languages in one reader's ear: in a language the core
// has no words for, the cells and buttons are named in the locale's words
// (its day and month names, its order, ASCII digits as drawn), the holiday
// keeping its English and Japanese names.
TEST_F(QtAccessibleCalendarTest, SpeaksTheLocalesWordsInAnyOtherLanguage) {
  QAccessibleInterface* Table = QAccessible::queryAccessibleInterface(&W);
  W.setLocale(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(Table->child(0)->text(QAccessible::Name), QString::fromUtf8("März 2021"));
  EXPECT_EQ(Table->child(1)->text(QAccessible::Name), QString::fromUtf8("↑ Februar 2021"));
  EXPECT_EQ(Table->child(2)->text(QAccessible::Name), QString::fromUtf8("↓ April 2021"));
  EXPECT_EQ(Table->tableInterface()->cellAt(2, 6)->text(QAccessible::Name),
            QString::fromUtf8("Samstag, 20. März 2021, Vernal Equinox Day (春分の日)"));

  const QLocale Locales[] = {{QLocale::French, QLocale::France},
                             {QLocale::Arabic, QLocale::Egypt},
                             {QLocale::Russian, QLocale::Russia},
                             {QLocale::Persian, QLocale::Iran},
                             {QLocale::Korean, QLocale::SouthKorea},
                             {QLocale::Hebrew, QLocale::Israel}};
  for (const QLocale& L : Locales) {
    SCOPED_TRACE(L.name().toStdString());
    W.setLocale(L);
    const QString Holiday = Table->tableInterface()->cellAt(2, 6)->text(QAccessible::Name);
    EXPECT_TRUE(Holiday.contains(L.dayName(6, QLocale::LongFormat))) << Holiday.toStdString();
    EXPECT_TRUE(Holiday.contains(L.monthName(3, QLocale::LongFormat))) << Holiday.toStdString();
    EXPECT_TRUE(Holiday.contains(u"20") && Holiday.contains(u"2021")) << Holiday.toStdString();
    EXPECT_TRUE(Holiday.endsWith(QString::fromUtf8("Vernal Equinox Day (春分の日)")));
    EXPECT_FALSE(Holiday.contains(u"Saturday") || Holiday.contains(u"March"));
    EXPECT_TRUE(Table->child(1)->text(QAccessible::Name).contains(L.monthName(2)));
    EXPECT_FALSE(Table->child(1)->text(QAccessible::Name).contains(u"Previous"));
  }
}

// A reader's press does what a click does, through the model's Activate.
TEST_F(QtAccessibleCalendarTest, ActionsPressButtonsCaptionAndCells) {
  QAccessibleInterface* Table = QAccessible::queryAccessibleInterface(&W);
  const auto Press = [](QAccessibleInterface* Part) {
    ASSERT_NE(Part, nullptr);
    QAccessibleActionInterface* Actions = Part->actionInterface();
    ASSERT_NE(Actions, nullptr);
    ASSERT_TRUE(Actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    Actions->doAction(QAccessibleActionInterface::pressAction());
  };
  Press(Table->child(2));
  EXPECT_EQ(View.Model().ShownMonth(), std::chrono::year{2021} / 4);
  Press(Table->tableInterface()->cellAt(1, 6));  // Saturday 10 April: the grid starts on 28 March
  EXPECT_EQ(View.Model().Selected(), Day(2021, 4, 10));
  Press(Table->child(0));
  EXPECT_EQ(View.Model().DisplayMode(), TCalendarModel::dmYear);
  EXPECT_EQ(Table->child(0)->text(QAccessible::Name), "2021");
  ASSERT_EQ(Table->childCount(), 4);
  EXPECT_EQ(Table->child(3)->childCount(), 12);
  EXPECT_FALSE(Table->child(3)->child(0)->state().selectable);  // a month is no selection
}

}  // namespace
}  // namespace koyomi::platform
