#include "settings/window_options.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

namespace koyomi {
namespace {

struct TItemWords {
  TMenuCommand Command;
  std::string_view English, Japanese;
};

// The items in menu order; see kSeparatorsBefore.
constexpr std::array<TItemWords, 12> kItems = {{
    {TMenuCommand::GoToToday, "Go to Today", "今日へ移動"},
    {TMenuCommand::ShowRokuyo, "Show Rokuyō", "六曜を表示"},
    {TMenuCommand::ShowWeekNumbers, "Show Week Numbers", "週番号を表示"},
    {TMenuCommand::MondayFirst, "Week Starts on Monday", "月曜始まり"},
    {TMenuCommand::Zoom100, "Zoom", "拡大"},  // the submenu
    {TMenuCommand::FollowDesktopColours, "Follow the Desktop's Colours",
     "デスクトップの配色に合わせる"},
    {TMenuCommand::OpenAtToday, "Open at Today's Month", "起動時に今月を表示"},
    {TMenuCommand::AlwaysOnTop, "Always on Top", "常に手前に表示"},
    {TMenuCommand::ShowInNotificationArea, "Show in Notification Area", "通知領域に表示"},
    {TMenuCommand::StartAtSignIn, "Start at Sign-in", "サインイン時に起動"},
    {TMenuCommand::Quit, "Quit", "終了"},
    {TMenuCommand::ZoomFollowScreen, "Follow the Screen", "画面に合わせる"},
}};

constexpr TMenuCommand kSeparatorsBefore[] = {TMenuCommand::ShowRokuyo, TMenuCommand::Zoom100,
                                              TMenuCommand::AlwaysOnTop};

constexpr std::array<TMenuCommand, 5> kZoomCommands = {
    TMenuCommand::Zoom100, TMenuCommand::Zoom125, TMenuCommand::Zoom150, TMenuCommand::Zoom200,
    TMenuCommand::ZoomFollowScreen};

std::string Words(const TItemWords& Item, TLanguage Language) {
  return std::string(Language == TLanguage::Japanese ? Item.Japanese : Item.English);
}

const TItemWords& WordsOf(TMenuCommand Command) {
  for (const TItemWords& Item : kItems)
    if (Item.Command == Command) return Item;
  return kItems.front();
}

// The option a check item sets; nullptr for the others.
bool* OptionOf(TWindowOptions& Options, TMenuCommand Command) {
  switch (Command) {
    case TMenuCommand::ShowRokuyo: return &Options.ShowRokuyo;
    case TMenuCommand::ShowWeekNumbers: return &Options.ShowWeekNumbers;
    case TMenuCommand::MondayFirst: return &Options.MondayFirst;
    case TMenuCommand::AlwaysOnTop: return &Options.AlwaysOnTop;
    case TMenuCommand::FollowDesktopColours: return &Options.FollowDesktopColours;
    case TMenuCommand::OpenAtToday: return &Options.OpenAtToday;
    case TMenuCommand::ShowInNotificationArea: return &Options.ShowInNotificationArea;
    case TMenuCommand::StartAtSignIn: return &Options.StartAtSignIn;
    default: break;
  }
  return nullptr;
}

TMenuItem ZoomSubmenu(TLanguage Language, int Zoom) {
  TMenuItem Menu{std::nullopt, Words(WordsOf(TMenuCommand::Zoom100), Language)};
  for (const TMenuCommand Command : kZoomCommands) {
    const int Of = *ZoomOf(Command);
    Menu.Items.push_back({static_cast<int>(Command),
                          Of == kZoomFollowScreen ? Words(WordsOf(Command), Language)
                                                  : std::to_string(Of) + " %",
                          true, Of == Zoom, true});
  }
  return Menu;
}

}  // namespace

TMenuCommand ZoomCommand(int Zoom) {
  for (const TMenuCommand Command : kZoomCommands)
    if (ZoomOf(Command) == Zoom) return Command;
  return TMenuCommand::Zoom100;
}

double ZoomFactor(int Zoom, double ScreenScale) {
  // Beyond 4 the window would outgrow any monitor; below 1 its text would
  // be smaller than the stored window's, which already reads at 96 dpi.
  constexpr double kMostFollowed = 4;
  if (Zoom == kZoomFollowScreen)
    return ScreenScale > 1 ? std::min(ScreenScale, kMostFollowed) : 1.0;  // NaN: 1
  for (const int Step : kZoomSteps)
    if (Zoom == Step) return Step / 100.0;
  return 1;
}

std::optional<int> ZoomOf(TMenuCommand Command) {
  switch (Command) {
    case TMenuCommand::Zoom100: return 100;
    case TMenuCommand::Zoom125: return 125;
    case TMenuCommand::Zoom150: return 150;
    case TMenuCommand::Zoom200: return 200;
    case TMenuCommand::ZoomFollowScreen: return kZoomFollowScreen;
    default: break;
  }
  return std::nullopt;
}

std::vector<TMenuItem> ContextMenuItems(TLanguage Language, const TWindowOptions& Options) {
  std::vector<TMenuItem> Items;
  TWindowOptions Copy = Options;
  for (const TItemWords& Item : kItems) {
    if (Item.Command == TMenuCommand::Quit) break;
    if (std::find(std::begin(kSeparatorsBefore), std::end(kSeparatorsBefore), Item.Command) !=
        std::end(kSeparatorsBefore))
      Items.push_back({});
    if (Item.Command == TMenuCommand::Zoom100) {
      Items.push_back(ZoomSubmenu(Language, Options.Zoom));
      continue;
    }
    const bool* Option = OptionOf(Copy, Item.Command);
    Items.push_back({static_cast<int>(Item.Command), Words(Item, Language), Option != nullptr,
                     Option != nullptr && *Option});
  }
  return Items;
}

std::vector<TMenuItem> NotificationMenuItems(TLanguage Language, const TWindowOptions& Options) {
  std::vector<TMenuItem> Items = ContextMenuItems(Language, Options);
  Items.push_back({});
  Items.push_back({static_cast<int>(TMenuCommand::Quit), Words(WordsOf(TMenuCommand::Quit), Language)});
  return Items;
}

TWindowOptions Toggled(TWindowOptions Options, TMenuCommand Command) {
  if (bool* Option = OptionOf(Options, Command)) *Option = !*Option;
  if (const std::optional<int> Zoom = ZoomOf(Command)) Options.Zoom = *Zoom;
  return Options;
}

TWindowMenu::TWindowMenu(TCalendarControl& Control) : m_Control(Control) {
  Control.MenuItems = [this] {
    return ContextMenuItems(m_Control.Model().Text().Language(), Options());
  };
  Control.OnMenuCommand = [this](int Command) {
    if (Command >= 0 && Command <= static_cast<int>(TMenuCommand::Quit))
      Choose(static_cast<TMenuCommand>(Command));
  };
}

TWindowMenu::~TWindowMenu() {
  m_Control.MenuItems = nullptr;
  m_Control.OnMenuCommand = nullptr;
}

TWindowOptions TWindowMenu::Options() const {
  const TCalendarModel& Model = m_Control.Model();
  TWindowOptions O = m_Window;
  O.ShowRokuyo = Model.ShowRokuyo();
  O.ShowWeekNumbers = Model.ShowWeekNumbers();
  O.MondayFirst = Model.FirstDayOfWeek() == dwMonday;
  return O;
}

void TWindowMenu::SetOptions(const TWindowOptions& Options) {
  TCalendarModel& Model = m_Control.Model();
  const TCalendarModel::TBatch Input(Model);
  Model.SetShowRokuyo(Options.ShowRokuyo);
  Model.SetShowWeekNumbers(Options.ShowWeekNumbers);
  // Sunday unless Monday is asked for; a first weekday of the form's own
  // stays while the option is not touched.
  if (Options.MondayFirst != (Model.FirstDayOfWeek() == dwMonday))
    Model.SetFirstDayOfWeek(Options.MondayFirst ? dwMonday : dwSunday);
  m_Window = Options;
}

void TWindowMenu::Choose(TMenuCommand Command) {
  if (Command == TMenuCommand::GoToToday) {
    m_Control.Model().GoToToday();
    return;
  }
  if (Command == TMenuCommand::Quit) {
    if (OnQuit) OnQuit();
    return;
  }
  SetOptions(Toggled(Options(), Command));
  if (OnOptionsChanged) OnOptionsChanged();
}

}  // namespace koyomi
