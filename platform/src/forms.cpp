// The form framework's behaviour, the same for every face: a control's
// bounds, a form's client size, the application's forms and its run. The
// face gives the toolkit's calls (IsTopLevel, SizeTopLevel, PlaceInParent,
// TakeMainForm, RunMessageLoop).
#include "platform/forms.h"

#include <utility>

namespace koyomi::platform {

void TControl::SetBounds(int Left, int Top, int Width, int Height) {
  m_Left = Left, m_Top = Top, m_Width = Width, m_Height = Height;
  // A form's place is the system's (its stored Left and Top are kept, not
  // used); only its size is set, so that a shown form that grows stays
  // where it is.
  if (IsTopLevel()) SizeTopLevel(Width, Height);
  else PlaceInParent(Left, Top, Width, Height);
}

void TForm::SetClientWidth(int Width) { SetBounds(Left(), Top(), Width, Height()); }
void TForm::SetClientHeight(int Height) { SetBounds(Left(), Top(), Width(), Height); }

void TApplication::Adopt(std::unique_ptr<TForm> Form) {
  if (!m_MainForm) {
    m_MainForm = Form.get();
    m_MainForm->Visible = true;
    TakeMainForm(*m_MainForm);
  }
  m_Forms.push_back(std::move(Form));
}

int TApplication::Run() {
  if (!m_MainForm) return 0;
  for (const auto& Form : m_Forms)
    if (Form->Visible) Form->Show();
  return RunMessageLoop();
}

}  // namespace koyomi::platform
