// The program's place in the desktop beyond its window, as each face keeps
// it: an icon in the notification area (the tray) and the start at sign-in.
// What they show and hold is the core's (settings/notification_area.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/calendar_control.h"

namespace koyomi::platform {

using koyomi::TCanvas;
using koyomi::TMenuItem;

// An icon in the notification area for as long as this lives; defined by
// the face (Qt: QSystemTrayIcon, which docks into an XEmbed tray where no
// StatusNotifier host runs; Windows: Shell_NotifyIconW, added again when
// the taskbar comes back).
class TNotificationIcon {
 public:
  TNotificationIcon();
  ~TNotificationIcon();
  TNotificationIcon(const TNotificationIcon&) = delete;
  TNotificationIcon& operator=(const TNotificationIcon&) = delete;

  // The icon's pictures: Paint draws one Size × Size on a clear canvas,
  // for each size the desktop's tray may show.
  void SetPicture(const std::function<void(TCanvas& Canvas, int Size)>& Paint);
  // UTF-8; at most kMaxTip UTF-16 units are kept.
  void SetTip(const std::string& Tip);
  static constexpr std::size_t kMaxTip = 127;
  // The tip the desktop holds now, as it holds it.
  std::string Tip() const;
  // Whether the desktop has a tray that holds the icon now.
  bool InTray() const;

  // A left click (or the keyboard's selection of the icon).
  std::function<void()> OnClick;
  // The icon's menu: its items as it opens, and the command chosen from it.
  std::function<std::vector<TMenuItem>()> MenuItems;
  std::function<void(int Command)> OnMenuCommand;

  struct TImpl;

 private:
  std::unique_ptr<TImpl> m_Impl;
};

// Starts the program when the user signs in (On), or no longer (Off);
// defined by the face (Windows: the Run key; Linux: the XDG autostart
// entry). Empty when done, else the one line telling the user what failed
// ("koyomi: …").
std::string StartAtSignIn(bool On);

}  // namespace koyomi::platform
