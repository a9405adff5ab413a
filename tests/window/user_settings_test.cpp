// The Qt face's settings file as the window opens it: which contents read
// as settings and which as a damaged file that must never be written.
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <string>

namespace {

using koyomi::TSettingsStore;
using TState = TSettingsStore::TState;

// The user's settings as the window opens them with XDG_CONFIG_HOME at
// Config; the variable is left as it was.
std::unique_ptr<TSettingsStore> OpenIn(const QString& Config) {
  const bool WasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
  const QByteArray Was = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", Config.toUtf8());
  auto Store = koyomi::platform::OpenUserSettings();
  if (WasSet) qputenv("XDG_CONFIG_HOME", Was);
  else qunsetenv("XDG_CONFIG_HOME");
  return Store;
}

// Guards against a file QSettings reads without an error but would rewrite
// without its unreadable lines counting as sound, and against a sound file
// (a byte-order mark, comments, blank lines) counting as damaged.
TEST(QtUserSettings, DamagedWhenQSettingsWouldDropALine) {
  struct Row {
    const char* Name;
    std::string Content;
    TState State;
  };
  const Row Rows[] = {
      {"as written", "[General]\nShowRokuyo=true\nAlwaysOnTop=false\n", TState::Read},
      {"mark, comments, blanks", "\xEF\xBB\xBF; mine\n# also\n\n[General]\r\nShowRokuyo = true\r\n",
       TState::Read},
      {"a wrong value", "[General]\nShowWeekNumbers=maybe\n", TState::Read},
      {"empty", "", TState::Read},
      {"section never closed", "[General\nShowRokuyo=true\n", TState::Damaged},
      {"a line of no setting", "[General]\nShowRokuyo=true\nShowWeekNumbers\n", TState::Damaged},
      {"a NUL byte", std::string("[General]\nShowRokuyo=true\0\n", 27), TState::Damaged},
      {"not UTF-8", "[General]\nShowRokuyo=\xFF\xFE\n", TState::Damaged},
  };
  QTemporaryDir Home;
  ASSERT_TRUE(Home.isValid());
  int Case = 0;
  for (const Row& R : Rows) {
    // A folder each: QSettings keeps what it read of a path.
    const QString Config = Home.filePath(QString::number(Case++));
    ASSERT_TRUE(QDir().mkpath(Config + "/koyomi"));
    QFile File(Config + "/koyomi/koyomi.conf");
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(R.Content.data(), static_cast<qint64>(R.Content.size()));
    File.close();
    const auto Store = OpenIn(Config);
    EXPECT_EQ(Store->State(), R.State) << R.Name;
    if (R.State == TState::Damaged) {
      EXPECT_NE(Store->Write("AlwaysOnTop", true), "") << R.Name;
      ASSERT_TRUE(File.open(QIODevice::ReadOnly));
      EXPECT_EQ(File.readAll().toStdString(), R.Content) << R.Name << ": rewritten";
      File.close();
    }
  }
}

// Guards against writing a file damaged since the window read it (by the
// user's editor, another program): QSettings would drop what it cannot read.
TEST(QtUserSettings, FileDamagedSinceStartIsNotWritten) {
  for (const std::string Damaged : {"[General\nShowRokuyo=true\n", "[General]\nmy notes\n"}) {
    QTemporaryDir Config;
    ASSERT_TRUE(Config.isValid());
    ASSERT_TRUE(QDir().mkpath(Config.filePath("koyomi")));
    QFile File(Config.filePath("koyomi/koyomi.conf"));
    const auto Put = [&File](const std::string& Content) {
      ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
      File.write(Content.data(), static_cast<qint64>(Content.size()));
      File.close();
    };
    Put("[General]\nShowRokuyo=true\nAlwaysOnTop=false\n");
    const auto Store = OpenIn(Config.path());
    ASSERT_EQ(Store->State(), TState::Read);
    Put(Damaged);
    EXPECT_EQ(Store->Write("ShowWeekNumbers", true), "the file is damaged") << Damaged;
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    EXPECT_EQ(File.readAll().toStdString(), Damaged);
    File.close();
  }
}

}  // namespace
