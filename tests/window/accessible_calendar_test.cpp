// What screen readers hear of the calendar control: the changes a face
// announces, worked out between two descriptions, and the Qt face's table
// read through QAccessible.
// The names themselves are tested in tests/control/accessibility_test.cpp.
#include "platform/accessible_calendar.h"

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

// Slot of the month-view cell showing Day(2021, M, D) in March 2021's grid,
// which starts on Sunday 28 February.
int MarchSlot(TDaySerial D) { return 3 + (D - Day(2021, 2, 28)); }

// The model alone, described before and after each step.
class CompareViewsTest : public ::testing::Test {
 protected:
  CompareViewsTest() {
    Model.setDate(Day(2021, 3, 30));
    Model.setHasFocus(true);
  }
  TAccessibleView Describe(bool HasFocus = true) const {
    TAccessibleView V = DescribeCalendar(Model, Day(2021, 3, 10), TLanguage::English, VernalEquinox);
    ReportFocusOnlyWith(V, HasFocus);
    return V;
  }
  // The changes Step makes to the description.
  template <class TStep>
  TAccessibleChanges After(TStep Step) {
    const TAccessibleView Before = Describe();
    Step();
    return CompareViews(Before, Describe());
  }

  TCalendarText Text;
  TCalendarModel Model{Text};
};

TEST_F(CompareViewsTest, SlotsAreStableAndCoverEveryElement) {
  const TAccessibleView V = Describe();
  ASSERT_EQ(V.Elements.size(), static_cast<std::size_t>(kAccessibleSlots));
  for (const TAccessibleElement& E : V.Elements) EXPECT_EQ(ElementInSlot(V, SlotOf(E)), &E);
  EXPECT_EQ(ElementInSlot(V, 0)->Part, TPart::Caption);
  EXPECT_EQ(ElementInSlot(V, MarchSlot(Day(2021, 3, 20)))->Name,
            "Saturday, 20 March 2021, Vernal Equinox Day (春分の日)");
  Model.setDisplayMode(TCalendarModel::dmYear);
  EXPECT_EQ(ElementInSlot(Describe(), 3 + 12), nullptr);  // the year view has 12 cells
}

TEST_F(CompareViewsTest, AMarkerMoveRestatesTwoCellsAndMovesTheFocus) {
  const TAccessibleChanges C = After([&] { Model.KeyDown(TKey::Right); });
  EXPECT_FALSE(C.Reshaped);
  EXPECT_TRUE(C.Renamed.empty());
  EXPECT_FALSE(C.SelectionChanged);
  EXPECT_EQ(C.FocusMovedTo, MarchSlot(Day(2021, 3, 31)));
  std::vector<int> Slots;
  for (const auto& R : C.Restated) {
    EXPECT_TRUE(R.Changed.Focused);
    Slots.push_back(R.Slot);
  }
  EXPECT_EQ(Slots, (std::vector{MarchSlot(Day(2021, 3, 30)), MarchSlot(Day(2021, 3, 31))}));
}

TEST_F(CompareViewsTest, PagingRenamesAndMovesFocusEvenInTheSameCell) {
  // April 2021 starts on Thursday: 30 April lies in slot 3 + 33, 30 March in
  // slot 3 + 30; the caption is renamed and the selection leaves the grid.
  const TAccessibleChanges C = After([&] { Model.PageNext(); });
  EXPECT_FALSE(C.Reshaped);
  ASSERT_FALSE(C.Renamed.empty());
  EXPECT_EQ(C.Renamed.front(), 0);
  EXPECT_TRUE(C.SelectionChanged);
  EXPECT_EQ(C.FocusMovedTo, 3 + 33);
  // 3 March and 3 February 2021 both lie in cell 3: the marker's cell keeps
  // its Focused state, yet the reader must hear the new day.
  Model.setDate(Day(2021, 3, 3));
  const TAccessibleChanges Same = After([&] { Model.KeyDown(TKey::PageUp); });
  EXPECT_EQ(Same.FocusMovedTo, 3 + 3);
  EXPECT_TRUE(std::none_of(Same.Restated.begin(), Same.Restated.end(),
                           [](const auto& R) { return R.Changed.Focused; }));
}

TEST_F(CompareViewsTest, ZoomReshapesAndNothingIsAnnouncedOfAnUnchangedView) {
  EXPECT_TRUE(After([&] { Model.ZoomOut(); }).Reshaped);
  EXPECT_TRUE(After([] {}).Empty());
}

TEST_F(CompareViewsTest, TheFocusIsReportedOnlyWithTheKeyboardFocus) {
  const TAccessibleView Without = Describe(false);
  EXPECT_EQ(Without.FocusedElement, -1);
  EXPECT_TRUE(std::none_of(Without.Elements.begin(), Without.Elements.end(),
                           [](const TAccessibleElement& E) { return E.States.Focused; }));
  // Gaining the focus announces the marker's cell.
  EXPECT_EQ(CompareViews(Without, Describe(true)).FocusMovedTo, MarchSlot(Day(2021, 3, 30)));
}

// The Qt face: the control's interface as a reader reads it. The events it
// sends reach no update handler under the offscreen platform (it has no
// accessibility to activate); the AT-SPI checks hear them from the real
// program.
class QtAccessibleCalendarTest : public ::testing::Test {
 protected:
  QtAccessibleCalendarTest() : View(nullptr), W(*qt::Widget(View)) {
    View.SetBounds(0, 0, 209, 236);
    View.setToday([] { return Day(2021, 3, 10); });
    View.OnHolidayNames = VernalEquinox;
    View.setDate(Day(2021, 3, 30));
    W.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  }

  TCalendarView View;
  QWidget& W;
};

TEST_F(QtAccessibleCalendarTest, TheControlIsATableOfItsCellsWithCaptionAndButtons) {
  QAccessibleInterface* Table = QAccessible::queryAccessibleInterface(&W);
  ASSERT_NE(Table, nullptr);
  EXPECT_EQ(Table->role(), QAccessible::Table);
  EXPECT_EQ(Table->text(QAccessible::Name), "March 2021");
  ASSERT_EQ(Table->childCount(), 45);
  EXPECT_EQ(Table->child(0)->role(), QAccessible::StaticText);
  EXPECT_EQ(Table->child(1)->text(QAccessible::Name), "Previous month");
  EXPECT_EQ(Table->child(2)->role(), QAccessible::Button);

  QAccessibleTableInterface* Grid = Table->tableInterface();
  ASSERT_NE(Grid, nullptr);
  EXPECT_EQ(Grid->rowCount(), 6);
  EXPECT_EQ(Grid->columnCount(), 7);
  QAccessibleInterface* Holiday = Grid->cellAt(2, 6);
  ASSERT_NE(Holiday, nullptr);
  EXPECT_EQ(Holiday->text(QAccessible::Name),
            QString::fromUtf8("Saturday, 20 March 2021, Vernal Equinox Day (春分の日)"));
  EXPECT_EQ(Holiday->role(), QAccessible::Cell);
  EXPECT_EQ(Table->indexOfChild(Holiday), 3 + 20);
  EXPECT_EQ(Holiday->tableCellInterface()->rowIndex(), 2);
  const QRect Cell = CellOf(View, Day(2021, 3, 20));
  EXPECT_EQ(Holiday->rect(), QRect(W.mapToGlobal(Cell.topLeft()), Cell.size()));
  EXPECT_EQ(Table->childAt(Holiday->rect().center().x(), Holiday->rect().center().y()), Holiday);

  QAccessibleInterface* Today = Grid->cellAt(1, 3);
  EXPECT_EQ(Today->text(QAccessible::Description), "Today");
  const QList<QAccessibleInterface*> Selected = Grid->selectedCells();
  ASSERT_EQ(Selected.size(), 1);
  EXPECT_EQ(Selected.front()->text(QAccessible::Name), "Tuesday, 30 March 2021");
  EXPECT_TRUE(Selected.front()->state().selected);
  // Without the keyboard focus no cell is focused.
  EXPECT_FALSE(Selected.front()->state().focused);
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

TEST_F(QtAccessibleCalendarTest, ActionsPressButtonsCaptionAndCells) {
  QAccessibleInterface* Table = QAccessible::queryAccessibleInterface(&W);
  const auto Press = [&](int Child) {
    QAccessibleActionInterface* Actions = Table->child(Child)->actionInterface();
    ASSERT_NE(Actions, nullptr);
    ASSERT_TRUE(Actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    Actions->doAction(QAccessibleActionInterface::pressAction());
  };
  Press(2);
  EXPECT_EQ(View.ShownMonth(), std::chrono::year{2021} / 4);
  Press(3 + 13);  // Saturday 10 April: April's grid starts on 28 March
  EXPECT_EQ(View.Selected(), Day(2021, 4, 10));
  Press(0);
  EXPECT_EQ(View.DisplayMode(), TCalendarModel::dmYear);
  EXPECT_EQ(Table->child(0)->text(QAccessible::Name), "2021");
  EXPECT_EQ(Table->childCount(), 3 + 12);
}

}  // namespace
}  // namespace koyomi::platform
