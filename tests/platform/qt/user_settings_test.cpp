// The Qt face's settings file as the window opens it: which contents read
// as settings and which as a damaged file that must never be written, what
// is no file to read, and a write that keeps the user's lines.
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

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

// Guards against a file with lines a write could not keep counting as
// sound, and against a sound file (a byte-order mark, comments, blank
// lines) counting as damaged.
TEST(QtUserSettings, DamagedWhenAWriteWouldDropALine) {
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
      {"64 KiB, the most read", "[General]\n" + std::string(65536 - 10, '#'), TState::Read},
      {"a byte more", "[General]\n" + std::string(65536 - 9, '#'), TState::Unreadable},
  };
  QTemporaryDir Home;
  ASSERT_TRUE(Home.isValid());
  int Case = 0;
  for (const Row& R : Rows) {
    // A folder each, so that no case sees another's file.
    const QString Config = Home.filePath(QString::number(Case++));
    ASSERT_TRUE(QDir().mkpath(Config + "/koyomi"));
    QFile File(Config + "/koyomi/koyomi.conf");
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(R.Content.data(), static_cast<qint64>(R.Content.size()));
    File.close();
    const auto Store = OpenIn(Config);
    EXPECT_EQ(Store->State(), R.State) << R.Name;
    if (R.State != TState::Read) {
      EXPECT_NE(Store->Write("AlwaysOnTop", true), "") << R.Name;
      ASSERT_TRUE(File.open(QIODevice::ReadOnly));
      EXPECT_EQ(File.readAll().toStdString(), R.Content) << R.Name << ": rewritten";
      File.close();
    }
  }
}

// Guards against writing a file damaged since the window read it (by the
// user's editor, another program): a write would drop what it cannot read.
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

// Guards against a read that waits (a FIFO without a writer) or never ends
// (a device): neither is a file, so both are unreadable at once and never
// written.
TEST(QtUserSettings, WhatIsNoFileIsUnreadable) {
  QTemporaryDir Config;
  ASSERT_TRUE(Config.isValid());
  ASSERT_TRUE(QDir().mkpath(Config.filePath("koyomi")));
  const QByteArray Path = QFile::encodeName(Config.filePath("koyomi/koyomi.conf"));
  ASSERT_EQ(mkfifo(Path.constData(), 0600), 0);
  auto Store = OpenIn(Config.path());
  EXPECT_EQ(Store->State(), TState::Unreadable) << "a FIFO";
  EXPECT_EQ(Store->Write("AlwaysOnTop", true), "the file cannot be read") << "a FIFO";
  ASSERT_EQ(unlink(Path.constData()), 0);
  ASSERT_EQ(symlink("/dev/zero", Path.constData()), 0);
  Store = OpenIn(Config.path());
  EXPECT_EQ(Store->State(), TState::Unreadable) << "a link to /dev/zero";
  EXPECT_EQ(Store->Write("AlwaysOnTop", true), "the file cannot be read") << "a link to /dev/zero";
}

// Guards against a write losing what the user wrote: comments, blank lines,
// keys of another version and other sections stay, in their order.
TEST(QtUserSettings, AWriteKeepsTheUsersLines) {
  QTemporaryDir Config;
  ASSERT_TRUE(Config.isValid());
  ASSERT_TRUE(QDir().mkpath(Config.filePath("koyomi")));
  QFile File(Config.filePath("koyomi/koyomi.conf"));
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  File.write("; mine\n[General]\nShowRokuyo=true\nTheme=dark\n\n[Later]\nZoom=2\n");
  File.close();
  const auto Store = OpenIn(Config.path());
  ASSERT_EQ(Store->State(), TState::Read);
  EXPECT_EQ(Store->Write("ShowRokuyo", false), "");
  EXPECT_EQ(Store->Write("AlwaysOnTop", true), "");
  ASSERT_TRUE(File.open(QIODevice::ReadOnly));
  EXPECT_EQ(File.readAll().toStdString(),
            "; mine\n[General]\nShowRokuyo=false\nTheme=dark\nAlwaysOnTop=true\n\n[Later]\nZoom=2\n");
  EXPECT_FALSE(QFile::exists(Config.filePath("koyomi/koyomi.conf.lock")));
}

}  // namespace
