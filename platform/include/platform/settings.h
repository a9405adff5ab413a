// The user's settings for the calendar's window: where each face keeps them
// (it defines OpenUserSettings), and the one way they are read
// at start and written as the user changes an option (settings/
// window_settings.h decides what they hold and what is said of a problem).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "settings/window_settings.h"

namespace koyomi::platform {

using koyomi::TSettingsStore;
using koyomi::TWindowOptions;

class TCalendarView;

// The store of this user's settings, as the face keeps them: on Linux the
// file $XDG_CONFIG_HOME/koyomi/koyomi.conf (~/.config when unset), read and
// written whole through the settings file's grammar; on Windows the key
// HKEY_CURRENT_USER\Software\Koyomi. Opening it reads it.
std::unique_ptr<TSettingsStore> OpenUserSettings();

// One line for the user: on standard error.
void TellUser(const std::string& Line);

// A store's settings as a window keeps them: read on construction, each
// problem told in one line; then each option the user changes written.
class TUserSettings {
 public:
  explicit TUserSettings(std::unique_ptr<TSettingsStore> Store);
  TUserSettings(const TUserSettings&) = delete;
  TUserSettings& operator=(const TUserSettings&) = delete;

  const TWindowOptions& Options() const { return m_Settings.Options(); }
  // What reading found wrong, as told: a line each.
  const std::vector<std::string>& Problems() const { return m_Settings.Problems(); }
  // The user set Options; a failure to store them is told once a run, and
  // returned (else empty).
  std::string Remember(const TWindowOptions& Options);

 private:
  std::unique_ptr<TSettingsStore> m_Store;
  koyomi::TWindowSettings m_Settings;
};

// Reads the user's settings into View's options now, telling each problem
// in one line, and from then on writes each option the user changes through
// the menu, for as long as View lives (View keeps them). With no settings
// stored the window stays exactly as its form stored it.
void RememberUserSettings(TCalendarView& View);

}  // namespace koyomi::platform
