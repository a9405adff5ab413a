// TControl, TForm and TApplication on Qt Widgets.
#include "platform/forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QIcon>
#include <QPointer>
#include <QShowEvent>
#include <QStringList>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "accessible_calendar.h"
#include "impl.h"
#include "platform/qt/graphics.h"
#include "platform/qt/widgets.h"
#include "runtime_dir.h"

namespace koyomi::platform {

namespace qt {

QWidget* Widget(const TControl& Control) { return Control.Impl().Widget.data(); }

namespace {

// The form's window: raises OnShow when the program shows it.
class TFormWidget final : public QWidget {
 public:
  explicit TFormWidget(TForm& Form) : QWidget(nullptr, Qt::Window), m_Form(Form) {
    setAutoFillBackground(true);
    // The program's icon, MAINICON, when the program carries it.
    const QString Icon = QStringLiteral(":/koyomi/MAINICON.png");
    if (QFile::exists(Icon)) setWindowIcon(QIcon(Icon));
  }

 protected:
  void showEvent(QShowEvent* Event) override {
    QWidget::showEvent(Event);
    if (!Event->spontaneous() && m_Form.OnShow) m_Form.OnShow(&m_Form);
  }

  void closeEvent(QCloseEvent* Event) override {
    TCloseAction Action = caFree;
    if (m_Form.OnClose) m_Form.OnClose(&m_Form, Action);
    if (Action == caFree) return QWidget::closeEvent(Event);
    Event->ignore();
    if (Action == caHide) hide();
  }

 private:
  TForm& m_Form;
};

}  // namespace
}  // namespace qt

// ---- TControl

TControl::TControl(TComponent* Owner, std::unique_ptr<TImpl>&& Impl)
    : TComponent(Owner), m_Impl(std::move(Impl)) {
  m_Width = m_Impl->Widget->width();
  m_Height = m_Impl->Widget->height();
}

TControl::~TControl() = default;

bool TControl::IsTopLevel() const { return m_Impl->Widget && m_Impl->Widget->isWindow(); }

void TControl::SizeTopLevel(int Width, int Height) {
  if (QWidget* W = m_Impl->Widget) W->resize(Width, Height);
}

void TControl::PlaceInParent(int Left, int Top, int Width, int Height) {
  if (QWidget* W = m_Impl->Widget) W->setGeometry(Left, Top, Width, Height);
}

void TControl::SetName(const std::string& Name) {
  TComponent::SetName(Name);
  if (m_Impl->Widget) m_Impl->Widget->setObjectName(QString::fromStdString(Name));
}

// ---- TForm

TForm::TForm()
    : TControl(nullptr, std::make_unique<TImpl>(new qt::TFormWidget(*this))) {
  SetColor(m_Color);
  SetBorderIcons(m_BorderIcons);
}

TForm::~TForm() {
  // The controls' widgets lie in the form's; they go first.
  DestroyComponents();
}

void TForm::SetCaption(const std::string& Caption) {
  m_Caption = Caption;
  Impl().Widget->setWindowTitle(QString::fromStdString(Caption));
}

void TForm::SetColor(TColor Color) {
  m_Color = Color;
  QWidget& W = *Impl().Widget;
  QPalette P = W.palette();
  P.setColor(QPalette::Window, qt::ToQColor(DrawnColor(qt::SystemColors(P))));
  W.setPalette(P);
}

void TForm::SetColorScheme(const koyomi::TColorScheme& Scheme) {
  if (Scheme == m_ColorScheme) return;
  m_ColorScheme = Scheme;
  SetColor(m_Color);
}

void TForm::SetBorderIcons(TBorderIcons Icons) {
  m_BorderIcons = Icons;
  Qt::WindowFlags Flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (Icons & biSystemMenu) Flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (Icons & biMinimize) Flags |= Qt::WindowMinimizeButtonHint;
  if (Icons & biMaximize) Flags |= Qt::WindowMaximizeButtonHint;
  if (Icons & biHelp) Flags |= Qt::WindowContextHelpButtonHint;
  if (m_FormStyle == fsStayOnTop) Flags |= Qt::WindowStaysOnTopHint;
  Impl().Widget->setWindowFlags(Flags);
}

void TForm::SetFont(const TFont& Font) {
  m_Font = Font;
  Impl().Widget->setFont(qt::ToQFont(Font));
}

// Qt takes a window's stacking flags only while it is hidden: a shown form
// is hidden, given them and shown again where it was, with the keyboard
// focus where it was.
void TForm::SetFormStyle(TFormStyle Style) {
  if (Style == m_FormStyle) return;
  m_FormStyle = Style;
  QWidget& W = *Impl().Widget;
  const bool Shown = W.isVisible();
  const QPoint At = W.pos();
  QPointer<QWidget> Focus = W.focusWidget();
  W.setWindowFlag(Qt::WindowStaysOnTopHint, Style == fsStayOnTop);
  if (!Shown) return;
  W.move(At);
  W.show();
  W.activateWindow();
  if (Focus) Focus->setFocus(Qt::OtherFocusReason);
}

void TForm::Show() { Impl().Widget->show(); }

// A hidden window is no window to Qt's count: the program would end with the
// last one closed while its icon still shows, so only Terminate ends it.
void TForm::Hide() {
  QApplication::setQuitOnLastWindowClosed(false);
  Impl().Widget->hide();
}

void TForm::Restore() {
  QApplication::setQuitOnLastWindowClosed(true);
  QWidget& W = *Impl().Widget;
  W.setWindowState((W.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  W.show();
  W.raise();
  W.activateWindow();
}

bool TForm::Showing() const {
  const QWidget& W = *Impl().Widget;
  return W.isVisible() && !W.isMinimized();
}

// ---- TApplication

struct TApplication::TImpl {
  int& Argc;
  char** Argv;
  std::unique_ptr<QApplication> App;
  int ExitCode = 0;
};

namespace {

// Qt 6.4's Wayland client can hang for ever as it closes its connection: its
// event thread waits in wl_display_read_events for a read the main thread
// never finishes, while ~QWaylandDisplay waits for that thread (seen once in
// a dozen starts and quits on a loaded machine, in optimised builds too).
// The window is gone and nothing is left to save by then, so a guard ends
// the process with the loop's status if the tear-down has not finished in
// ten seconds; a tear-down that finishes ends it as always.
void GuardWaylandTearDown(int ExitCode) {
  if (QGuiApplication::platformName() != QLatin1String("wayland")) return;
  std::thread([ExitCode] {
    std::this_thread::sleep_for(std::chrono::seconds{10});
    std::fflush(nullptr);
    std::_Exit(ExitCode);
  }).detach();
}

}  // namespace

TApplication::TApplication(int& Argc, char** Argv)
    : m_Impl(new TImpl{Argc, Argv, nullptr}) {}

TApplication::~TApplication() {
  m_Forms.clear();  // forms go before the QApplication they live in
  if (m_Impl->App) GuardWaylandTearDown(m_Impl->ExitCode);
  m_Impl->App.reset();
}

namespace {

// Qt scales for a dense screen when the desktop says so, through
// QT_SCREEN_SCALE_FACTORS or the screen's own density; our forms are not
// Scaled, so both are set aside. An explicit request of the user still
// scales: QT_ENABLE_HIGHDPI_SCALING=1 keeps Qt's own scaling with the
// desktop's factors, and QT_SCALE_FACTOR is applied by Qt either way.
void SettleScaling() {
  if (qEnvironmentVariableIntValue("QT_ENABLE_HIGHDPI_SCALING") != 0) return;
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
}

// What Qt says while it opens the display is held back: when no display
// can be opened it ends the process with several lines and an abort that
// blame the installation, so the program says in one line what was wrong
// instead and exits with status 2, as for any bad setting. When a display
// was opened, what was held back is said after all.
QStringList* HeldMessages = nullptr;
QtMessageHandler QtOwnHandler = nullptr;

QString Setting(const char* Name) {
  const QString Value = qEnvironmentVariable(Name);
  return Value.isEmpty() ? QStringLiteral("unset") : u'\'' + Value + u'\'';
}

void HoldWhileOpening(QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
  if (Type != QtFatalMsg) {
    HeldMessages->append(qFormatLogMessage(Type, Context, Text));
    return;
  }
  const QString Platform = qEnvironmentVariable("QT_QPA_PLATFORM");
  const QString Line =
      Platform.isEmpty()
          ? QStringLiteral("koyomi: no display found: neither WAYLAND_DISPLAY (%1) nor DISPLAY "
                           "(%2) could be opened")
                .arg(Setting("WAYLAND_DISPLAY"), Setting("DISPLAY"))
          : QStringLiteral("koyomi: no display found: QT_QPA_PLATFORM '%1' could not be "
                           "started (WAYLAND_DISPLAY %2, DISPLAY %3)")
                .arg(Platform, Setting("WAYLAND_DISPLAY"), Setting("DISPLAY"));
  std::fprintf(stderr, "%s\n", Line.toLocal8Bit().constData());
  std::fflush(stderr);
  std::_Exit(2);
}

}  // namespace

void TApplication::Initialize() {
  if (m_Impl->App) return;
  SettleScaling();
  EnsurePrivateRuntimeDir();
  if (QApplication::instance() == nullptr) {
    QStringList Held;
    HeldMessages = &Held;
    QtOwnHandler = qInstallMessageHandler(HoldWhileOpening);
    m_Impl->App = std::make_unique<QApplication>(m_Impl->Argc, m_Impl->Argv);
    qInstallMessageHandler(QtOwnHandler);
    HeldMessages = nullptr;
    for (const QString& Message : Held)
      std::fprintf(stderr, "%s\n", Message.toLocal8Bit().constData());
  }
  qt::InstallAccessibleCalendar();
}

void TApplication::TakeMainForm(TForm&) {}

void TApplication::Terminate() { QCoreApplication::exit(0); }

int TApplication::RunMessageLoop() {
  m_Impl->ExitCode = QApplication::exec();
  return m_Impl->ExitCode;
}

}  // namespace koyomi::platform
