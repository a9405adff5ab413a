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
//   tooltip-text  prints "tooltip-text TEXT", the text the tooltip holds
//   caption       prints "caption TEXT", the calendar's name as a screen
//                 reader hears it (its caption), through MSAA
//   dpi           prints "dpi N", the density the calendar is drawn at
//   topmost       prints "topmost yes|no": whether the window stays above
//                 normal windows (WS_EX_TOPMOST)
//   menu          prints "menu shown X Y W H" (the open popup menu, screen
//                 pixels) or "menu none"
//   colour-set    WM_SETTINGCHANGE "ImmersiveColorSet" to the window, as
//                 the system sends it when the user switches applications
//                 between light and dark
//   taskbar-created
//                 broadcasts TaskbarCreated, as a taskbar that starts again
//                 does; prints "taskbar-created"
//   tray-tip      prints "tray-tip TEXT", the text of a shown tooltip of
//                 another process's (the notification area's, over an icon)
//   wait-caption TEXT, wait-tooltip TEXT, wait-menu shown|none,
//   wait-tray-tip TEXT
//                 waits (10 s at most) until caption, tooltip-text or
//                 whether a menu is open would print TEXT, then prints it;
//                 fails when it never does
//   random SEED SECONDS
//                 for SECONDS, random messages with random parameters, sent
//                 or posted to the form or the calendar: the cases above,
//                 input, focus, sizes, timers, paint, WM_GETOBJECT and
//                 numbers of any range; SEED 0 picks a seed. Prints
//                 "random seed SEED: N messages" (the same seed replays)
//                 and restores the window at the end.
//
// Messages whose parameters point into the receiver's memory are sent only
// as the cases above make them (WM_DPICHANGED), and none that ends the
// program (WM_CLOSE, WM_DESTROY, WM_QUIT, SC_CLOSE, Alt+F4) or that enters
// a modal loop waiting for the mouse (SC_MOVE, SC_SIZE, menus).
// Arguments and printed text are UTF-8.
// Exit status: 0, or 1 with the failure on standard error.
#include <windows.h>

#include <ole2.h>
#include <oleacc.h>
#include <shellapi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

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

void Settle();

// A parameter as a careless program may pass it: small, at the edges, or
// any 32 bits.
WPARAM RandomParameter(std::mt19937& Random) {
  switch (Random() % 4) {
    case 0: return Random() % 16;
    case 1: {
      const WPARAM Edges[] = {0, 1, 0xFFFF, 0x7FFF, 0x8000, 0xFFFFFFFF, 0x80000000, 0x7FFFFFFF};
      return Edges[Random() % 8];
    }
    default: return Random();
  }
}

// One random message to the form or the calendar, sent (answered within
// two seconds or not at all) or posted.
void RandomMessage(std::mt19937& Random) {
  // Messages whose parameters are values, not pointers, and that neither
  // end the program nor wait for the mouse.
  static const UINT kMessages[] = {
      WM_NULL, WM_MOVE, WM_SIZE, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, WM_ENABLE,
      WM_SETREDRAW, WM_PAINT, WM_ERASEBKGND, WM_SYSCOLORCHANGE, WM_SHOWWINDOW, WM_ACTIVATEAPP,
      WM_CANCELMODE, WM_SETCURSOR, WM_MOUSEACTIVATE, WM_GETDLGCODE, WM_NCHITTEST,
      WM_NCACTIVATE, WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_DEADCHAR, WM_TIMER, WM_MOUSEMOVE,
      WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_MBUTTONDOWN,
      WM_MBUTTONUP, WM_MOUSEWHEEL, WM_MOUSEHWHEEL, WM_XBUTTONDOWN, WM_CAPTURECHANGED,
      WM_MOUSEHOVER, WM_MOUSELEAVE, WM_GETOBJECT, WM_THEMECHANGED, WM_DISPLAYCHANGE,
      WM_SETTINGCHANGE, WM_INPUTLANGCHANGE, WM_GETFONT, WM_QUERYOPEN, WM_SYSCOMMAND};
  const HWND To = Random() % 3 ? Calendar : Form;
  UINT Message;
  switch (Random() % 8) {
    case 0: Message = WM_USER + Random() % 0x400; break;
    case 1: Message = WM_APP + Random() % 0x4000; break;
    case 2: Message = 0xC000 + Random() % 0x4000; break;  // registered ones
    default: Message = kMessages[Random() % (sizeof kMessages / sizeof *kMessages)]; break;
  }
  WPARAM W = RandomParameter(Random);
  LPARAM L = static_cast<LPARAM>(static_cast<LONG>(RandomParameter(Random)));
  switch (Message) {
    case WM_SYSCOMMAND: {
      const WPARAM Commands[] = {SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE, SC_NEXTWINDOW,
                                 SC_PREVWINDOW, SC_HOTKEY, SC_DEFAULT};
      W = Commands[Random() % 7];
      break;
    }
    case WM_TIMER: L = 0; break;  // lParam would be a function to call
    case WM_SETTINGCHANGE: L = 0; break;  // lParam would be a string
    case WM_KEYDOWN:
    case WM_KEYUP:
      // Mostly the keys the calendar answers.
      if (Random() % 2) {
        const WPARAM Keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT,
                               VK_RETURN, VK_SPACE, VK_HOME, VK_END, VK_CONTROL, VK_TAB};
        W = Keys[Random() % 12];
      }
      break;
    default: break;
  }
  if (Random() % 2) {
    PostMessageW(To, Message, W, L);
  } else {
    DWORD_PTR Answer = 0;
    SendMessageTimeoutW(To, Message, W, L, SMTO_ABORTIFHUNG, 2000, &Answer);
  }
}

void RandomMessages(unsigned Seed, double Seconds) {
  if (Seed == 0) Seed = std::random_device()() | 1;
  std::printf("random seed %u: ", Seed);
  std::fflush(stdout);
  std::mt19937 Random(Seed);
  const auto End = std::chrono::steady_clock::now() + std::chrono::duration<double>(Seconds);
  long Count = 0;
  while (std::chrono::steady_clock::now() < End && IsWindow(Form)) {
    if (Random() % 50 == 0) kCases[Random() % (sizeof kCases / sizeof *kCases)].Send();
    else RandomMessage(Random);
    ++Count;
  }
  std::printf("%ld messages\n", Count);
  // Back to a window as the user left it: drawn, restored, the button up.
  SendMessageW(Form, WM_SETREDRAW, TRUE, 0);
  SendMessageW(Calendar, WM_SETREDRAW, TRUE, 0);
  SendMessageW(Calendar, WM_LBUTTONUP, 0, 0);
  SendMessageW(Form, WM_SYSCOMMAND, SC_RESTORE, 0);
  Settle();
}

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

std::string Utf8(std::wstring_view Text) {
  if (Text.empty()) return {};
  const int Length = static_cast<int>(Text.size());
  std::string Out(static_cast<std::size_t>(
                      WideCharToMultiByte(CP_UTF8, 0, Text.data(), Length, nullptr, 0, nullptr, nullptr)),
                  '\0');
  WideCharToMultiByte(CP_UTF8, 0, Text.data(), Length, Out.data(), static_cast<int>(Out.size()),
                      nullptr, nullptr);
  return Out;
}

void PrintLine(const std::string& Line) {
  std::fwrite(Line.data(), 1, Line.size(), stdout);
  std::fputc('\n', stdout);
}

// The first window of class Class on koyomi's thread (only a visible one
// when Visible), none without one.
HWND ThreadWindow(std::wstring_view Class, bool Visible) {
  struct TFound {
    std::wstring_view Class;
    bool Visible;
    HWND Window;
  } Found{Class, Visible, nullptr};
  EnumThreadWindows(
      GetWindowThreadProcessId(Form, nullptr),
      [](HWND Window, LPARAM Data) -> BOOL {
        auto& F = *reinterpret_cast<TFound*>(Data);
        wchar_t Class[64] = {};
        GetClassNameW(Window, Class, 64);
        if (F.Class != Class || (F.Visible && !IsWindowVisible(Window))) return TRUE;
        F.Window = Window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&Found));
  return Found.Window;
}

// The tooltip window of koyomi's thread, none before the first tooltip.
HWND TooltipWindow() { return ThreadWindow(L"tooltips_class32", false); }

// The tooltip window, shown or not.
void Tooltip() {
  const HWND Tip = TooltipWindow();
  RECT R{};
  if (Tip) GetWindowRect(Tip, &R);
  std::printf("tooltip %s %ld %ld %ld %ld\n", Tip && IsWindowVisible(Tip) ? "shown" : "hidden",
              R.left, R.top, R.right - R.left, R.bottom - R.top);
}

// The text the tooltip holds (WM_GETTEXT, which crosses processes), empty
// without one.
std::string TooltipText() {
  const HWND Tip = TooltipWindow();
  if (!Tip) return {};
  wchar_t Text[256] = {};
  DWORD_PTR Length = 0;
  SendMessageTimeoutW(Tip, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(Text), SMTO_ABORTIFHUNG,
                      5000, &Length);
  return Utf8({Text, static_cast<std::size_t>(Length)});
}

// The text of a shown tooltip of a process other than koyomi's: the one the
// notification area shows over an icon. Empty with none.
std::string TrayTip() {
  struct TFound {
    DWORD Koyomi;
    HWND Window;
  } Found{0, nullptr};
  GetWindowThreadProcessId(Form, &Found.Koyomi);
  EnumWindows(
      [](HWND Window, LPARAM Data) -> BOOL {
        auto& F = *reinterpret_cast<TFound*>(Data);
        wchar_t Class[64] = {};
        GetClassNameW(Window, Class, 64);
        DWORD Process = 0;
        GetWindowThreadProcessId(Window, &Process);
        if (std::wstring_view(Class) != L"tooltips_class32" || Process == F.Koyomi ||
            !IsWindowVisible(Window))
          return TRUE;
        F.Window = Window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&Found));
  if (!Found.Window) return {};
  wchar_t Text[256] = {};
  DWORD_PTR Length = 0;
  SendMessageTimeoutW(Found.Window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(Text),
                      SMTO_ABORTIFHUNG, 5000, &Length);
  return Utf8({Text, static_cast<std::size_t>(Length)});
}

// The calendar's name as a screen reader hears it: its caption.
std::string Caption() {
  static const bool InCom = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  (void)InCom;
  // __uuidof, not IID_IAccessible (see msaa_client.cpp).
  IAccessible* Object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(Calendar, static_cast<DWORD>(OBJID_CLIENT),
                                        __uuidof(IAccessible), reinterpret_cast<void**>(&Object))) ||
      !Object)
    return {};
  VARIANT Self;
  Self.vt = VT_I4;
  Self.lVal = CHILDID_SELF;
  BSTR Name = nullptr;
  std::string Text;
  if (SUCCEEDED(Object->get_accName(Self, &Name)) && Name) {
    Text = Utf8(Name);
    SysFreeString(Name);
  }
  Object->Release();
  return Text;
}

// The popup menu open on koyomi's thread (the system's class #32768), none
// without one.
HWND MenuWindow() { return ThreadWindow(L"#32768", true); }

std::string MenuState() { return MenuWindow() ? "shown" : "none"; }

void Menu() {
  const HWND Menu = MenuWindow();
  if (!Menu) {
    std::printf("menu none\n");
    return;
  }
  RECT R{};
  GetWindowRect(Menu, &R);
  std::printf("menu shown %ld %ld %ld %ld\n", R.left, R.top, R.right - R.left, R.bottom - R.top);
}

// The density the calendar is drawn at: its window's device context's
// pixels per inch.
int Dpi() {
  const HDC DC = GetDC(Calendar);
  const int Dpi = GetDeviceCaps(DC, LOGPIXELSY);
  ReleaseDC(Calendar, DC);
  return Dpi;
}

// Until Read() gives Wanted, 10 s at most; prints "WHAT WANTED" or fails.
bool WaitFor(const char* What, std::string (*Read)(), const std::string& Wanted) {
  std::string Now;
  for (int Try = 0; Try < 100; ++Try) {
    if ((Now = Read()) == Wanted) {
      PrintLine(std::string(What) + ' ' + Wanted);
      return true;
    }
    Sleep(100);
  }
  std::fprintf(stderr, "window_messages: %s never became '%s' (it is '%s')\n", What,
               Wanted.c_str(), Now.c_str());
  return false;
}

}  // namespace

int main() {
  // The arguments as UTF-8, whatever the ANSI code page of the locale.
  int Count = 0;
  wchar_t** Wide = CommandLineToArgvW(GetCommandLineW(), &Count);
  std::vector<std::string> Arguments;
  for (int I = 0; I < Count; ++I) Arguments.push_back(Utf8(Wide[I]));
  LocalFree(Wide);
  const int argc = Count;
  std::vector<const char*> Pointers;
  for (const std::string& A : Arguments) Pointers.push_back(A.c_str());
  const char* const* argv = Pointers.data();

  // Any top-level window may be titled V1.0 (another program's form built
  // and not shown, one being closed): the one wanted is shown and holds the
  // calendar.
  std::string Seen;
  for (int Try = 0; Try < 100 && !Calendar; ++Try) {
    Seen.clear();
    for (HWND Window = FindWindowExW(nullptr, nullptr, nullptr, L"V1.0"); Window;
         Window = FindWindowExW(nullptr, Window, nullptr, L"V1.0")) {
      DWORD Process = 0;
      GetWindowThreadProcessId(Window, &Process);
      const HWND Child = GetWindow(Window, GW_CHILD);
      Seen += " (process " + std::to_string(Process) +
              (IsWindowVisible(Window) ? ", shown" : ", hidden") +
              (Child ? ", a control)" : ", no control)");
      if (Child && IsWindowVisible(Window)) {
        Form = Window;
        Calendar = Child;
        break;
      }
    }
    if (!Calendar) Sleep(100);
  }
  if (!Calendar) {
    std::fprintf(stderr,
                 "window_messages: no shown window V1.0 with a control in 10 s; "
                 "windows V1.0:%s\n",
                 Seen.empty() ? " none" : Seen.c_str());
    return 1;
  }
  for (int I = 1; I < argc; ++I) {
    const std::string_view Name = argv[I];
    if (Name == "focus") { Focus(); continue; }
    if (Name == "window") { Window(); continue; }
    if (Name == "tooltip") { Tooltip(); continue; }
    if (Name == "tooltip-text") { PrintLine("tooltip-text " + TooltipText()); continue; }
    if (Name == "caption") { PrintLine("caption " + Caption()); continue; }
    if (Name == "tray-tip") { PrintLine("tray-tip " + TrayTip()); continue; }
    if (Name == "taskbar-created") {
      DWORD_PTR Ignored = 0;
      SendMessageTimeoutW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0,
                          SMTO_ABORTIFHUNG, 5000, &Ignored);
      PrintLine("taskbar-created");
      continue;
    }
    if (Name == "wait-tray-tip" && I + 1 < argc) {
      if (!WaitFor("tray-tip", TrayTip, argv[++I])) return 1;
      continue;
    }
    if (Name == "dpi") { std::printf("dpi %d\n", Dpi()); continue; }
    if (Name == "topmost") {
      const auto Style = GetWindowLongPtrW(Form, GWL_EXSTYLE);
      std::printf("topmost %s\n", Style & WS_EX_TOPMOST ? "yes" : "no");
      continue;
    }
    if (Name == "menu") { Menu(); continue; }
    if (Name == "colour-set") {
      static const wchar_t kColorSet[] = L"ImmersiveColorSet";
      SendMessageTimeoutW(Form, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(kColorSet),
                          SMTO_ABORTIFHUNG, 2000, nullptr);
      Settle();
      continue;
    }
    if (Name == "wait-menu" && I + 1 < argc) {
      if (!WaitFor("menu", MenuState, argv[++I])) return 1;
      continue;
    }

    if ((Name == "wait-caption" || Name == "wait-tooltip") && I + 1 < argc) {
      const bool Caption_ = Name == "wait-caption";
      if (!WaitFor(Caption_ ? "caption" : "tooltip-text", Caption_ ? Caption : TooltipText,
                   argv[++I]))
        return 1;
      continue;
    }
    if (Name == "random" && I + 2 < argc) {
      RandomMessages(static_cast<unsigned>(std::strtoul(argv[I + 1], nullptr, 10)),
                     std::atof(argv[I + 2]));
      I += 2;
      continue;
    }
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
