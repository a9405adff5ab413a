// The form and the application object: a program's one window and its
// message loop.
#pragma once

#include <QApplication>
#include <QWidget>
#include <memory>

#include "platform/graphics.h"

namespace koyomi::platform {

// The frame's title-bar buttons.
enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };

// A top-level window whose client area is the widget itself.
class TForm : public QWidget {
  Q_OBJECT

 public:
  explicit TForm(QWidget* Parent = nullptr);

  // Background of the client area; default clBtnFace.
  TColor Color() const { return m_Color; }
  void setColor(TColor Color);
  // Any of TBorderIcon; default all but biHelp. Without biMaximize the frame
  // stays resizable but has no maximise button.
  int BorderIcons() const { return m_BorderIcons; }
  void setBorderIcons(int Icons);
  // Default "Segoe UI" -12, clWindowText.
  const TFont& Font() const { return m_Font; }
  using QWidget::setFont;
  void setFont(const TFont& Font);
  // Whether stored sizes follow the screen's density. Qt's scaling is
  // process-wide, so TApplication::Initialize settles it for every form:
  // a form that is not Scaled is laid out in device pixels.
  bool Scaled() const { return m_Scaled; }
  void setScaled(bool Scaled) { m_Scaled = Scaled; }
  void setClientSize(int Width, int Height) { resize(Width, Height); }

 signals:
  void OnShow(QObject* Sender);

 protected:
  void showEvent(QShowEvent* Event) override;

 private:
  TColor m_Color = clBtnFace;
  int m_BorderIcons = biSystemMenu | biMinimize | biMaximize;
  TFont m_Font;
  bool m_Scaled = true;
};

// The program's application object. Its steps run in this order:
// Initialize, set MainFormOnTaskbar, CreateForm, Run.
class TApplication {
 public:
  TApplication(int& Argc, char** Argv);
  ~TApplication();

  // Starts the GUI. Qt's high-DPI scaling is switched off first, as the
  // program's forms keep their stored sizes in device pixels (not Scaled).
  void Initialize();

  // The main form's own window owns the taskbar button, so it shows the
  // form's caption. Qt gives every top-level window its own entry, so this
  // holds either way; kept for the order of the start-up steps.
  bool MainFormOnTaskbar = false;

  // Creates a form of type T, which this object owns; the first form created
  // is the main form.
  template <class T>
  void CreateForm(T*& Reference) {
    auto Form = std::make_unique<T>();
    Reference = Form.get();
    Adopt(std::move(Form));
  }

  // Shows the main form and runs the message loop until it closes; gives
  // the process's exit code.
  int Run();

  TForm* MainForm() const { return m_MainForm; }

 private:
  void Adopt(std::unique_ptr<TForm> Form);

  int& m_Argc;
  char** m_Argv;
  std::unique_ptr<QApplication> m_App;
  std::vector<std::unique_ptr<TForm>> m_Forms;
  TForm* m_MainForm = nullptr;
};

}  // namespace koyomi::platform
