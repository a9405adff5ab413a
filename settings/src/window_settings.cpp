#include "settings/window_settings.h"

#include <array>

#include "koyomi/detail/text.h"

namespace koyomi {
namespace {

struct TSetting {
  TMenuCommand Command;
  std::string_view Name;
  bool TWindowOptions::*Option;
};

// The check items' settings in the menu's order: the order they are read and
// written in, Zoom's after them.
constexpr std::array<TSetting, 8> kSettings = {{
    {TMenuCommand::ShowRokuyo, "ShowRokuyo", &TWindowOptions::ShowRokuyo},
    {TMenuCommand::ShowWeekNumbers, "ShowWeekNumbers", &TWindowOptions::ShowWeekNumbers},
    {TMenuCommand::MondayFirst, "WeekStartsOnMonday", &TWindowOptions::MondayFirst},
    {TMenuCommand::FollowDesktopColours, "FollowDesktopColours",
     &TWindowOptions::FollowDesktopColours},
    {TMenuCommand::OpenAtToday, "OpenAtToday", &TWindowOptions::OpenAtToday},
    {TMenuCommand::AlwaysOnTop, "AlwaysOnTop", &TWindowOptions::AlwaysOnTop},
    {TMenuCommand::ShowInNotificationArea, "ShowInNotificationArea",
     &TWindowOptions::ShowInNotificationArea},
    {TMenuCommand::StartAtSignIn, "StartAtSignIn", &TWindowOptions::StartAtSignIn},
}};

constexpr std::string_view kZoomName = "Zoom";

std::string Lower(std::string_view Text) {
  std::string Out(Text);
  for (char& C : Out)
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
  return Out;
}

// A setting's value: true or false as text in any case, 1 or 0 as text or
// as a number; nothing else.
std::optional<bool> BoolOf(const TStoredValue& Value) {
  switch (Value.Kind) {
    case TStoredValue::TKind::Text: {
      const std::string Text = Lower(Value.Text);
      if (Text == "true" || Text == "1") return true;
      if (Text == "false" || Text == "0") return false;
      return std::nullopt;
    }
    case TStoredValue::TKind::Number:
      if (Value.Number <= 1) return Value.Number == 1;
      return std::nullopt;
    case TStoredValue::TKind::Other: break;
  }
  return std::nullopt;
}

// The zoom: one of kZoomSteps or kZoomFollowScreen, as text of digits alone
// or as a number.
std::optional<int> StoredZoom(const TStoredValue& Value) {
  unsigned long long Number = 0;
  switch (Value.Kind) {
    case TStoredValue::TKind::Text:
      if (Value.Text.empty() || Value.Text.size() > 3 ||
          (Value.Text.size() > 1 && Value.Text[0] == '0'))
        return std::nullopt;
      for (const char C : Value.Text) {
        if (C < '0' || C > '9') return std::nullopt;
        Number = Number * 10 + static_cast<unsigned>(C - '0');
      }
      break;
    case TStoredValue::TKind::Number: Number = Value.Number; break;
    case TStoredValue::TKind::Other: return std::nullopt;
  }
  if (Number == kZoomFollowScreen) return kZoomFollowScreen;
  for (const int Step : kZoomSteps)
    if (Number == static_cast<unsigned>(Step)) return Step;
  return std::nullopt;
}

// Where the settings live, whole (a path is rarely short) but printable.
std::string Place(const TSettingsStore& Store) {
  constexpr std::size_t kLongestPath = 4096;
  return detail::Quote(Store.Where(), '\'', kLongestPath);
}

std::string Shown(const TStoredValue& Value) {
  switch (Value.Kind) {
    case TStoredValue::TKind::Text: return detail::Quote(Value.Text);
    case TStoredValue::TKind::Number: return std::to_string(Value.Number);
    case TStoredValue::TKind::Other: break;
  }
  return "of another type";
}

}  // namespace

std::string_view SettingName(TMenuCommand Option) {
  for (const TSetting& Setting : kSettings)
    if (Setting.Command == Option) return Setting.Name;
  if (ZoomOf(Option)) return kZoomName;
  return {};
}

TWindowSettings::TWindowSettings(TSettingsStore& Store) : m_Store(Store) {
  const std::string Where = Place(Store);
  switch (Store.State()) {
    case TSettingsStore::TState::Read: break;
    case TSettingsStore::TState::Unreadable:
      m_Writable = false;
      m_Problems.push_back("koyomi: the settings in " + Where +
                           " cannot be read; the window starts as it is stored, and changes "
                           "are not saved");
      return;
    case TSettingsStore::TState::Damaged:
      m_Writable = false;
      m_Problems.push_back("koyomi: the settings in " + Where +
                           " are damaged; the window starts as it is stored, and changes are "
                           "not saved until the file is mended or removed");
      return;
  }
  for (const TSetting& Setting : kSettings) {
    const std::optional<TStoredValue> Stored = Store.Value(Setting.Name);
    if (!Stored) continue;
    if (const std::optional<bool> Value = BoolOf(*Stored)) {
      m_Options.*Setting.Option = *Value;
      continue;
    }
    m_Problems.push_back("koyomi: the setting " + std::string(Setting.Name) + " in " + Where +
                         " is " + Shown(*Stored) + ", not true or false; it stays off");
  }
  if (const std::optional<TStoredValue> Stored = Store.Value(kZoomName)) {
    if (const std::optional<int> Zoom = StoredZoom(*Stored))
      m_Options.Zoom = *Zoom;
    else
      m_Problems.push_back("koyomi: the setting Zoom in " + Where + " is " + Shown(*Stored) +
                           ", not 100, 125, 150, 200 or 0; it stays at 100");
  }
}

std::string TWindowSettings::Remember(const TWindowOptions& Options) {
  std::string Failed;
  for (const TSetting& Setting : kSettings) {
    const bool Value = Options.*Setting.Option;
    bool& Now = m_Options.*Setting.Option;
    if (Value == Now) continue;
    Now = Value;
    if (!m_Writable) continue;
    if (std::string Why = m_Store.Write(Setting.Name, Value); !Why.empty() && Failed.empty())
      Failed = std::move(Why);
  }
  if (Options.Zoom != m_Options.Zoom) {
    m_Options.Zoom = Options.Zoom;
    if (m_Writable)
      if (std::string Why = m_Store.WriteNumber(kZoomName, static_cast<unsigned>(Options.Zoom));
          !Why.empty() && Failed.empty())
        Failed = std::move(Why);
  }
  if (Failed.empty() || m_ToldUnsaved) return {};
  m_ToldUnsaved = true;
  return "koyomi: the settings could not be saved in " + Place(m_Store) + " (" +
         Failed + "); changes last until koyomi closes";
}

}  // namespace koyomi
