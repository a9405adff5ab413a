// The user's settings on the Qt face: the file
// $XDG_CONFIG_HOME/koyomi/koyomi.conf (~/.config when unset), an INI file
// read and written through QSettings, which writes a whole new file beside
// the old one and renames it over it (QSaveFile), under a lock file.
#include "platform/settings.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <cstdio>

namespace koyomi::platform {

namespace {

class TQtSettingsStore final : public TSettingsStore {
 public:
  explicit TQtSettingsStore(QString Path)
      : m_Path(std::move(Path)), m_Settings(m_Path, QSettings::IniFormat) {}

  std::string Where() const override { return m_Path.toStdString(); }

  TState State() const override { return StateOf(m_Settings); }

  std::optional<TStoredValue> Value(std::string_view Name) const override {
    const QVariant Stored = m_Settings.value(Key(Name));
    if (!Stored.isValid()) return std::nullopt;
    // A line "Name=text" reads as a string; a list ("a, b"), bytes or a
    // serialised value as something else.
    if (Stored.typeId() == QMetaType::QString)
      return TStoredValue{TStoredValue::TKind::Text, Stored.toString().toStdString()};
    return TStoredValue{};
  }

  // A file read again now: one damaged since start (another program, the
  // user's editor) is left alone, as QSettings would rewrite it without the
  // lines it cannot read.
  std::string Write(std::string_view Name, bool Value) override {
    QSettings Now(m_Path, QSettings::IniFormat);
    switch (StateOf(Now)) {
      case TState::Read: break;
      case TState::Unreadable: return "the file cannot be read";
      case TState::Damaged: return "the file is damaged";
    }
    Now.setValue(Key(Name), Value);
    Now.sync();
    if (Now.status() == QSettings::NoError) return {};
    const QFileInfo File(m_Path);
    if (File.exists() && !File.isWritable()) return "the file is read-only";
    const QFileInfo Folder(File.absolutePath());
    if (Folder.exists() && !Folder.isWritable()) return "its folder cannot be written";
    return "the file could not be written";
  }

 private:
  static QString Key(std::string_view Name) {
    return QString::fromUtf8(Name.data(), static_cast<qsizetype>(Name.size()));
  }

  static TState StateOf(const QSettings& Settings) {
    switch (Settings.status()) {
      case QSettings::NoError: return TState::Read;
      case QSettings::AccessError: return TState::Unreadable;
      case QSettings::FormatError: return TState::Damaged;
    }
    return TState::Damaged;
  }

  QString m_Path;
  QSettings m_Settings;
};

}  // namespace

std::unique_ptr<TSettingsStore> OpenUserSettings() {
  const QString Config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return std::make_unique<TQtSettingsStore>(Config + QStringLiteral("/koyomi/koyomi.conf"));
}

void TellUser(const std::string& Line) {
  std::fprintf(stderr, "%s\n", Line.c_str());
  std::fflush(stderr);
}

}  // namespace koyomi::platform
