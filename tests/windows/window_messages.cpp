// Sends koyomi's window the messages a hostile or careless program, or an
// odd system, may send, for the Wine test, and reports what became of the
// window. Finds the window "V1.0" and its calendar control, then runs the
// cases its arguments name, in order, printing one line each:
//
//   focus         minimises and restores the window by its system menu;
//                 prints "focus calendar" when the calendar has the keyboard
//                 focus afterwards, else "focus other"
//   dpi-null      WM_DPICHANGED with no suggested rectangle
//   dpi-far       WM_DPICHANGED suggesting a rectangle far off every screen
//   dpi-huge      WM_DPICHANGED suggesting a rectangle larger than any screen
//   size-0        WM_SIZE of 0 x 0 to the calendar
//   size-1        WM_SIZE of 1 x 1 to the calendar
//   flood         every case above but focus, then each again, 50 times
//   window        prints "window alive|gone on-screen|off-screen CLIENT_WxH"
//   tooltip       prints "tooltip shown|hidden X Y W H" (screen pixels)
//
// Each message case is a row of a table (kCases), so a mode that picks cases
// at random from a seed needs only a loop over it.
// Exit status: 0, or 1 with the failure on standard error.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

HWND Form = nullptr, Calendar = nullptr;

// A suggested rectangle for WM_DPICHANGED: its lParam points into the
// receiver's memory, so the rectangle is written there.
LPARAM RectInKoyomi(const RECT& Rect) {
  DWORD Process = 0;
  GetWindowThreadProcessId(Form, &Process);
  const HANDLE Handle = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, Process);
  if (!Handle) return 0;
  void* Remote = VirtualAllocEx(Handle, nullptr, sizeof Rect, MEM_COMMIT, PAGE_READWRITE);
  if (Remote) WriteProcessMemory(Handle, Remote, &Rect, sizeof Rect, nullptr);
  CloseHandle(Handle);  // the page stays: the window may read it at any time
  return reinterpret_cast<LPARAM>(Remote);
}

void DpiNull() { SendMessageW(Form, WM_DPICHANGED, MAKEWPARAM(144, 144), 0); }
void DpiFar() {
  SendMessageW(Form, WM_DPICHANGED, MAKEWPARAM(96, 96),
               RectInKoyomi({-2'000'000, 3'000'000, -1'999'700, 3'000'300}));
}
void DpiHuge() {
  SendMessageW(Form, WM_DPICHANGED, MAKEWPARAM(192, 192),
               RectInKoyomi({-50'000, -50'000, 50'000, 50'000}));
}
void SizeZero() { SendMessageW(Calendar, WM_SIZE, SIZE_RESTORED, MAKELPARAM(0, 0)); }
void SizeOne() { SendMessageW(Calendar, WM_SIZE, SIZE_RESTORED, MAKELPARAM(1, 1)); }

struct TCase {
  const char* Name;
  void (*Send)();
};
constexpr TCase kCases[] = {
    {"dpi-null", DpiNull}, {"dpi-far", DpiFar}, {"dpi-huge", DpiHuge},
    {"size-0", SizeZero},  {"size-1", SizeOne},
};

void Settle() {
  // The window repaints what the messages left; let it.
  RedrawWindow(Form, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Sleep(300);
}

void Focus() {
  SendMessageW(Form, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  Sleep(500);
  SendMessageW(Form, WM_SYSCOMMAND, SC_RESTORE, 0);
  Sleep(500);
  GUITHREADINFO Info{};
  Info.cbSize = sizeof Info;
  GetGUIThreadInfo(GetWindowThreadProcessId(Form, nullptr), &Info);
  std::printf("focus %s\n", Info.hwndFocus == Calendar ? "calendar" : "other");
}

void Window() {
  const bool Alive = IsWindow(Form) &&
                     SendMessageTimeoutW(Form, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
  RECT Outer{}, Client{};
  GetWindowRect(Form, &Outer);
  GetClientRect(Form, &Client);
  // On a screen: wholly inside some monitor's work area.
  bool OnScreen = false;
  if (const HMONITOR Monitor = MonitorFromRect(&Outer, MONITOR_DEFAULTTONULL)) {
    MONITORINFO Info{};
    Info.cbSize = sizeof Info;
    GetMonitorInfoW(Monitor, &Info);
    OnScreen = Outer.left >= Info.rcWork.left && Outer.top >= Info.rcWork.top &&
               Outer.right <= Info.rcWork.right && Outer.bottom <= Info.rcWork.bottom;
  }
  std::printf("window %s %s %ldx%ld\n", Alive ? "alive" : "gone",
              OnScreen ? "on-screen" : "off-screen", Client.right, Client.bottom);
}

// The tooltip window of koyomi's thread, shown or not.
void Tooltip() {
  struct TFound {
    DWORD Thread;
    HWND Tip;
  } Found{GetWindowThreadProcessId(Form, nullptr), nullptr};
  EnumThreadWindows(
      Found.Thread,
      [](HWND Window, LPARAM Data) -> BOOL {
        wchar_t Class[64] = {};
        GetClassNameW(Window, Class, 64);
        if (std::wstring_view(Class) != L"tooltips_class32") return TRUE;
        reinterpret_cast<TFound*>(Data)->Tip = Window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&Found));
  RECT R{};
  if (Found.Tip) GetWindowRect(Found.Tip, &R);
  std::printf("tooltip %s %ld %ld %ld %ld\n",
              Found.Tip && IsWindowVisible(Found.Tip) ? "shown" : "hidden", R.left, R.top,
              R.right - R.left, R.bottom - R.top);
}

}  // namespace

int main(int argc, char** argv) {
  for (int Try = 0; Try < 100 && !Form; ++Try) {
    Form = FindWindowW(nullptr, L"V1.0");
    if (!Form) Sleep(100);
  }
  Calendar = Form ? GetWindow(Form, GW_CHILD) : nullptr;
  if (!Calendar) {
    std::fprintf(stderr, "window_messages: no window V1.0 with a control\n");
    return 1;
  }
  for (int I = 1; I < argc; ++I) {
    const std::string_view Name = argv[I];
    if (Name == "focus") { Focus(); continue; }
    if (Name == "window") { Window(); continue; }
    if (Name == "tooltip") { Tooltip(); continue; }
    if (Name == "flood") {
      for (int Round = 0; Round < 50; ++Round)
        for (const TCase& Case : kCases) Case.Send();
      Settle();
      continue;
    }
    bool Known = false;
    for (const TCase& Case : kCases)
      if (Name == Case.Name) {
        Case.Send();
        Settle();
        Known = true;
      }
    if (!Known) {
      std::fprintf(stderr, "window_messages: unknown case %s\n", argv[I]);
      return 1;
    }
  }
  std::fflush(stdout);
  return 0;
}
