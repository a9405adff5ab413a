// The user's settings on the Qt face: the file
// $XDG_CONFIG_HOME/koyomi/koyomi.conf (~/.config when unset), an INI file
// read and changed through the settings file's grammar. A change writes a
// whole new file beside the old one and renames it over it (QSaveFile),
// under a lock file.
#include "platform/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <cerrno>
#include <string>

#include "impl.h"
#include "settings/settings_file.h"

namespace koyomi::platform {

namespace {

// The file's bytes as read now; Absent with no file (nor a folder for it).
struct TFileBytes {
  enum class TState { Absent, Read, Unreadable } State = TState::Absent;
  std::string Bytes;
};

// Only a regular file of at most kMaxSettingsFileSize is read, and nothing
// waits: a FIFO, a device or a huge file is unreadable at once.
TFileBytes ReadFileAt(const QString& Path) {
  using TState = TFileBytes::TState;
  const QByteArray Name = QFile::encodeName(Path);
  const int File = ::open(Name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (File < 0)
    return {errno == ENOENT || errno == ENOTDIR ? TState::Absent : TState::Unreadable, {}};
  TFileBytes Read{TState::Unreadable, {}};
  struct stat Status {};
  if (::fstat(File, &Status) == 0 && S_ISREG(Status.st_mode) &&
      Status.st_size <= static_cast<off_t>(kMaxSettingsFileSize)) {
    // One byte more than allowed tells a file that grew while read.
    std::string Bytes(kMaxSettingsFileSize + 1, '\0');
    std::size_t Got = 0;
    for (;;) {
      const ssize_t N = ::read(File, Bytes.data() + Got, Bytes.size() - Got);
      if (N < 0 && errno == EINTR) continue;
      if (N < 0) break;
      Got += static_cast<std::size_t>(N);
      if (N == 0 || Got == Bytes.size()) {
        if (Got <= kMaxSettingsFileSize) {
          Bytes.resize(Got);
          Read = {TState::Read, std::move(Bytes)};
        }
        break;
      }
    }
  }
  ::close(File);
  return Read;
}

// What the file at Path holds now, as a store's state and values.
TSettingsFileText ReadSettingsAt(const QString& Path) {
  const TFileBytes File = ReadFileAt(Path);
  switch (File.State) {
    case TFileBytes::TState::Absent: return {};
    case TFileBytes::TState::Read: return ReadSettingsFile(File.Bytes);
    case TFileBytes::TState::Unreadable: break;
  }
  return {TSettingsStore::TState::Unreadable, {}};
}

class TQtSettingsStore final : public TSettingsStore {
 public:
  explicit TQtSettingsStore(QString Path)
      : m_Path(std::move(Path)), m_File(ReadSettingsAt(m_Path)) {}

  std::string Where() const override { return m_Path.toStdString(); }

  TState State() const override { return m_File.State; }

  std::optional<TStoredValue> Value(std::string_view Name) const override {
    const auto It = m_File.Values.find(Name);
    if (It == m_File.Values.end()) return std::nullopt;
    return It->second;
  }

  // The file read again now, under the lock: one damaged since start
  // (another program, the user's editor) is left alone, and what others
  // wrote since is kept.
  std::string Write(std::string_view Name, bool Value) override {
    return WriteText(Name, Value ? "true" : "false");
  }
  std::string WriteNumber(std::string_view Name, unsigned Value) override {
    return WriteText(Name, std::to_string(Value));
  }

 private:
  std::string WriteText(std::string_view Name, const std::string& Value) {
    const QFileInfo File(m_Path);
    QDir().mkpath(File.absolutePath());
    QLockFile Lock(m_Path + QStringLiteral(".lock"));
    // Another koyomi holds the lock only while it writes; a longer wait
    // would hold up the window, and the change is then told as not saved.
    constexpr int kLockWaitMs = 2000;
    if (Lock.tryLock(kLockWaitMs)) {
      const TFileBytes Now = ReadFileAt(m_Path);
      if (Now.State == TFileBytes::TState::Unreadable) return "the file cannot be read";
      if (ReadSettingsFile(Now.Bytes).State != TState::Read) return "the file is damaged";
      if (!File.exists() || File.isWritable()) {
        const std::string Text = WithSetting(Now.Bytes, Name, Value);
        QSaveFile Save(m_Path);
        if (Save.open(QIODevice::WriteOnly) &&
            Save.write(Text.data(), static_cast<qint64>(Text.size())) ==
                static_cast<qint64>(Text.size()) &&
            Save.commit())
          return {};
      }
    }
    if (File.exists() && !File.isWritable()) return "the file is read-only";
    const QFileInfo Folder(File.absolutePath());
    if (Folder.exists() && !Folder.isWritable()) return "its folder cannot be written";
    return "the file could not be written";
  }

  QString m_Path;
  TSettingsFileText m_File;
};

}  // namespace

namespace qt {

std::optional<std::string> ReadSmallFile(const QString& Path, bool& Absent) {
  TFileBytes File = ReadFileAt(Path);
  Absent = File.State == TFileBytes::TState::Absent;
  if (File.State != TFileBytes::TState::Read) return std::nullopt;
  return std::move(File.Bytes);
}

}  // namespace qt

std::unique_ptr<TSettingsStore> OpenUserSettings() {
  const QString Config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return std::make_unique<TQtSettingsStore>(Config + QStringLiteral("/koyomi/koyomi.conf"));
}

}  // namespace koyomi::platform
