// The user's settings, read at start and written on each change, the same
// for every face.
#include "platform/settings.h"

#include <cstdio>
#include <utility>

#include "platform/calendar_view.h"

namespace koyomi::platform {

// A window program on Windows has no console of its own; a line goes
// wherever its standard error was given (a terminal that started it, a pipe).
void TellUser(const std::string& Line) {
  std::fprintf(stderr, "%s\n", Line.c_str());
  std::fflush(stderr);
}

TUserSettings::TUserSettings(std::unique_ptr<TSettingsStore> Store)
    : m_Store(std::move(Store)), m_Settings(*m_Store) {
  for (const std::string& Line : m_Settings.Problems()) TellUser(Line);
}

std::string TUserSettings::Remember(const TWindowOptions& Options) {
  std::string Line = m_Settings.Remember(Options);
  if (!Line.empty()) TellUser(Line);
  return Line;
}

void RememberUserSettings(TCalendarView& View) {
  View.KeepSettings(std::make_unique<TUserSettings>(OpenUserSettings()));
}

}  // namespace koyomi::platform
