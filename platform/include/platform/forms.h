// The GUI platform the window is written against, whatever the face: named
// components owned by their form, controls with bounds, the form and the
// application object with its message loop. No toolkit type appears here;
// each face (platform/qt/, or another) defines the TImpl of these classes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "control/calendar_model.h"
#include "control/graphics.h"

namespace koyomi::platform {

using koyomi::TColor;
using koyomi::TFont;
using koyomi::TNotifyEvent;
using koyomi::TObject;

// A closure calling Method on Owner, for binding a form's handlers to its
// components' events by name in code; the compiler checks the signature.
template <class TOwner, class TResult, class... TArgs>
auto Bind(TOwner* Owner, TResult (TOwner::*Method)(TArgs...)) {
  return [Owner, Method](TArgs... Args) -> TResult {
    return (Owner->*Method)(std::forward<TArgs>(Args)...);
  };
}

// Something with a name that its owner frees with itself.
class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* Owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return m_Owner; }
  // Default empty.
  const std::string& Name() const { return m_Name; }
  virtual void SetName(const std::string& Name) { m_Name = Name; }

 protected:
  // Frees the owned components, last created first.
  void DestroyComponents();

 private:
  TComponent* m_Owner;
  std::string m_Name;
  std::vector<std::unique_ptr<TComponent>> m_Components;
};

// A component with a place on the screen, drawn by the face. A control owned
// by a form lies in that form's client area.
class TControl : public TComponent {
 public:
  ~TControl() override;

  int Left() const { return m_Left; }
  int Top() const { return m_Top; }
  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  virtual void SetBounds(int Left, int Top, int Width, int Height);
  // Default 0; the first control of a form takes the keyboard focus.
  int TabOrder() const { return m_TabOrder; }
  void SetTabOrder(int Order) { m_TabOrder = Order; }
  // Default true; a control given its own Font sets it false.
  bool ParentFont() const { return m_ParentFont; }
  void SetParentFont(bool Parent) { m_ParentFont = Parent; }
  void SetName(const std::string& Name) override;

  // The face's side of the control; defined by the face.
  struct TImpl;
  TImpl& Impl() const { return *m_Impl; }

 protected:
  TControl(TComponent* Owner, std::unique_ptr<TImpl>&& Impl);

 private:
  // Defined by the face, each doing nothing without a window: whether the
  // control is a window of its own (a form, a control without one), its
  // size set so, and its place and size in its parent's window.
  bool IsTopLevel() const;
  void SizeTopLevel(int Width, int Height);
  void PlaceInParent(int Left, int Top, int Width, int Height);

  std::unique_ptr<TImpl> m_Impl;
  int m_Left = 0, m_Top = 0, m_Width = 0, m_Height = 0;
  int m_TabOrder = 0;
  bool m_ParentFont = true;
};

// The frame's title-bar buttons, a set of bits.
enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using TBorderIcons = int;

// What becomes of a form the user closes: nothing (caNone), hidden
// (caHide), or closed for good (caFree), which ends the program for its
// main form.
enum TCloseAction { caNone, caHide, caFree };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

// How a form stands among the other windows: as any (fsNormal), or above
// every normal window (fsStayOnTop).
enum TFormStyle { fsNormal, fsStayOnTop };

// A top-level window whose client area holds its controls.
class TForm : public TControl {
 public:
  TForm();
  ~TForm() override;

  // The title bar's text, UTF-8; default empty.
  const std::string& Caption() const { return m_Caption; }
  void SetCaption(const std::string& Caption);
  // Stored; the system places the window (the default position).
  void SetLeft(int Left) { m_StoredLeft = Left; }
  void SetTop(int Top) { m_StoredTop = Top; }
  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  void SetClientWidth(int Width);
  void SetClientHeight(int Height);
  // Background of the client area; default clBtnFace.
  TColor Color() const { return m_Color; }
  void SetColor(TColor Color);
  // The scheme Color is drawn in: that of the calendar the form holds
  // (TCalendarView gives it). In the default own scheme Color is drawn with
  // System, the desktop's colours now.
  void SetColorScheme(const koyomi::TColorScheme& Scheme);
  TColor DrawnColor(const koyomi::TSystemColors& System) const {
    return m_ColorScheme.Kind == koyomi::TColorScheme::skOwn ? koyomi::ResolveColor(m_Color, System)
                                                              : m_ColorScheme.Draw(m_Color);
  }
  // Default all but biHelp. Without biMaximize the frame stays resizable
  // but has no maximise button.
  TBorderIcons BorderIcons() const { return m_BorderIcons; }
  void SetBorderIcons(TBorderIcons Icons);
  // Default "Segoe UI" -12, clWindowText.
  const TFont& Font() const { return m_Font; }
  void SetFont(const TFont& Font);
  // Default fsNormal. Changing it on a shown form keeps its place and the
  // keyboard focus.
  TFormStyle FormStyle() const { return m_FormStyle; }
  void SetFormStyle(TFormStyle Style);
  // Whether stored sizes follow the screen's density; default true. Either
  // way the application settles it at Initialize for the whole process (a
  // form that is not Scaled is laid out in device pixels).
  bool Scaled() const { return m_Scaled; }
  void SetScaled(bool Scaled) { m_Scaled = Scaled; }
  // The density and text height the layout was made for; default 96 and
  // the font's. With Scaled false they change nothing.
  int PixelsPerInch = 96;
  int TextHeight = 0;
  // Whether Application.Run shows it; default false (true for a main form).
  bool Visible = false;
  // Concerns only the order of creation events, which no form here handles.
  bool OldCreateOrder = false;
  // The client area's scroll bars; default visible when needed.
  struct TScrollBar {
    bool Visible = true;
  } HorzScrollBar, VertScrollBar;

  // Raised each time the form is shown.
  TNotifyEvent OnShow;
  // Raised when the user closes the form (its close button, Alt+F4), with
  // Action caFree; the handler may change it.
  TCloseEvent OnClose;

  void Show();
  // Takes the form off the screen (and the taskbar) until Restore.
  void Hide();
  // A hidden or minimised form shown again where it was, in front, with
  // the keyboard focus.
  void Restore();
  // Whether the form is on the screen now (shown, not hidden).
  bool Showing() const;

 private:
  std::string m_Caption;
  int m_StoredLeft = 0, m_StoredTop = 0;
  TColor m_Color = koyomi::clBtnFace;
  koyomi::TColorScheme m_ColorScheme;
  TBorderIcons m_BorderIcons = biSystemMenu | biMinimize | biMaximize;
  TFont m_Font;
  TFormStyle m_FormStyle = fsNormal;
  bool m_Scaled = true;
};

// The program's application object. Its steps run in this order:
// Initialize, set MainFormOnTaskbar, CreateForm, Run.
class TApplication {
 public:
  TApplication(int& Argc, char** Argv);
  ~TApplication();

  // Starts the GUI. A program whose forms are not Scaled keeps its stored
  // sizes in device pixels: the face turns off the desktop's scaling unless
  // the user asked for it explicitly (see the face).
  void Initialize();

  // The main form's own window owns the taskbar button, so it shows the
  // form's caption. Set before CreateForm.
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
  // Ends Run's message loop, with status 0, even while the main form is
  // hidden.
  static void Terminate();

  struct TImpl;  // the face's side

 private:
  void Adopt(std::unique_ptr<TForm> Form);
  // Defined by the face: Form became the main form; the message loop, run
  // until it ends, and the exit code it ended with.
  void TakeMainForm(TForm& Form);
  int RunMessageLoop();

  std::unique_ptr<TImpl> m_Impl;
  std::vector<std::unique_ptr<TForm>> m_Forms;
  TForm* m_MainForm = nullptr;
};

}  // namespace koyomi::platform
