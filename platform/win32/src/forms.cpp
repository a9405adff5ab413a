// TControl, TForm and TApplication on the Windows API. A form is a
// top-level window of our own class whose client area has the stored size in
// device pixels; its controls are child windows.
#include "impl.h"
#include "platform/win32/window.h"

#include <algorithm>
#include <vector>

namespace koyomi::platform {

namespace win32 {

std::wstring Wide(std::string_view Text) {
  if (Text.empty()) return {};
  const int Size = static_cast<int>(Text.size());
  std::wstring Result(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, Text.data(), Size,
                                                               nullptr, 0)),
                      L'\0');
  MultiByteToWideChar(CP_UTF8, 0, Text.data(), Size, Result.data(),
                      static_cast<int>(Result.size()));
  return Result;
}

std::string Utf8(std::wstring_view Text) {
  if (Text.empty()) return {};
  const int Size = static_cast<int>(Text.size());
  std::string Result(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, Text.data(), Size,
                                                              nullptr, 0, nullptr, nullptr)),
                     '\0');
  WideCharToMultiByte(CP_UTF8, 0, Text.data(), Size, Result.data(),
                      static_cast<int>(Result.size()), nullptr, nullptr);
  return Result;
}

// The system's colours alone: what the form's own colour is drawn with on
// every paint, without the registry read of whether the desktop is dark.
static TSystemColors SystemPalette() {
  const auto Sys = [](int Index) { return static_cast<TColor>(GetSysColor(Index)); };
  TSystemColors Colors{Sys(COLOR_WINDOWTEXT), Sys(COLOR_HIGHLIGHTTEXT), Sys(COLOR_BTNFACE)};
  Colors.Window = Sys(COLOR_WINDOW);
  Colors.Highlight = Sys(COLOR_HIGHLIGHT);
  Colors.GrayText = Sys(COLOR_GRAYTEXT);
  return Colors;
}

// Dark: the user's choice for applications in the colour settings; a
// system without the value (before Windows 10) is light.
TSystemColors SystemColors() {
  TSystemColors Colors = SystemPalette();
  DWORD Light = 1, Size = sizeof Light;
  if (RegGetValueW(HKEY_CURRENT_USER,
                   L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                   L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &Light,
                   &Size) == ERROR_SUCCESS)
    Colors.Dark = Light == 0;
  HIGHCONTRASTW Contrast{};
  Contrast.cbSize = sizeof Contrast;
  if (SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof Contrast, &Contrast, 0))
    Colors.HighContrast = (Contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
  return Colors;
}

HWND WindowOf(const TControl& Control) { return Control.Impl().Window; }

HWND ParentWindow(TComponent* Owner) {
  auto* Control = dynamic_cast<TControl*>(Owner);
  return Control ? Control->Impl().Window : nullptr;
}

namespace {

// The form's side: whether closing it ends the message loop, and which of
// its controls had the keyboard focus when it was last deactivated.
struct TFormImpl final : TControl::TImpl {
  bool IsMain = false;
  HWND SavedFocus = nullptr;
};

TFormImpl& FormImpl(TForm& Form) { return static_cast<TFormImpl&>(Form.Impl()); }

// A sizeable frame with a caption; the title-bar buttons follow BorderIcons.
DWORD FormStyle(TBorderIcons Icons) {
  DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN;
  if (Icons & biSystemMenu) Style |= WS_SYSMENU;
  if (Icons & biMinimize) Style |= WS_MINIMIZEBOX;
  if (Icons & biMaximize) Style |= WS_MAXIMIZEBOX;
  return Style;
}

// user32 functions of Windows 10 (1607 and later), looked up at run time so
// that the program still starts on Windows 7 and 8, which lack them.
template <class TFunction>
TFunction User32Function(const char* Name) {
  const FARPROC Address = GetProcAddress(GetModuleHandleW(L"user32.dll"), Name);
  // Through void (*)(), which converts to any function type without warning.
  return reinterpret_cast<TFunction>(reinterpret_cast<void (*)()>(Address));
}
using TAdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using TDpiForWindow = UINT(WINAPI*)(HWND);

// The density Window is shown at, in dots per inch: 96 where Windows cannot
// say (before Windows 10).
UINT WindowDpi(HWND Window) {
  static const auto DpiForWindow = User32Function<TDpiForWindow>("GetDpiForWindow");
  return DpiForWindow ? DpiForWindow(Window) : USER_DEFAULT_SCREEN_DPI;
}

// The outer size of a window whose client area is Width x Height at Dpi (0:
// the window's own), with the frame the system draws at that density. The
// client area itself is never scaled: the form is not Scaled.
SIZE FrameSize(HWND Window, int Width, int Height, UINT Dpi = 0) {
  static const auto AdjustForDpi = User32Function<TAdjustForDpi>("AdjustWindowRectExForDpi");
  const auto Style = static_cast<DWORD>(GetWindowLongPtrW(Window, GWL_STYLE));
  const auto ExStyle = static_cast<DWORD>(GetWindowLongPtrW(Window, GWL_EXSTYLE));
  RECT R{0, 0, Width, Height};
  if (AdjustForDpi) AdjustForDpi(&R, Style, FALSE, ExStyle, Dpi ? Dpi : WindowDpi(Window));
  else AdjustWindowRectEx(&R, Style, FALSE, ExStyle);
  return {R.right - R.left, R.bottom - R.top};
}

// Gives the first control by tab order the keyboard focus.
void FocusFirstControl(const TControl::TImpl& Impl) {
  const auto First = std::min_element(
      Impl.Children.begin(), Impl.Children.end(),
      [](const TControl* A, const TControl* B) { return A->TabOrder() < B->TabOrder(); });
  if (First != Impl.Children.end() && (*First)->Impl().Window)
    SetFocus((*First)->Impl().Window);
}

void PaintForm(TForm& Form, HWND Window) {
  PAINTSTRUCT Paint;
  const HDC DC = BeginPaint(Window, &Paint);
  SetDCBrushColor(DC, Form.DrawnColor(SystemPalette()));
  FillRect(DC, &Paint.rcPaint, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  EndPaint(Window, &Paint);
  AfterPaint(Window);
}

// As dialogs do: the control that had the keyboard focus when the form was
// deactivated (minimised, another window chosen) gets it back when the form
// is active again; the first control when none had it.
void OnActivate(TForm& Form, HWND Window, WPARAM W) {
  TFormImpl& Impl = FormImpl(Form);
  if (LOWORD(W) == WA_INACTIVE) {
    const HWND Focus = GetFocus();
    if (Focus && IsChild(Window, Focus)) Impl.SavedFocus = Focus;
    return;
  }
  if (IsIconic(Window)) return;  // restored later: WM_SETFOCUS then
  if (Impl.SavedFocus && IsWindow(Impl.SavedFocus) && IsChild(Window, Impl.SavedFocus))
    SetFocus(Impl.SavedFocus);
  else
    FocusFirstControl(Impl);
}

// The form moved to a monitor of another density. Windows suggests a rect
// scaled for it; a form that is not Scaled keeps its client area's size in
// device pixels instead (the user's own resizing included), so only the
// suggested position is taken and the frame is sized for the new density.
// A message without a rectangle moves nothing; a position off every screen
// is brought onto the nearest monitor's work area.
void OnDpiChanged(HWND Window, const RECT* Suggested) {
  if (Suggested == nullptr) return;
  RECT Client;
  GetClientRect(Window, &Client);
  // The window's own density, which the system has already changed when it
  // sends the message; the message's figure is not trusted.
  const SIZE Frame = FrameSize(Window, Client.right, Client.bottom);
  POINT At{Suggested->left, Suggested->top};
  const RECT Wanted{At.x, At.y, At.x + Frame.cx, At.y + Frame.cy};
  MONITORINFO Monitor{};
  Monitor.cbSize = sizeof Monitor;
  if (GetMonitorInfoW(MonitorFromRect(&Wanted, MONITOR_DEFAULTTONEAREST), &Monitor)) {
    const RECT& Work = Monitor.rcWork;
    At.x = std::max(Work.left, std::min(At.x, Work.right - Frame.cx));
    At.y = std::max(Work.top, std::min(At.y, Work.bottom - Frame.cy));
  }
  SetWindowPos(Window, nullptr, At.x, At.y, Frame.cx, Frame.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Puts the form above every normal window (HWND_TOPMOST). Wine places a
// window that owns popups (the calendar's tooltip, once shown) after them
// among the normal windows, without the topmost flag: the popups are let go
// for the move, then owned again and put above the form.
void PutOnTop(HWND Window) {
  constexpr UINT kOrderOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  SetWindowPos(Window, HWND_TOPMOST, 0, 0, 0, 0, kOrderOnly);
  if (GetWindowLongPtrW(Window, GWL_EXSTYLE) & WS_EX_TOPMOST) return;
  struct TOwned {
    HWND Owner;
    std::vector<HWND> Popups;
  } Owned{Window, {}};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND Popup, LPARAM Data) -> BOOL {
        auto& Found = *reinterpret_cast<TOwned*>(Data);
        if (GetWindow(Popup, GW_OWNER) == Found.Owner) Found.Popups.push_back(Popup);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&Owned));
  for (const HWND Popup : Owned.Popups) SetWindowLongPtrW(Popup, GWLP_HWNDPARENT, 0);
  SetWindowPos(Window, HWND_TOPMOST, 0, 0, 0, 0, kOrderOnly);
  for (const HWND Popup : Owned.Popups) {
    SetWindowLongPtrW(Popup, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(Window));
    SetWindowPos(Popup, HWND_TOPMOST, 0, 0, 0, 0, kOrderOnly);
  }
}

// A message meant for every control: the desktop's colours or settings.
void ForwardToChildren(const TControl::TImpl& Impl, UINT Message, WPARAM W, LPARAM L) {
  for (const TControl* Child : Impl.Children)
    if (Child->Impl().Window) SendMessageW(Child->Impl().Window, Message, W, L);
}

LRESULT CALLBACK FormProc(HWND Window, UINT Message, WPARAM W, LPARAM L) {
  auto* Form = WindowOwner<TForm>(Window, Message, L);
  if (Form == nullptr) return DefWindowProcW(Window, Message, W, L);
  switch (Message) {
    case WM_ERASEBKGND: return 1;  // WM_PAINT fills it: no flicker
    case WM_PAINT: PaintForm(*Form, Window); return 0;
    case WM_SETFOCUS: {
      const HWND Saved = FormImpl(*Form).SavedFocus;
      if (Saved && IsWindow(Saved) && IsChild(Window, Saved)) SetFocus(Saved);
      else FocusFirstControl(Form->Impl());
      return 0;
    }
    case WM_ACTIVATE: OnActivate(*Form, Window, W); return 0;
    case WM_SHOWWINDOW:
      // Raised when the program shows the form, not when it is restored.
      if (W && L == 0 && Form->OnShow) Form->OnShow(Form);
      break;
    case WM_DPICHANGED:
      OnDpiChanged(Window, reinterpret_cast<const RECT*>(L));
      return 0;
    case WM_MOUSEWHEEL: {
      // The wheel goes to the focus window; over a control that does not
      // have it, the control under the pointer pages.
      POINT At{static_cast<short>(LOWORD(L)), static_cast<short>(HIWORD(L))};
      ScreenToClient(Window, &At);
      const HWND Child = ChildWindowFromPointEx(Window, At, CWP_SKIPINVISIBLE);
      if (Child && Child != Window) return SendMessageW(Child, Message, W, L);
      break;
    }
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE: ForwardToChildren(Form->Impl(), Message, W, L); break;
    case WM_CLOSE: {
      TCloseAction Action = caFree;
      if (Form->OnClose) Form->OnClose(Form, Action);
      if (Action == caHide) ShowWindow(Window, SW_HIDE);
      if (Action != caFree) return 0;
      break;
    }
    case WM_DESTROY:
      if (FormImpl(*Form).IsMain) PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      Form->Impl().Window = nullptr;
      break;
    default: break;
  }
  return DefWindowProcW(Window, Message, W, L);
}

}  // namespace

UINT DensityOf(HWND Window) { return WindowDpi(Window); }

void RegisterClasses() {
  static bool Registered = false;
  if (Registered) return;
  Registered = true;
  const HINSTANCE Instance = GetModuleHandleW(nullptr);
  const HCURSOR Arrow = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW

  WNDCLASSEXW Form{};
  Form.cbSize = sizeof Form;
  Form.lpfnWndProc = FormProc;
  Form.hInstance = Instance;
  Form.hCursor = Arrow;
  // MAINICON from the program's resources, at the system's two icon sizes
  // (title bar and taskbar); none without the resource.
  Form.hIcon = static_cast<HICON>(LoadImageW(Instance, L"MAINICON", IMAGE_ICON,
                                             GetSystemMetrics(SM_CXICON),
                                             GetSystemMetrics(SM_CYICON), LR_SHARED));
  Form.hIconSm = static_cast<HICON>(LoadImageW(Instance, L"MAINICON", IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  Form.lpszClassName = kFormClass;
  RegisterClassExW(&Form);

  // No CS_DBLCLKS: a second quick click is a click of its own (it clears
  // the selection, or pages again), never a double-click.
  WNDCLASSEXW View{};
  View.cbSize = sizeof View;
  View.style = CS_HREDRAW | CS_VREDRAW;
  View.lpfnWndProc = CalendarViewProc;
  View.hInstance = Instance;
  View.hCursor = Arrow;
  View.lpszClassName = kCalendarViewClass;
  RegisterClassExW(&View);
}

}  // namespace win32

// ---- TControl

TControl::TControl(TComponent* Owner, std::unique_ptr<TImpl>&& Impl)
    : TComponent(Owner), m_Impl(std::move(Impl)) {
  if (auto* Parent = dynamic_cast<TControl*>(Owner)) Parent->Impl().Children.push_back(this);
}

TControl::~TControl() = default;

bool TControl::IsTopLevel() const {
  return m_Impl->Window && !(GetWindowLongPtrW(m_Impl->Window, GWL_STYLE) & WS_CHILD);
}

// Width x Height is the window's client area.
void TControl::SizeTopLevel(int Width, int Height) {
  const HWND Window = m_Impl->Window;
  if (!Window) return;
  const SIZE Frame = win32::FrameSize(Window, Width, Height);
  SetWindowPos(Window, nullptr, 0, 0, Frame.cx, Frame.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TControl::PlaceInParent(int Left, int Top, int Width, int Height) {
  if (m_Impl->Window) MoveWindow(m_Impl->Window, Left, Top, Width, Height, TRUE);
}

void TControl::SetName(const std::string& Name) { TComponent::SetName(Name); }

// ---- TForm

TForm::TForm() : TControl(nullptr, std::make_unique<win32::TFormImpl>()) {
  win32::RegisterClasses();
  // Placed by the system (CW_USEDEFAULT); sized when the client size is set.
  Impl().Window = CreateWindowExW(0, win32::kFormClass, L"", win32::FormStyle(m_BorderIcons),
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), this);
  RECT Client{};
  GetClientRect(Impl().Window, &Client);
  TControl::SetBounds(0, 0, Client.right, Client.bottom);
}

TForm::~TForm() {
  // The controls' windows lie in the form's; they go first. The form's own
  // window goes while the form is whole, since its messages reach it.
  Impl().Children.clear();
  DestroyComponents();
  if (Impl().Window) DestroyWindow(Impl().Window);
}

void TForm::SetCaption(const std::string& Caption) {
  m_Caption = Caption;
  SetWindowTextW(Impl().Window, win32::Wide(Caption).c_str());
}

void TForm::SetColor(TColor Color) {
  m_Color = Color;
  if (Impl().Window) InvalidateRect(Impl().Window, nullptr, TRUE);
}

void TForm::SetColorScheme(const koyomi::TColorScheme& Scheme) {
  if (Scheme == m_ColorScheme) return;
  m_ColorScheme = Scheme;
  if (Impl().Window) InvalidateRect(Impl().Window, nullptr, TRUE);
}

void TForm::SetBorderIcons(TBorderIcons Icons) {
  m_BorderIcons = Icons;
  if (!Impl().Window) return;
  SetWindowLongPtrW(Impl().Window, GWL_STYLE, static_cast<LONG_PTR>(win32::FormStyle(Icons)));
  SetBounds(Left(), Top(), Width(), Height());  // the frame may have changed
}

// The form draws no text of its own; its font is kept for its controls'
// ParentFont.
void TForm::SetFont(const TFont& Font) { m_Font = Font; }

void TForm::SetFormStyle(TFormStyle Style) {
  if (Style == m_FormStyle) return;
  m_FormStyle = Style;
  if (!Impl().Window) return;
  if (Style == fsStayOnTop)
    win32::PutOnTop(Impl().Window);
  else
    SetWindowPos(Impl().Window, HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TForm::Show() {
  // SW_SHOWDEFAULT: as the starter of the program asked (normal, minimised).
  ShowWindow(Impl().Window, SW_SHOWDEFAULT);
  UpdateWindow(Impl().Window);
}

void TForm::Hide() { ShowWindow(Impl().Window, SW_HIDE); }

void TForm::Restore() {
  const HWND Window = Impl().Window;
  ShowWindow(Window, IsIconic(Window) ? SW_RESTORE : SW_SHOW);
  SetForegroundWindow(Window);
}

bool TForm::Showing() const {
  const HWND Window = Impl().Window;
  return IsWindowVisible(Window) && !IsIconic(Window);
}

// ---- TApplication

struct TApplication::TImpl {};

TApplication::TApplication(int&, char**) : m_Impl(std::make_unique<TImpl>()) {}

TApplication::~TApplication() { m_Forms.clear(); }

// The manifest makes the process per-monitor DPI aware, so Windows scales
// nothing; the forms, not Scaled, keep their stored device pixels. The
// common controls are loaded when a control first needs one.
void TApplication::Initialize() { win32::RegisterClasses(); }

// A top-level window without an owner has its own taskbar button, so
// MainFormOnTaskbar holds whatever its value: this face has no hidden
// application window that could own the button instead.
void TApplication::TakeMainForm(TForm& Form) { win32::FormImpl(Form).IsMain = true; }

void TApplication::Terminate() { PostQuitMessage(0); }

int TApplication::RunMessageLoop() {
  MSG Message;
  while (GetMessageW(&Message, nullptr, 0, 0) > 0) {
    TranslateMessage(&Message);
    DispatchMessageW(&Message);
  }
  return static_cast<int>(Message.wParam);
}

}  // namespace koyomi::platform
