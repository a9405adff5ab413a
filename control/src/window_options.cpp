#include "control/window_options.h"

#include <array>

#include "koyomi/detail/text.h"

namespace koyomi {
namespace {

struct TItemWords {
  TMenuCommand Command;
  std::string_view English, Japanese;
  std::string_view Setting;  // empty for Go to Today, which is no setting
};

// The items in menu order; a separator follows Go to Today and comes before
// Always on Top.
constexpr std::array<TItemWords, 5> kItems = {{
    {TMenuCommand::GoToToday, "Go to Today", "今日へ移動", ""},
    {TMenuCommand::ShowRokuyo, "Show Rokuyō", "六曜を表示", "ShowRokuyo"},
    {TMenuCommand::ShowWeekNumbers, "Show Week Numbers", "週番号を表示", "ShowWeekNumbers"},
    {TMenuCommand::MondayFirst, "Week Starts on Monday", "月曜始まり", "WeekStartsOnMonday"},
    {TMenuCommand::AlwaysOnTop, "Always on Top", "常に手前に表示", "AlwaysOnTop"},
}};

// The option a check item sets; nullptr for Go to Today.
bool* OptionOf(TWindowOptions& Options, TMenuCommand Command) {
  switch (Command) {
    case TMenuCommand::ShowRokuyo: return &Options.ShowRokuyo;
    case TMenuCommand::ShowWeekNumbers: return &Options.ShowWeekNumbers;
    case TMenuCommand::MondayFirst: return &Options.MondayFirst;
    case TMenuCommand::AlwaysOnTop: return &Options.AlwaysOnTop;
    case TMenuCommand::GoToToday: break;
  }
  return nullptr;
}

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

std::vector<TMenuItem> ContextMenuItems(TLanguage Language, const TWindowOptions& Options) {
  std::vector<TMenuItem> Items;
  TWindowOptions Copy = Options;
  for (const TItemWords& Words : kItems) {
    if (Words.Command == TMenuCommand::ShowRokuyo || Words.Command == TMenuCommand::AlwaysOnTop)
      Items.push_back({});  // the separator before
    const bool* Option = OptionOf(Copy, Words.Command);
    Items.push_back({Words.Command,
                     std::string(Language == TLanguage::Japanese ? Words.Japanese : Words.English),
                     Option != nullptr, Option != nullptr && *Option});
  }
  return Items;
}

TWindowOptions Toggled(TWindowOptions Options, TMenuCommand Command) {
  if (bool* Option = OptionOf(Options, Command)) *Option = !*Option;
  return Options;
}

std::string_view SettingName(TMenuCommand Option) {
  for (const TItemWords& Words : kItems)
    if (Words.Command == Option) return Words.Setting;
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
  for (const TItemWords& Words : kItems) {
    if (Words.Setting.empty()) continue;
    const std::optional<TStoredValue> Stored = Store.Value(Words.Setting);
    if (!Stored) continue;
    if (const std::optional<bool> Value = BoolOf(*Stored)) {
      *OptionOf(m_Options, Words.Command) = *Value;
      continue;
    }
    m_Problems.push_back("koyomi: the setting " + std::string(Words.Setting) + " in " + Where +
                         " is " + Shown(*Stored) + ", not true or false; it stays off");
  }
}

std::string TWindowSettings::Remember(const TWindowOptions& Options) {
  std::string Failed;
  TWindowOptions Wanted = Options;
  for (const TItemWords& Words : kItems) {
    if (Words.Setting.empty()) continue;
    const bool Value = *OptionOf(Wanted, Words.Command);
    bool& Now = *OptionOf(m_Options, Words.Command);
    if (Value == Now) continue;
    Now = Value;
    if (!m_Writable) continue;
    if (std::string Why = m_Store.Write(Words.Setting, Value); !Why.empty() && Failed.empty())
      Failed = std::move(Why);
  }
  if (Failed.empty() || m_ToldUnsaved) return {};
  m_ToldUnsaved = true;
  return "koyomi: the settings could not be saved in " + Place(m_Store) + " (" +
         Failed + "); changes last until koyomi closes";
}

}  // namespace koyomi
