// The notification area and the start at sign-in on Windows: an icon of
// Shell_NotifyIconW's, its messages on a hidden window of its own (a
// top-level one, so that the taskbar's TaskbarCreated reaches it), and the
// value under the user's Run key.
#include "platform/notification_area.h"

#include "impl.h"

#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "settings/notification_area.h"

namespace koyomi::platform {

namespace {

constexpr wchar_t kIconWindowClass[] = L"KoyomiNotificationIcon";
constexpr UINT kIconId = 1;
constexpr UINT kIconMessage = WM_APP + 1;  // the icon's input, from the shell
constexpr UINT kChosenMessage = WM_APP + 2;  // a command chosen from its menu

// The icon's picture at Size x Size: the core's drawing into a 32-bit DIB,
// every pixel opaque (the page fills it).
HICON MakeIcon(const std::function<void(TCanvas&, int)>& Paint, int Size) {
  BITMAPINFO Info{};
  Info.bmiHeader.biSize = sizeof Info.bmiHeader;
  Info.bmiHeader.biWidth = Size;
  Info.bmiHeader.biHeight = -Size;  // top row first
  Info.bmiHeader.biPlanes = 1;
  Info.bmiHeader.biBitCount = 32;
  Info.bmiHeader.biCompression = BI_RGB;
  void* Bits = nullptr;
  const HDC DC = CreateCompatibleDC(nullptr);
  const HBITMAP Color = CreateDIBSection(DC, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
  if (!Color) {
    DeleteDC(DC);
    return nullptr;
  }
  const HGDIOBJ Old = SelectObject(DC, Color);
  win32::PaintWithCanvas(DC, [&](TCanvas& Canvas) { Paint(Canvas, Size); });
  GdiFlush();
  auto* Pixel = static_cast<DWORD*>(Bits);
  for (int I = 0; I < Size * Size; ++I) Pixel[I] |= 0xFF000000;
  SelectObject(DC, Old);
  DeleteDC(DC);
  // The mask is ignored for a picture with alpha, but must be there.
  const std::vector<BYTE> Clear(static_cast<std::size_t>((Size + 15) / 16 * 2 * Size), 0);
  const HBITMAP Mask = CreateBitmap(Size, Size, 1, 1, Clear.data());
  ICONINFO Parts{TRUE, 0, 0, Mask, Color};
  const HICON Icon = CreateIconIndirect(&Parts);
  DeleteObject(Mask);
  DeleteObject(Color);
  return Icon;
}

LRESULT CALLBACK IconWindowProc(HWND Window, UINT Message, WPARAM W, LPARAM L);

}  // namespace

struct TNotificationIcon::TImpl {
  TNotificationIcon& Owner;
  HWND Window = nullptr;
  NOTIFYICONDATAW Data{};
  bool Version4 = false;  // the shell sends NIN_SELECT and WM_CONTEXTMENU
  bool Added = false;
  UINT TaskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");

  explicit TImpl(TNotificationIcon& Icon) : Owner(Icon) {
    static const bool Registered = [] {
      WNDCLASSEXW Class{};
      Class.cbSize = sizeof Class;
      Class.lpfnWndProc = IconWindowProc;
      Class.hInstance = GetModuleHandleW(nullptr);
      Class.lpszClassName = kIconWindowClass;
      return RegisterClassExW(&Class) != 0;
    }();
    (void)Registered;
    Window = CreateWindowExW(WS_EX_TOOLWINDOW, kIconWindowClass, L"", WS_POPUP, 0, 0, 0, 0,
                             nullptr, nullptr, GetModuleHandleW(nullptr), this);
    Data.cbSize = sizeof Data;
    Data.hWnd = Window;
    Data.uID = kIconId;
    Data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP;
    Data.uCallbackMessage = kIconMessage;
  }
  ~TImpl() {
    if (Added) Shell_NotifyIconW(NIM_DELETE, &Data);
    if (Data.hIcon) DestroyIcon(Data.hIcon);
    if (Window) DestroyWindow(Window);
  }

  // Added once it has a picture; anew when the taskbar comes back (or
  // changed, where a taskbar that said so still holds it).
  void Update() {
    if (!Data.hIcon) return;
    if (Added && Shell_NotifyIconW(NIM_MODIFY, &Data)) return;
    Added = Shell_NotifyIconW(NIM_ADD, &Data) || Shell_NotifyIconW(NIM_MODIFY, &Data);
    if (!Added) return;
    Data.uVersion = NOTIFYICON_VERSION_4;
    Version4 = Shell_NotifyIconW(NIM_SETVERSION, &Data) != FALSE;
  }

  void ShowMenu(POINT At) {
    if (!Owner.MenuItems) return;
    const HMENU Menu = win32::NativeMenu(Owner.MenuItems());
    if (!Menu) return;
    // A menu of a background window closes when the user clicks elsewhere
    // only while its window is in the foreground.
    SetForegroundWindow(Window);
    const UINT Chosen = static_cast<UINT>(TrackPopupMenu(
        Menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_BOTTOMALIGN, At.x, At.y, 0, Window, nullptr));
    DestroyMenu(Menu);
    PostMessageW(Window, WM_NULL, 0, 0);
    // The command may remove this very icon: it is done from the loop.
    if (Chosen) PostMessageW(Window, kChosenMessage, Chosen - 1, 0);
  }

  // Self is Window, or the window being made while Window is not yet set.
  LRESULT Handle(HWND Self, UINT Message, WPARAM W, LPARAM L) {
    if (Message == TaskbarCreated && TaskbarCreated) {
      Added = false;
      Update();
      return 0;
    }
    if (Message == kChosenMessage) {
      // A copy: the command may free this object and its handler with it.
      const auto Chosen = Owner.OnMenuCommand;
      if (Chosen) Chosen(static_cast<int>(W));
      return 0;
    }
    if (Message != kIconMessage) return DefWindowProcW(Self, Message, W, L);
    const UINT Event = Version4 ? LOWORD(L) : static_cast<UINT>(L);
    POINT At{};
    if (Version4) At = {static_cast<short>(LOWORD(W)), static_cast<short>(HIWORD(W))};
    else GetCursorPos(&At);
    switch (Event) {
      case NIN_SELECT:
      case NIN_KEYSELECT:
        if (Version4 && Owner.OnClick) Owner.OnClick();
        break;
      case WM_LBUTTONUP:
        if (!Version4 && Owner.OnClick) Owner.OnClick();
        break;
      case WM_CONTEXTMENU:
        if (Version4) ShowMenu(At);
        break;
      case WM_RBUTTONUP:
        if (!Version4) ShowMenu(At);
        break;
      default: break;
    }
    return 0;
  }
};

namespace {

LRESULT CALLBACK IconWindowProc(HWND Window, UINT Message, WPARAM W, LPARAM L) {
  auto* Impl = win32::WindowOwner<TNotificationIcon::TImpl>(Window, Message, L);
  if (!Impl || Message == WM_NCDESTROY) return DefWindowProcW(Window, Message, W, L);
  return Impl->Handle(Window, Message, W, L);
}

}  // namespace

TNotificationIcon::TNotificationIcon() : m_Impl(std::make_unique<TImpl>(*this)) {}

TNotificationIcon::~TNotificationIcon() = default;

void TNotificationIcon::SetPicture(const std::function<void(TCanvas&, int)>& Paint) {
  const HICON Icon = MakeIcon(Paint, GetSystemMetrics(SM_CXSMICON));
  if (!Icon) return;
  const HICON Old = std::exchange(m_Impl->Data.hIcon, Icon);
  m_Impl->Update();
  if (Old) DestroyIcon(Old);
}

void TNotificationIcon::SetTip(const std::string& Tip) {
  const std::wstring Text = win32::Wide(Tip);
  const std::size_t Length = std::min(Text.size(), std::size(m_Impl->Data.szTip) - 1);
  std::memcpy(m_Impl->Data.szTip, Text.data(), Length * sizeof(wchar_t));
  m_Impl->Data.szTip[Length] = L'\0';
  m_Impl->Update();
}

std::string TNotificationIcon::Tip() const { return win32::Utf8(m_Impl->Data.szTip); }

bool TNotificationIcon::InTray() const { return m_Impl->Added; }

namespace {

// The program's own path, however long.
std::wstring ProgramPath() {
  std::wstring Path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD Got = GetModuleFileNameW(nullptr, Path.data(), static_cast<DWORD>(Path.size()));
    if (Got == 0) return {};
    if (Got < Path.size()) {
      Path.resize(Got);
      return Path;
    }
    if (Path.size() >= 32768) return {};  // the longest path Windows has
    Path.resize(Path.size() * 2);
  }
}

std::string Line(const char* What, LSTATUS Status) {
  return std::string("koyomi: the value ") + kRunValueName + " under HKEY_CURRENT_USER\\" +
         kRunKey + " " + What + " (error " + std::to_string(Status) + ")";
}

}  // namespace

std::string StartAtSignIn(bool On) {
  const std::wstring Key = win32::Wide(kRunKey);
  const std::wstring Name = win32::Wide(kRunValueName);
  HKEY Run = nullptr;
  if (!On) {
    LSTATUS Status = RegOpenKeyExW(HKEY_CURRENT_USER, Key.c_str(), 0, KEY_SET_VALUE, &Run);
    if (Status == ERROR_FILE_NOT_FOUND) return {};
    if (Status == ERROR_SUCCESS) {
      Status = RegDeleteValueW(Run, Name.c_str());
      RegCloseKey(Run);
    }
    if (Status == ERROR_SUCCESS || Status == ERROR_FILE_NOT_FOUND) return {};
    return Line("could not be removed", Status);
  }
  const std::wstring Path = ProgramPath();
  if (Path.empty()) return Line("was not written: the program's path is unknown", 0);
  const std::wstring Command = win32::Wide(RunCommand(win32::Utf8(Path)));
  LSTATUS Status = RegCreateKeyExW(HKEY_CURRENT_USER, Key.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                   nullptr, &Run, nullptr);
  if (Status == ERROR_SUCCESS) {
    Status = RegSetValueExW(Run, Name.c_str(), 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(Command.c_str()),
                            static_cast<DWORD>((Command.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(Run);
  }
  if (Status == ERROR_SUCCESS) return {};
  return Line("could not be written", Status);
}

}  // namespace koyomi::platform
