// The user's settings, read at start and written on each change, the same
// for every face.
#include "platform/settings.h"

#include <utility>

namespace koyomi::platform {

namespace {

// Holds the store for as long as the view lives, and writes what the user
// changes.
class TSettingsKeeper final : public TComponent {
 public:
  TSettingsKeeper(TCalendarView& View, std::unique_ptr<TSettingsStore> Store)
      : TComponent(&View), m_Store(std::move(Store)), m_Settings(*m_Store) {
    for (const std::string& Line : m_Settings.Problems()) TellUser(Line);
    // Nothing to apply when nothing is set: the form stays as stored.
    if (m_Settings.Options() != TWindowOptions{}) View.SetOptions(m_Settings.Options());
    View.OnOptionsChanged = [this, &View, Before = std::move(View.OnOptionsChanged)](
                                TObject* Sender) {
      if (const std::string Line = m_Settings.Remember(View.Options()); !Line.empty())
        TellUser(Line);
      if (Before) Before(Sender);
    };
  }

 private:
  std::unique_ptr<TSettingsStore> m_Store;
  koyomi::TWindowSettings m_Settings;
};

}  // namespace

void RememberUserSettings(TCalendarView& View) {
  new TSettingsKeeper(View, OpenUserSettings());  // owned by View
}

}  // namespace koyomi::platform
