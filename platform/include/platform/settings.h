// The user's settings for the calendar's window: where each face keeps them
// (it defines OpenUserSettings and TellUser), and the one way they are read
// at start and written as the user changes an option (control/
// window_options.h decides what they hold and what is said of a problem).
#pragma once

#include <memory>
#include <string>

#include "control/window_options.h"
#include "platform/calendar_view.h"

namespace koyomi::platform {

using koyomi::TSettingsStore;

// The store of this user's settings, as the face keeps them: on Linux the
// file $XDG_CONFIG_HOME/koyomi/koyomi.conf (~/.config when unset) through
// Qt's settings; on Windows the key HKEY_CURRENT_USER\Software\Koyomi.
// Opening it reads it.
std::unique_ptr<TSettingsStore> OpenUserSettings();

// One line for the user: on standard error.
void TellUser(const std::string& Line);

// Reads the user's settings into View's options now, telling each problem
// in one line, and from then on writes each option the user changes through
// the menu, for as long as View lives. With no settings stored the window
// stays exactly as its form stored it.
void RememberUserSettings(TCalendarView& View);

}  // namespace koyomi::platform
