// The user's settings for the calendar's window: their names, defaults,
// what a stored value may be, where a face keeps them, and the one line said
// of each problem. Faces map them onto their store (a file, the registry);
// nothing here shows a window or touches a file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/window_options.h"

namespace koyomi {

// The settings' names: "ShowRokuyo", "ShowWeekNumbers", "WeekStartsOnMonday",
// "AlwaysOnTop", "FollowDesktopColours", "OpenAtToday",
// "ShowInNotificationArea" and "StartAtSignIn", each of a check item, true
// or false, false when missing; and "Zoom" for the zoom items, a number of
// kZoomSteps or 0 (kZoomFollowScreen), 100 when missing. Empty for Go to
// Today and Quit.
std::string_view SettingName(TMenuCommand Option);

// A stored value as the face's store holds it: text (a settings file's), a
// number (the registry's DWORD), or something else (another type).
struct TStoredValue {
  enum class TKind { Text, Number, Other };
  TKind Kind = TKind::Other;
  std::string Text;
  unsigned long long Number = 0;
  bool operator==(const TStoredValue&) const = default;
};

// Where a face keeps the user's settings: a file, the registry. Opening it
// reads it; absent, it is read as empty.
class TSettingsStore {
 public:
  enum class TState {
    Read,        // read, or absent
    Unreadable,  // it is there but cannot be read (permissions, a folder,
                 // not a regular file, too large)
    Damaged,     // read, but not as settings: parts of it would be lost
  };
  virtual ~TSettingsStore() = default;
  // Where the settings live, for messages: the file's path, the key.
  virtual std::string Where() const = 0;
  virtual TState State() const = 0;
  // The value stored under Name, none when missing.
  virtual std::optional<TStoredValue> Value(std::string_view Name) const = 0;
  // Stores Value under Name at once and atomically, leaving every other
  // setting, known here or not, as it was. Empty when done, else why not
  // (one short phrase).
  virtual std::string Write(std::string_view Name, bool Value) = 0;
  // The same for a number (text in a file, a DWORD in the registry).
  virtual std::string WriteNumber(std::string_view Name, unsigned Value) = 0;
};

// The user's settings for the window: read once, at start, into options
// (the default for whatever is missing or unusable); written only when the
// user changes an option, that option alone, so that nothing else stored
// (another program version's settings, a value this one cannot read) is
// lost. A store that is damaged or unreadable is never written: the user's
// changes then last until the program ends. Each problem is one line for
// the user, "koyomi: ..." (a face prints it, to standard error on Linux).
class TWindowSettings {
 public:
  // Store must outlive the settings.
  explicit TWindowSettings(TSettingsStore& Store);

  const TWindowOptions& Options() const { return m_Options; }
  // What reading found wrong, a line each; empty for a sound store.
  const std::vector<std::string>& Problems() const { return m_Problems; }

  // The user set Options: the options that changed are stored. Returns the
  // line to tell the user when they could not be, once a run; else empty.
  std::string Remember(const TWindowOptions& Options);

 private:
  TSettingsStore& m_Store;
  TWindowOptions m_Options;
  std::vector<std::string> m_Problems;
  bool m_Writable = true;
  bool m_ToldUnsaved = false;
};

}  // namespace koyomi
