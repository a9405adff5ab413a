// What a user sets of the calendar's window: the options, the context menu
// that sets them (its items, their order, words and check marks) and what
// each of its commands does to the calendar control. Faces map the menu onto
// their native menu.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "calendar/names.h"
#include "control/calendar_control.h"

namespace koyomi {

// The zoom that follows the monitor's scale (TWindowOptions::Zoom).
inline constexpr int kZoomFollowScreen = 0;
// The zooms a user can choose, in per cent, smallest first.
inline constexpr int kZoomSteps[] = {100, 125, 150, 200};

// Every check option is off by default: the window as it is stored, Sunday
// first, no week numbers, no 六曜, among the other windows, at 100 %, in
// the window's own colours, on the stored month, with no icon in the
// notification area and not started at sign-in.
struct TWindowOptions {
  bool ShowRokuyo = false;       // each day's 六曜 under its number
  bool ShowWeekNumbers = false;  // a column of ISO 8601 week numbers
  bool MondayFirst = false;      // the week starts on Monday, not Sunday
  bool AlwaysOnTop = false;      // the window stays above normal windows
  // The window's size in per cent of the stored one: one of kZoomSteps, or
  // kZoomFollowScreen for the monitor's own scale.
  int Zoom = 100;
  bool FollowDesktopColours = false;    // dark when the desktop is
  bool OpenAtToday = false;             // start on today's month
  bool ShowInNotificationArea = false;  // a tray icon with today's day
  bool StartAtSignIn = false;           // started when the user signs in
  bool operator==(const TWindowOptions&) const = default;
};

// What the context menu's items do; an item's command (TMenuItem) is its
// number here. Quit is the notification area icon's own.
enum class TMenuCommand {
  GoToToday,
  ShowRokuyo,
  ShowWeekNumbers,
  MondayFirst,
  AlwaysOnTop,
  Zoom100,
  Zoom125,
  Zoom150,
  Zoom200,
  ZoomFollowScreen,
  FollowDesktopColours,
  OpenAtToday,
  ShowInNotificationArea,
  StartAtSignIn,
  Quit,
};

// The context menu in Language for Options, in order: Go to Today; a
// separator; Show Rokuyō, Show Week Numbers, Week Starts on Monday; a
// separator; Zoom (a submenu of radio items: 100 %, 125 %, 150 %, 200 %,
// Follow the Screen), Follow the Desktop's Colours, Open at Today's Month;
// a separator; Always on Top, Show in Notification Area, Start at Sign-in.
// All but Go to Today and the submenu are check items.
std::vector<TMenuItem> ContextMenuItems(TLanguage Language, const TWindowOptions& Options);

// The notification area icon's menu: the context menu's items, a separator
// and Quit.
std::vector<TMenuItem> NotificationMenuItems(TLanguage Language, const TWindowOptions& Options);

// The zoom command of Zoom, and the zoom a command chooses (none for
// another command).
TMenuCommand ZoomCommand(int Zoom);
std::optional<int> ZoomOf(TMenuCommand Command);

// How many device pixels the window's zoom gives each of its stored pixels,
// on a monitor of ScreenScale (1 at 96 dots per inch, 2 at 192): Zoom per
// cent, or ScreenScale itself for kZoomFollowScreen, never below 1 nor
// above 4 there; 1 for a zoom that is not one of kZoomSteps.
double ZoomFactor(int Zoom, double ScreenScale);

// Options with the check item of Command turned over, or the zoom it
// chooses; Go to Today and Quit change none of them.
TWindowOptions Toggled(TWindowOptions Options, TMenuCommand Command);

// The options of a window's calendar control, and its context menu: the
// calendar's options are the model's (Monday first, week numbers, 六曜);
// the others are kept here for the window the control lies in.
class TWindowMenu {
 public:
  // Fills Control's context menu and does what is chosen from it, for as
  // long as this lives; Control must outlive it.
  explicit TWindowMenu(TCalendarControl& Control);
  TWindowMenu(const TWindowMenu&) = delete;
  TWindowMenu& operator=(const TWindowMenu&) = delete;
  ~TWindowMenu();

  TWindowOptions Options() const;
  // Setting them is one input.
  void SetOptions(const TWindowOptions& Options);
  // Does what Command does, as when it is chosen from the menu (the
  // notification area icon's menu chooses through this too); Quit raises
  // OnQuit.
  void Choose(TMenuCommand Command);
  // Raised after the user changed an option through the menu, within the
  // same input: the window takes AlwaysOnTop from Options(), and grows the
  // control by ExtraSizeFor(its model) (and itself with it), and the user's
  // settings remember them. Go to Today changes no option.
  std::function<void()> OnOptionsChanged;
  std::function<void()> OnQuit;

 private:
  TCalendarControl& m_Control;
  // The options that are the window's, not the model's (AlwaysOnTop and
  // those after it).
  TWindowOptions m_Window;
};

}  // namespace koyomi
