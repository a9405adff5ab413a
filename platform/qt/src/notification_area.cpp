// The notification area and the start at sign-in on a freedesktop.org
// desktop: QSystemTrayIcon (a StatusNotifier item, or an XEmbed tray icon
// where no host for those runs) and the XDG autostart entry.
#include "platform/notification_area.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSystemTrayIcon>

#include "impl.h"
#include "settings/notification_area.h"

namespace koyomi::platform {

struct TNotificationIcon::TImpl {
  QSystemTrayIcon Icon;
  QMenu Menu;
};

TNotificationIcon::TNotificationIcon() : m_Impl(std::make_unique<TImpl>()) {
  m_Impl->Menu.setObjectName(QStringLiteral("NotificationMenu"));
  QObject::connect(&m_Impl->Icon, &QSystemTrayIcon::activated,
                   [this](QSystemTrayIcon::ActivationReason Reason) {
                     if (Reason == QSystemTrayIcon::Trigger && OnClick) OnClick();
                   });
  QObject::connect(&m_Impl->Menu, &QMenu::aboutToShow, [this] {
    if (MenuItems) qt::FillNativeMenu(m_Impl->Menu, MenuItems());
  });
  // The command may remove this very icon and its menu, which is still in
  // its own event handler: it is done from the loop, if the icon lives.
  QObject::connect(&m_Impl->Menu, &QMenu::triggered, [this](QAction* Chosen) {
    const int Command = Chosen->data().toInt();
    const QPointer<QSystemTrayIcon> Alive = &m_Impl->Icon;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this, Alive, Command] {
          if (!Alive) return;
          const auto Choose = OnMenuCommand;  // may go with the icon
          if (Choose) Choose(Command);
        },
        Qt::QueuedConnection);
  });
  m_Impl->Icon.setContextMenu(&m_Impl->Menu);
}

TNotificationIcon::~TNotificationIcon() { m_Impl->Icon.hide(); }

// The sizes trays draw their icons at (an XEmbed tray's own height picks
// among them); Qt scales the nearest for any other.
void TNotificationIcon::SetPicture(const std::function<void(TCanvas&, int)>& Paint) {
  QIcon Icon;
  for (const int Size : {16, 22, 24, 32, 48, 64}) {
    QImage Image(Size, Size, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::transparent);
    {
      QPainter Painter(&Image);
      qt::PaintWithCanvas(Painter, [&](TCanvas& Canvas) { Paint(Canvas, Size); });
    }
    Icon.addPixmap(QPixmap::fromImage(Image));
  }
  m_Impl->Icon.setIcon(Icon);
  m_Impl->Icon.show();
}

void TNotificationIcon::SetTip(const std::string& Tip) {
  m_Impl->Icon.setToolTip(QString::fromStdString(Tip));
}

std::string TNotificationIcon::Tip() const { return m_Impl->Icon.toolTip().toStdString(); }

bool TNotificationIcon::InTray() const {
  return m_Impl->Icon.isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

namespace {

QString AutostartPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/autostart/") + QLatin1String(kAutostartFile);
}

std::string Line(const QString& Path, const char* What) {
  return "koyomi: the autostart entry " + Path.toStdString() + " " + What;
}

}  // namespace

// On writes the entry whole beside the old one and renames it over it; a
// user's own entry of that name is neither overwritten nor removed.
std::string StartAtSignIn(bool On) {
  const QString Path = AutostartPath();
  bool Absent = false;
  const std::optional<std::string> Now = qt::ReadSmallFile(Path, Absent);
  const bool Ours = Now && IsOurAutostartEntry(*Now);
  if (!Absent && !Ours) {
    if (!On) return {};
    return Line(Path, "is not Koyomi's own: it is left as it is");
  }
  if (!On) {
    if (Absent || QFile::remove(Path)) return {};
    return Line(Path, "could not be removed");
  }
  const QString Program = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
  if (Program.isEmpty()) return Line(Path, "was not written: the program's path is unknown");
  const std::string Text = AutostartEntry(Program.toStdString());
  QDir().mkpath(QFileInfo(Path).absolutePath());
  QSaveFile Save(Path);
  if (Save.open(QIODevice::WriteOnly) &&
      Save.write(Text.data(), static_cast<qint64>(Text.size())) ==
          static_cast<qint64>(Text.size()) &&
      Save.commit())
    return {};
  return Line(Path, "could not be written");
}

}  // namespace koyomi::platform
