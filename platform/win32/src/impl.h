// The Win32 face's side of a control: the window that shows it, and the
// helpers the face's files share.
#pragma once

// The platform's headers come first: windows.h defines GetRValue,
// ANSI_CHARSET and DrawText as macros, which would rewrite the calendar
// core's names of the same spelling.
#include "platform/forms.h"

#include <windows.h>

#undef DrawText  // TCanvas::DrawText; the face calls DrawTextW by its name

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "control/calendar_control.h"

namespace koyomi::platform {

struct TControl::TImpl {
  // Window is the control's, made by the control's constructor; it is
  // destroyed with the control unless the system already has (its parent
  // went first, or the user closed the form).
  HWND Window = nullptr;
  // The controls lying in this one, in creation order.
  std::vector<TControl*> Children;
  virtual ~TImpl() {
    if (Window) DestroyWindow(Window);
  }
};

namespace win32 {

// UTF-8 from the platform as the UTF-16 the wide API takes, and back.
std::wstring Wide(std::string_view Text);
std::string Utf8(std::wstring_view Text);

// The desktop's colours, from GetSysColor (a COLORREF is laid out as a
// TColor: red in the low byte).
TSystemColors SystemColors();

// The window a control of Owner lies in: its owner's, when that is a
// control, else none (a top-level window).
HWND ParentWindow(TComponent* Owner);

// The object a window of ours stands for, given as CreateWindowExW's last
// argument and kept in the window's user data from WM_NCCREATE on; nullptr
// before, and from WM_NCDESTROY on (the message itself still finds it).
template <class T>
T* WindowOwner(HWND Window, UINT Message, LPARAM L) {
  if (Message == WM_NCCREATE)
    SetWindowLongPtrW(Window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(L)->lpCreateParams));
  auto* Owner = reinterpret_cast<T*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
  if (Message == WM_NCDESTROY) SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
  return Owner;
}

// The window class names, registered by TApplication::Initialize (or on
// first use, for a control made without an application).
void RegisterClasses();
inline constexpr wchar_t kFormClass[] = L"KoyomiForm";
inline constexpr wchar_t kCalendarViewClass[] = L"KoyomiCalendarView";
LRESULT CALLBACK CalendarViewProc(HWND Window, UINT Message, WPARAM W, LPARAM L);

// The density Window is shown at, in dots per inch: 96 where Windows cannot
// say (before Windows 10).
UINT DensityOf(HWND Window);
// What the calendar's face draws with and how it makes its menus, for the
// face's other parts: the core's drawing on DC, and a popup menu of Items
// whose identifiers are their commands plus one (the caller destroys it).
void PaintWithCanvas(HDC DC, const std::function<void(TCanvas&)>& Paint);
HMENU NativeMenu(const std::vector<TMenuItem>& Items);

// Called after each WM_PAINT of a face window: reports start-up once the
// whole top-level window has been painted, when the benchmark asked.
void AfterPaint(HWND Window);

}  // namespace win32
}  // namespace koyomi::platform
