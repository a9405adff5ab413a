/*
 * Puts a form's colour, border icons and font into Qt's terms and runs the application that owns
 * the forms. Initialize comes before the first form is built, since a QWidget needs a
 * QApplication; Adopt then takes each form over, and Run shows the first one adopted and enters
 * the event loop.
 */
#include "platform/forms.h"

#include <QShowEvent>

#include "platform/first_paint_report.h"
#include "platform/runtime_dir.h"

namespace koyomi::platform {

TForm::TForm(QWidget* Parent) : QWidget(Parent, Qt::Window) {
  setAutoFillBackground(true);
  setColor(m_Color);
  setBorderIcons(m_BorderIcons);
}

void TForm::setColor(TColor Color) {
  m_Color = Color;
  QPalette P = palette();
  P.setColor(QPalette::Window, ResolveColor(Color, P));
  setPalette(P);
}

void TForm::setBorderIcons(int Icons) {
  m_BorderIcons = Icons;
  // CustomizeWindowHint drops Qt's default buttons, so just those added below are asked for.
  Qt::WindowFlags Flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (Icons & biSystemMenu) Flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (Icons & biMinimize) Flags |= Qt::WindowMinimizeButtonHint;
  if (Icons & biMaximize) Flags |= Qt::WindowMaximizeButtonHint;
  if (Icons & biHelp) Flags |= Qt::WindowContextHelpButtonHint;
  // Qt hides a visible window when its flags change; it needs show() again afterwards.
  setWindowFlags(Flags);
}

void TForm::setFont(const TFont& Font) {
  m_Font = Font;
  setFont(ToQFont(Font));
}

void TForm::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  // Spontaneous show events come from the window system, such as a restore after minimizing.
  if (!Event->spontaneous()) emit OnShow(this);
}

TApplication::TApplication(int& Argc, char** Argv) : m_Argc(Argc), m_Argv(Argv) {}

TApplication::~TApplication() {
  m_Forms.clear();  // forms go before the QApplication they live in
  m_App.reset();
}

void TApplication::Initialize() {
  if (m_App) return;
  if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING"))
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  EnsurePrivateRuntimeDir();
  if (QApplication::instance() == nullptr) m_App = std::make_unique<QApplication>(m_Argc, m_Argv);
}

void TApplication::Adopt(std::unique_ptr<TForm> Form) {
  if (!m_MainForm) m_MainForm = Form.get();
  m_Forms.push_back(std::move(Form));
}

int TApplication::Run() {
  if (!m_MainForm) return 0;
  ReportFirstPaintIfAsked(m_MainForm);
  m_MainForm->show();
  return QApplication::exec();
}

}  // namespace koyomi::platform
