// The options a user sets, without a window: the context menu's items in
// both languages and what each does to a calendar control.
#include "settings/window_options.h"
#include "quiet_face.h"

#include <gtest/gtest.h>

#include <limits>

namespace koyomi {
namespace {

using namespace std::chrono;
using TCommand = TMenuCommand;

constexpr int C(TCommand Command) { return static_cast<int>(Command); }

TMenuItem Zoom(const char* Text, TCommand Command, bool Checked) {
  return {C(Command), Text, true, Checked, true};
}

TEST(ContextMenu, ItemsInOrderWithTheirWordsAndChecks) {
  TWindowOptions Options;
  Options.ShowWeekNumbers = true;
  Options.AlwaysOnTop = true;
  Options.Zoom = 150;
  Options.OpenAtToday = true;
  Options.StartAtSignIn = true;
  const std::vector<TMenuItem> English = ContextMenuItems(TLanguage::English, Options);
  const std::vector<TMenuItem> Expected = {
      {C(TCommand::GoToToday), "Go to Today", false, false},
      {},
      {C(TCommand::ShowRokuyo), "Show Rokuyō", true, false},
      {C(TCommand::ShowWeekNumbers), "Show Week Numbers", true, true},
      {C(TCommand::MondayFirst), "Week Starts on Monday", true, false},
      {},
      {std::nullopt,
       "Zoom",
       false,
       false,
       false,
       {Zoom("100 %", TCommand::Zoom100, false), Zoom("125 %", TCommand::Zoom125, false),
        Zoom("150 %", TCommand::Zoom150, true), Zoom("200 %", TCommand::Zoom200, false),
        Zoom("Follow the Screen", TCommand::ZoomFollowScreen, false)}},
      {C(TCommand::FollowDesktopColours), "Follow the Desktop's Colours", true, false},
      {C(TCommand::OpenAtToday), "Open at Today's Month", true, true},
      {},
      {C(TCommand::AlwaysOnTop), "Always on Top", true, true},
      {C(TCommand::ShowInNotificationArea), "Show in Notification Area", true, false},
      {C(TCommand::StartAtSignIn), "Start at Sign-in", true, true},
  };
  EXPECT_EQ(English, Expected);
  const std::vector<TMenuItem> Japanese = ContextMenuItems(TLanguage::Japanese, {});
  std::vector<std::string> Words;
  for (const TMenuItem& Item : Japanese) {
    Words.push_back(Item.Text);
    EXPECT_FALSE(Item.Checked);
    for (const TMenuItem& Inner : Item.Items) Words.push_back(">" + Inner.Text);
  }
  EXPECT_EQ(Words, (std::vector<std::string>{
                       "今日へ移動", "", "六曜を表示", "週番号を表示", "月曜始まり", "", "拡大",
                       ">100 %", ">125 %", ">150 %", ">200 %", ">画面に合わせる",
                       "デスクトップの配色に合わせる", "起動時に今月を表示", "", "常に手前に表示",
                       "通知領域に表示", "サインイン時に起動"}));
  // 100 % is the zoom by default.
  EXPECT_TRUE(Japanese[6].Items[0].Checked);

  // The notification area's menu: the same, then Quit.
  std::vector<TMenuItem> Tray = NotificationMenuItems(TLanguage::Japanese, {});
  ASSERT_EQ(Tray.size(), Japanese.size() + 2);
  EXPECT_EQ(Tray[Japanese.size()], TMenuItem{});
  EXPECT_EQ(Tray.back(), (TMenuItem{C(TCommand::Quit), "終了"}));
  Tray.resize(Japanese.size());
  EXPECT_EQ(Tray, Japanese);
}

TEST(ContextMenu, EachCheckItemTurnsOverItsOptionAlone) {
  const TWindowOptions None;
  EXPECT_EQ(Toggled(None, TCommand::GoToToday), None);
  EXPECT_EQ(Toggled(None, TCommand::Quit), None);
  for (const TCommand Command :
       {TCommand::ShowRokuyo, TCommand::ShowWeekNumbers, TCommand::MondayFirst,
        TCommand::AlwaysOnTop, TCommand::FollowDesktopColours, TCommand::OpenAtToday,
        TCommand::ShowInNotificationArea, TCommand::StartAtSignIn}) {
    const TWindowOptions On = Toggled(None, Command);
    int Set = On.ShowRokuyo + On.ShowWeekNumbers + On.MondayFirst + On.AlwaysOnTop +
              On.FollowDesktopColours + On.OpenAtToday + On.ShowInNotificationArea +
              On.StartAtSignIn;
    EXPECT_EQ(Set, 1);
    EXPECT_EQ(On.Zoom, 100);
    EXPECT_EQ(Toggled(On, Command), None);
    // The menu built from it checks that item.
    for (const TMenuItem& Item : ContextMenuItems(TLanguage::English, On))
      if (Item.Items.empty()) {
        EXPECT_EQ(Item.Checked, Item.Command == C(Command)) << Item.Text;
      }
  }
}

// A zoom item chooses its zoom, again and again; the submenu checks it alone.
TEST(ContextMenu, AZoomItemChoosesItsZoom) {
  const struct {
    TCommand Command;
    int Zoom;
  } Rows[] = {{TCommand::Zoom100, 100}, {TCommand::Zoom125, 125}, {TCommand::Zoom150, 150},
              {TCommand::Zoom200, 200}, {TCommand::ZoomFollowScreen, kZoomFollowScreen}};
  for (const auto& Row : Rows) {
    EXPECT_EQ(ZoomOf(Row.Command), Row.Zoom);
    EXPECT_EQ(ZoomCommand(Row.Zoom), Row.Command);
    TWindowOptions Expected;
    Expected.Zoom = Row.Zoom;
    TWindowOptions Options;
    Options.Zoom = 125;
    EXPECT_EQ(Toggled(Options, Row.Command), Expected);
    EXPECT_EQ(Toggled(Expected, Row.Command), Expected);
    const std::vector<TMenuItem> Menu = ContextMenuItems(TLanguage::English, Expected);
    for (const TMenuItem& Item : Menu[6].Items)
      EXPECT_EQ(Item.Checked, Item.Command == C(Row.Command)) << Item.Text;
  }
  EXPECT_EQ(ZoomOf(TCommand::AlwaysOnTop), std::nullopt);
}

// The window's factor: the zoom chosen, or the monitor's scale within
// [1, 4] for Follow the Screen; an unknown zoom is 100 %.
TEST(ContextMenu, TheZoomGivesTheWindowsFactor) {
  const struct {
    int Zoom;
    double Screen, Factor;
  } Rows[] = {
      {100, 2, 1},   {125, 1, 1.25}, {150, 2, 1.5},  {200, 1, 2},  {200, 2, 2},
      {0, 1, 1},     {0, 1.25, 1.25}, {0, 2, 2},     {0, 0.75, 1}, {0, 6, 4},
      {0, 0, 1},     {175, 1, 1},    {-5, 2, 1},
  };
  for (const auto& Row : Rows)
    EXPECT_EQ(ZoomFactor(Row.Zoom, Row.Screen), Row.Factor) << Row.Zoom << " on " << Row.Screen;
  EXPECT_EQ(ZoomFactor(kZoomFollowScreen, std::numeric_limits<double>::quiet_NaN()), 1);
}

// A face that shows no window: the menu's choice is given.
class TChoosingFace final : public TQuietFace {
 public:
  std::optional<std::vector<TMenuItem>> Menu;
  std::optional<int> Choice;
  std::optional<int> ShowMenu(const std::vector<TMenuItem>& Items, TPoint) override {
    Menu = Items;
    return Choice;
  }
};

// The window's menu over its control: the items for the options as they
// are, in the window's language; what is chosen is done, and an option
// changed is told once.
TEST(WindowMenu, TheMenuShowsTheOptionsAndDoesWhatIsChosen) {
  TCalendarText Text;
  const TDaySerial Today = ToDaySerial(2021y / March / 10);
  TCalendarControl Control(Text, [Today] { return Today; }, TReaderCells::BySlot);
  Control.Model().SetDate(ToDaySerial(2021y / March / 30));
  TChoosingFace Face;
  Control.SetFace(&Face);
  TWindowMenu Menu(Control);
  int Told = 0;
  Menu.OnOptionsChanged = [&] { ++Told; };

  Control.ContextMenu(std::nullopt);
  ASSERT_TRUE(Face.Menu);
  EXPECT_EQ(*Face.Menu, ContextMenuItems(TLanguage::English, {}));
  EXPECT_EQ(Told, 0);

  TCalendarModel& M = Control.Model();
  Face.Choice = C(TCommand::MondayFirst);
  Control.ContextMenu(std::nullopt);
  EXPECT_EQ(M.FirstDayOfWeek(), dwMonday);
  EXPECT_TRUE(Menu.Options().MondayFirst);
  EXPECT_EQ(Told, 1);
  Face.Choice = C(TCommand::AlwaysOnTop);
  Text.SetJapanese(true);
  Control.LocaleChanged();
  Control.ContextMenu(std::nullopt);
  EXPECT_EQ(*Face.Menu, ContextMenuItems(TLanguage::Japanese, {false, false, true, false}));
  EXPECT_EQ(Menu.Options(), (TWindowOptions{false, false, true, true}));
  EXPECT_EQ(Told, 2);

  // Go to Today: today's month, the marker on today, nothing selected anew
  // and no option told; a command of no item does nothing.
  M.SetShownMonth(2024y / July);
  Face.Choice = C(TCommand::GoToToday);
  Control.ContextMenu(std::nullopt);
  EXPECT_EQ(M.ShownMonth(), 2021y / March);
  EXPECT_EQ(M.Focused(), Today);
  EXPECT_EQ(M.Selected(), ToDaySerial(2021y / March / 30));
  // Quit is the notification area's: told, nothing changed.
  int Quit = 0;
  Menu.OnQuit = [&] { ++Quit; };
  Face.Choice = C(TCommand::Quit);
  Control.ContextMenu(std::nullopt);
  EXPECT_EQ(Quit, 1);
  EXPECT_EQ(Told, 2);
  Face.Choice = C(TCommand::Zoom200);
  Control.ContextMenu(std::nullopt);
  EXPECT_EQ(Menu.Options().Zoom, 200);
  EXPECT_EQ(Told, 3);
  Menu.Choose(TCommand::Zoom100);
  EXPECT_EQ(Told, 4);
  Face.Choice = 99;
  Control.ContextMenu(std::nullopt);
  EXPECT_EQ(Menu.Options(), (TWindowOptions{false, false, true, true}));
  EXPECT_EQ(Told, 4);

  // Set from the settings: Sunday first again unless Monday is asked for.
  Menu.SetOptions({true, true, false, false});
  EXPECT_EQ(M.FirstDayOfWeek(), dwSunday);
  EXPECT_TRUE(M.ShowRokuyo());
  EXPECT_TRUE(M.ShowWeekNumbers());
  EXPECT_EQ(Told, 4);
  Control.SetFace(nullptr);
}

}  // namespace
}  // namespace koyomi
