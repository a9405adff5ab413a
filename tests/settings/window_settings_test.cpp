// The user's settings for the window, against a store that records what is
// written: their names, the values they take and the line said of each
// problem.
#include "settings/window_settings.h"

#include <gtest/gtest.h>

#include <map>

namespace koyomi {
namespace {

using TCommand = TMenuCommand;

// A store as a face's: values by name, a state, and writes recorded (or
// refused with a reason).
class TFakeStore final : public TSettingsStore {
 public:
  std::map<std::string, TStoredValue, std::less<>> Values;
  TState Read = TState::Read;
  std::string Refuse;  // the reason a write fails, empty when it succeeds
  std::vector<std::pair<std::string, std::string>> Written;  // as a file's text

  std::string Where() const override { return "/home/u/.config/koyomi/koyomi.conf"; }
  TState State() const override { return Read; }
  std::optional<TStoredValue> Value(std::string_view Name) const override {
    const auto It = Values.find(Name);
    return It == Values.end() ? std::nullopt : std::optional(It->second);
  }
  std::string Write(std::string_view Name, bool Value) override {
    return WriteText(Name, Value ? "true" : "false");
  }
  std::string WriteNumber(std::string_view Name, unsigned Value) override {
    return WriteText(Name, std::to_string(Value));
  }
  std::string WriteText(std::string_view Name, std::string Value) {
    if (!Refuse.empty()) return Refuse;
    Written.emplace_back(Name, Value);
    Values[std::string(Name)] = {TStoredValue::TKind::Text, std::move(Value)};
    return {};
  }
};

TStoredValue Text(std::string Value) { return {TStoredValue::TKind::Text, std::move(Value)}; }
TStoredValue Number(unsigned long long Value) { return {TStoredValue::TKind::Number, {}, Value}; }

TEST(WindowSettings, NamesAndValuesAsStored) {
  EXPECT_EQ(SettingName(TCommand::ShowRokuyo), "ShowRokuyo");
  EXPECT_EQ(SettingName(TCommand::ShowWeekNumbers), "ShowWeekNumbers");
  EXPECT_EQ(SettingName(TCommand::MondayFirst), "WeekStartsOnMonday");
  EXPECT_EQ(SettingName(TCommand::AlwaysOnTop), "AlwaysOnTop");
  EXPECT_EQ(SettingName(TCommand::FollowDesktopColours), "FollowDesktopColours");
  EXPECT_EQ(SettingName(TCommand::OpenAtToday), "OpenAtToday");
  EXPECT_EQ(SettingName(TCommand::ShowInNotificationArea), "ShowInNotificationArea");
  EXPECT_EQ(SettingName(TCommand::StartAtSignIn), "StartAtSignIn");
  for (const TCommand Zoom : {TCommand::Zoom100, TCommand::Zoom200, TCommand::ZoomFollowScreen})
    EXPECT_EQ(SettingName(Zoom), "Zoom");
  EXPECT_EQ(SettingName(TCommand::GoToToday), "");
  EXPECT_EQ(SettingName(TCommand::Quit), "");

  TFakeStore Empty;
  EXPECT_EQ(TWindowSettings(Empty).Options(), TWindowOptions{});
  EXPECT_TRUE(TWindowSettings(Empty).Problems().empty());

  // A settings file's text in any case, the registry's numbers.
  TFakeStore Store;
  Store.Values = {{"ShowRokuyo", Text("True")},
                  {"ShowWeekNumbers", Number(1)},
                  {"WeekStartsOnMonday", Text("1")},
                  {"AlwaysOnTop", Text("false")},
                  {"FollowDesktopColours", Number(1)},
                  {"OpenAtToday", Text("TRUE")},
                  {"ShowInNotificationArea", Text("0")},
                  {"StartAtSignIn", Text("true")},
                  {"Zoom", Text("150")},
                  {"Theme", Text("a later version's")}};
  const TWindowSettings Settings(Store);
  EXPECT_EQ(Settings.Options(),
            (TWindowOptions{true, true, true, false, 150, true, true, false, true}));
  EXPECT_TRUE(Settings.Problems().empty());
}

// Zoom: 100, 125, 150, 200 or 0 (the screen's), as digits or a number;
// anything else is 100 with one line.
TEST(WindowSettings, ZoomIsAStepOrTheScreens) {
  const struct {
    TStoredValue Value;
    int Zoom;
    const char* Shown;  // in the line, when it is no zoom
  } Rows[] = {
      {Text("100"), 100, nullptr},  {Text("125"), 125, nullptr}, {Number(200), 200, nullptr},
      {Text("0"), kZoomFollowScreen, nullptr},
      {Number(0), kZoomFollowScreen, nullptr},
      {Text("300"), 100, "'300'"},  {Text("150 "), 100, "'150 '"}, {Text("+150"), 100, "'+150'"},
      {Text("00"), 100, "'00'"}, {Text("1e2"), 100, "'1e2'"},  {Text(""), 100, "''"},
      {Number(175), 100, "175"},    {{}, 100, "of another type"},
  };
  for (const auto& R : Rows) {
    TFakeStore Store;
    Store.Values = {{"Zoom", R.Value}, {"AlwaysOnTop", Text("true")}};
    const TWindowSettings Settings(Store);
    EXPECT_EQ(Settings.Options().Zoom, R.Zoom) << R.Value.Text;
    EXPECT_TRUE(Settings.Options().AlwaysOnTop);
    if (R.Shown)
      EXPECT_EQ(Settings.Problems(),
                std::vector<std::string>{
                    std::string("koyomi: the setting Zoom in '/home/u/.config/koyomi/koyomi.conf' "
                                "is ") +
                    R.Shown + ", not 100, 125, 150, 200 or 0; it stays at 100"});
    else
      EXPECT_TRUE(Settings.Problems().empty()) << R.Value.Text;
  }
}

// A value of the wrong type leaves its option off and says so in one line;
// the others still count.
TEST(WindowSettings, AValueOfTheWrongTypeIsOffWithOneLine) {
  const struct {
    TStoredValue Value;
    const char* Line;
  } Rows[] = {
      {Text("yes"), "koyomi: the setting ShowRokuyo in '/home/u/.config/koyomi/koyomi.conf' is "
                    "'yes', not true or false; it stays off"},
      {Number(7), "koyomi: the setting ShowRokuyo in '/home/u/.config/koyomi/koyomi.conf' is 7, "
                  "not true or false; it stays off"},
      {{}, "koyomi: the setting ShowRokuyo in '/home/u/.config/koyomi/koyomi.conf' is of another "
           "type, not true or false; it stays off"},
      // A terminal's escape is shown, never obeyed.
      {Text("\x1b[2J"), "koyomi: the setting ShowRokuyo in '/home/u/.config/koyomi/koyomi.conf' "
                        "is '\\x1B[2J', not true or false; it stays off"},
  };
  for (const auto& R : Rows) {
    TFakeStore Store;
    Store.Values = {{"ShowRokuyo", R.Value}, {"AlwaysOnTop", Text("true")}};
    const TWindowSettings Settings(Store);
    EXPECT_EQ(Settings.Problems(), std::vector<std::string>{R.Line});
    EXPECT_FALSE(Settings.Options().ShowRokuyo);
    EXPECT_TRUE(Settings.Options().AlwaysOnTop);
  }
}

// A damaged or unreadable store gives the defaults and one line, and is
// never written: what it holds stays for the user to mend.
TEST(WindowSettings, ADamagedOrUnreadableStoreIsReadAsDefaultsAndNeverWritten) {
  const struct {
    TSettingsStore::TState State;
    const char* Line;
  } Rows[] = {
      {TSettingsStore::TState::Damaged,
       "koyomi: the settings in '/home/u/.config/koyomi/koyomi.conf' are damaged; the window "
       "starts as it is stored, and changes are not saved until the file is mended or removed"},
      {TSettingsStore::TState::Unreadable,
       "koyomi: the settings in '/home/u/.config/koyomi/koyomi.conf' cannot be read; the window "
       "starts as it is stored, and changes are not saved"},
  };
  for (const auto& R : Rows) {
    TFakeStore Store;
    Store.Read = R.State;
    Store.Values = {{"ShowRokuyo", Text("true")}};
    TWindowSettings Settings(Store);
    EXPECT_EQ(Settings.Options(), TWindowOptions{});
    EXPECT_EQ(Settings.Problems(), std::vector<std::string>{R.Line});
    EXPECT_EQ(Settings.Remember({true, true, false, false}), "");
    EXPECT_TRUE(Store.Written.empty());
    EXPECT_EQ(Settings.Options(), (TWindowOptions{true, true, false, false}));
  }
}

// Only what the user changed is written, that setting alone: the others
// (a bad value, another version's) stay as they are.
TEST(WindowSettings, OnlyTheChangedSettingIsWritten) {
  TFakeStore Store;
  Store.Values = {{"ShowRokuyo", Text("maybe")}, {"Theme", Text("dark")}};
  TWindowSettings Settings(Store);
  TWindowOptions Options = Settings.Options();
  EXPECT_EQ(Settings.Remember(Options), "");
  EXPECT_TRUE(Store.Written.empty());
  Options.MondayFirst = true;
  EXPECT_EQ(Settings.Remember(Options), "");
  Options.MondayFirst = false;
  Options.AlwaysOnTop = true;
  EXPECT_EQ(Settings.Remember(Options), "");
  Options.Zoom = kZoomFollowScreen;
  Options.StartAtSignIn = true;
  EXPECT_EQ(Settings.Remember(Options), "");
  EXPECT_EQ(Store.Written, (std::vector<std::pair<std::string, std::string>>{
                               {"WeekStartsOnMonday", "true"},
                               {"WeekStartsOnMonday", "false"},
                               {"AlwaysOnTop", "true"},
                               {"StartAtSignIn", "true"},
                               {"Zoom", "0"}}));
  EXPECT_EQ(Store.Values["ShowRokuyo"].Text, "maybe");
  EXPECT_EQ(Store.Values["Theme"].Text, "dark");
}

// A store that cannot be written (read-only, a full disk) is told once a
// run; the options still change.
TEST(WindowSettings, AFailedWriteIsToldOnce) {
  TFakeStore Store;
  Store.Refuse = "Permission denied";
  TWindowSettings Settings(Store);
  EXPECT_EQ(Settings.Remember({true, false, false, false}),
            "koyomi: the settings could not be saved in '/home/u/.config/koyomi/koyomi.conf' "
            "(Permission denied); changes last until koyomi closes");
  EXPECT_EQ(Settings.Remember({true, true, false, false}), "");
  EXPECT_EQ(Settings.Options(), (TWindowOptions{true, true, false, false}));
}

}  // namespace
}  // namespace koyomi
