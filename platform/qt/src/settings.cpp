// The user's settings on the Qt face: the file
// $XDG_CONFIG_HOME/koyomi/koyomi.conf (~/.config when unset), an INI file
// read and written through QSettings, which writes a whole new file beside
// the old one and renames it over it (QSaveFile), under a lock file.
#include "platform/settings.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringList>
#include <cstdio>

namespace koyomi::platform {

namespace {

// Whether the file at Path holds what QSettings passes over without a word
// and drops when it writes the file again: NUL bytes, bytes that are not
// UTF-8, or a line that is neither blank, a comment, a [section] nor a
// key=value. Such a file is damaged as one QSettings cannot parse is. A
// section never closed is looked for here too: QSettings says so only when
// it parses the file, not when another QSettings of the same path shares
// what it read (as when a change is written).
bool HoldsUnreadableLines(const QString& Path) {
  QFile File(Path);
  if (!File.open(QIODevice::ReadOnly)) return false;  // absent, or QSettings says
  QByteArray Bytes = File.readAll();
  if (Bytes.startsWith("\xEF\xBB\xBF")) Bytes.remove(0, 3);
  if (Bytes.contains('\0')) return true;
  QStringDecoder Utf8(QStringDecoder::Utf8);
  const QString Text = Utf8(Bytes);
  if (Utf8.hasError()) return true;
  for (const QString& Line : Text.split(QLatin1Char('\n'))) {
    const QString Trimmed = Line.trimmed();
    if (Trimmed.startsWith(QLatin1Char('['))) {
      if (!Trimmed.contains(QLatin1Char(']'))) return true;
      continue;
    }
    if (Trimmed.isEmpty() || Trimmed.startsWith(QLatin1Char(';')) ||
        Trimmed.startsWith(QLatin1Char('#')) || Trimmed.contains(QLatin1Char('=')))
      continue;
    return true;
  }
  return false;
}

class TQtSettingsStore final : public TSettingsStore {
 public:
  explicit TQtSettingsStore(QString Path)
      : m_Path(std::move(Path)),
        m_Settings(m_Path, QSettings::IniFormat),
        m_State(StateOf(m_Settings, m_Path)) {}

  std::string Where() const override { return m_Path.toStdString(); }

  TState State() const override { return m_State; }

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
    switch (StateOf(Now, m_Path)) {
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

  static TState StateOf(const QSettings& Settings, const QString& Path) {
    switch (Settings.status()) {
      case QSettings::NoError: return HoldsUnreadableLines(Path) ? TState::Damaged : TState::Read;
      case QSettings::AccessError: return TState::Unreadable;
      case QSettings::FormatError: return TState::Damaged;
    }
    return TState::Damaged;
  }

  QString m_Path;
  QSettings m_Settings;
  TState m_State;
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
