// TCalendarView on the Windows API: a window class of our own that passes
// the system's messages into the model and draws the model's canvas calls
// with GDI into a memory bitmap; holiday names in comctl32's tooltip.
#include "platform/calendar_view.h"

#include "accessible_calendar.h"
#include "impl.h"
#include "platform/win32/window.h"

#include <commctrl.h>

#include <iterator>
#include <map>
#include <optional>
#include <tuple>

namespace koyomi::platform {

namespace win32 {
namespace {

// Fonts made once per name, character height and character set, for
// measuring and painting alike. Heights are the stored device pixels: the
// form is not Scaled, so nothing follows the screen's density.
class TFontCache {
 public:
  TFontCache() = default;
  TFontCache(const TFontCache&) = delete;
  TFontCache& operator=(const TFontCache&) = delete;
  ~TFontCache() {
    for (const auto& Entry : m_Fonts) DeleteObject(Entry.second);
  }

  HFONT Get(const TFont& Font, int Pixels) {
    const auto Key = std::make_tuple(Font.Name, Pixels, Font.Charset);
    auto It = m_Fonts.find(Key);
    if (It == m_Fonts.end()) {
      // A negative height asks for the character height, as the form stores it.
      const HFONT Made = CreateFontW(-Pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                     Font.Charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                                     Wide(Font.Name).c_str());
      It = m_Fonts.emplace(Key, Made).first;
    }
    return It->second;
  }

 private:
  std::map<std::tuple<std::string, int, std::uint8_t>, HFONT> m_Fonts;
};

bool UserLocaleIsJapanese() {
  return PRIMARYLANGID(LANGIDFROMLCID(GetUserDefaultLCID())) == LANG_JAPANESE;
}

// The core's English or Japanese words, by the user's locale, and GDI's
// measure of text.
class TWin32CalendarText final : public TCalendarText {
 public:
  TWin32CalendarText() : m_DC(CreateCompatibleDC(nullptr)) { SetJapanese(UserLocaleIsJapanese()); }
  TWin32CalendarText(const TWin32CalendarText&) = delete;
  TWin32CalendarText& operator=(const TWin32CalendarText&) = delete;
  ~TWin32CalendarText() override { DeleteDC(m_DC); }

  int TextWidth(const TFont& Font, int Pixels, std::string_view Text) const override {
    const std::wstring W = Wide(Text);
    SIZE Size{};
    SelectObject(m_DC, m_Fonts.Get(Font, Pixels));
    GetTextExtentPoint32W(m_DC, W.c_str(), static_cast<int>(W.size()), &Size);
    return Size.cx;
  }

  HFONT Font(const TFont& Font) const { return m_Fonts.Get(Font, FontPixels(Font)); }

 private:
  HDC m_DC;  // measures without a window
  mutable TFontCache m_Fonts;
};

const TWin32CalendarText& Text(const TCalendarView& View) {
  return static_cast<const TWin32CalendarText&>(View.LocaleText());
}

// Draws what the model asks for on a memory DC.
class TGdiCanvas final : public TCanvas {
 public:
  TGdiCanvas(HDC DC, const TWin32CalendarText& Text) : m_DC(DC), m_Text(Text) {
    SetBkMode(DC, TRANSPARENT);
    SelectObject(DC, GetStockObject(DC_BRUSH));
    SelectObject(DC, GetStockObject(DC_PEN));
  }

  void FillRect(const TRect& R, TColor Color) override {
    const RECT Area = ToRECT(R);
    SetDCBrushColor(m_DC, Color);
    ::FillRect(m_DC, &Area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  }

  void DrawText(const TRect& R, std::string_view Text, const TFont& Font, TColor Color,
                TTextAlign Align) override {
    const std::wstring W = Wide(Text);
    RECT Area = ToRECT(R);
    SelectObject(m_DC, m_Text.Font(Font));
    SetTextColor(m_DC, Color);
    DrawTextW(m_DC, W.c_str(), static_cast<int>(W.size()), &Area,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX |
                  (Align == TTextAlign::Left ? DT_LEFT : DT_CENTER));
  }

  void DrawFrame(const TRect& R, TColor Color, int Width, bool Dotted) override {
    if (!Dotted) {
      FillRect({R.Left, R.Top, R.Width, Width}, Color);
      FillRect({R.Left, R.Bottom() - Width, R.Width, Width}, Color);
      FillRect({R.Left, R.Top, Width, R.Height}, Color);
      FillRect({R.Right() - Width, R.Top, Width, R.Height}, Color);
      return;
    }
    // Every other pixel along the outline, counted from the top left.
    for (int X = R.Left; X < R.Right(); X += 2) {
      SetPixelV(m_DC, X, R.Top, Color);
      SetPixelV(m_DC, X, R.Bottom() - 1, Color);
    }
    for (int Y = R.Top; Y < R.Bottom(); Y += 2) {
      SetPixelV(m_DC, R.Left, Y, Color);
      SetPixelV(m_DC, R.Right() - 1, Y, Color);
    }
  }

  void DrawChevron(const TRect& R, bool Up, TColor Color) override {
    // 11 pixels wide and 5 high, its stroke 2 pixels thick.
    const TPoint M = R.Center();
    const int H = Up ? -2 : 2;
    SetDCPenColor(m_DC, Color);
    for (int Thick = 0; Thick < 2; ++Thick) {
      const POINT Line[] = {{M.X - 5, M.Y - H + Thick}, {M.X, M.Y + H + Thick},
                            {M.X + 5, M.Y - H + Thick}};
      Polyline(m_DC, Line, 3);
      SetPixelV(m_DC, Line[2].x, Line[2].y, Color);  // Polyline stops short of it
    }
  }

 private:
  static RECT ToRECT(const TRect& R) { return {R.Left, R.Top, R.Right(), R.Bottom()}; }

  HDC m_DC;
  const TWin32CalendarText& m_Text;
};

// With KOYOMI_TEST_LOG naming a file, the control appends what the tests
// under Wine cannot read from the screen: the density it is shown at, each
// new caption and each tooltip text it showed (read back from the tooltip
// control). UTF-8, one "WHAT TEXT" line each. Written as the model reports
// a change, never while painting.
const std::wstring& TestLogPath() {
  static const std::wstring Path = [] {
    wchar_t Buffer[MAX_PATH];
    const DWORD Size = GetEnvironmentVariableW(L"KOYOMI_TEST_LOG", Buffer, MAX_PATH);
    return Size > 0 && Size < MAX_PATH ? std::wstring(Buffer, Size) : std::wstring();
  }();
  return Path;
}

void TestLog(std::string_view What, const std::wstring& Line) {
  const std::wstring& Path = TestLogPath();
  if (Path.empty()) return;
  const HANDLE File = CreateFileW(Path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (File == INVALID_HANDLE_VALUE) return;
  const std::string Text = std::string(What) + ' ' + Utf8(Line) + '\n';
  DWORD Written = 0;
  WriteFile(File, Text.data(), static_cast<DWORD>(Text.size()), &Written, nullptr);
  CloseHandle(File);
}


// The memory bitmap the control is drawn into, kept from one paint to the
// next and made anew only when the control's size changes.
class TPaintBuffer {
 public:
  TPaintBuffer() = default;
  TPaintBuffer(const TPaintBuffer&) = delete;
  TPaintBuffer& operator=(const TPaintBuffer&) = delete;
  ~TPaintBuffer() { Release(); }

  // A memory DC holding a bitmap of Width x Height compatible with Screen.
  HDC For(HDC Screen, int Width, int Height) {
    if (m_DC && Width == m_Width && Height == m_Height) return m_DC;
    Release();
    m_DC = CreateCompatibleDC(Screen);
    m_Bitmap = CreateCompatibleBitmap(Screen, Width, Height);
    m_Old = SelectObject(m_DC, m_Bitmap);
    m_Width = Width;
    m_Height = Height;
    return m_DC;
  }

  void Release() {
    if (!m_DC) return;
    SelectObject(m_DC, m_Old);
    DeleteObject(m_Bitmap);
    DeleteDC(m_DC);
    m_DC = nullptr;
  }

 private:
  HDC m_DC = nullptr;
  HBITMAP m_Bitmap = nullptr;
  HGDIOBJ m_Old = nullptr;
  int m_Width = 0, m_Height = 0;
};

// The control's side: its tooltip, the pointer's state and the paint buffer.
struct TViewImpl final : TControl::TImpl {
  HWND Tooltip = nullptr;
  bool TrackingLeave = false;  // TrackMouseEvent asked for WM_MOUSELEAVE
  bool Pressed = false;        // the left button went down on the control
  std::optional<TDayCell> HintDay;  // the day and cell the tooltip shows
  TPaintBuffer Buffer;
  std::wstring LoggedCaption;  // the last caption written to the test log
};

TViewImpl& ViewImpl(TCalendarView& View) { return static_cast<TViewImpl&>(View.Impl()); }

TPoint PointOf(LPARAM L) {
  return {static_cast<short>(LOWORD(L)), static_cast<short>(HIWORD(L))};
}

// comctl32 (version 6, by the manifest) is loaded when the first tooltip is
// wanted, not at start: most runs never rest on a holiday, and under Wine
// loading it costs 3 MB, half again the memory of an empty window.
bool LoadTooltipClass() {
  static const bool Loaded = [] {
    using TInit = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    const HMODULE Comctl = LoadLibraryW(L"comctl32.dll");
    if (!Comctl) return false;
    // Through void (*)(), which converts to any function type without warning.
    const auto Init = reinterpret_cast<TInit>(
        reinterpret_cast<void (*)()>(GetProcAddress(Comctl, "InitCommonControlsEx")));
    const INITCOMMONCONTROLSEX Controls{sizeof Controls, ICC_BAR_CLASSES};
    return Init && Init(&Controls);
  }();
  return Loaded;
}

// One tracking tool, moved to the hovered holiday and shown at once. It
// draws with the control's day-name font, which links in the Japanese font
// as the calendar's text does; the system's tooltip font may have no
// Japanese glyphs and gets no font linking.
void CreateTooltip(TCalendarView& View, HWND Window, TViewImpl& Impl) {
  if (!LoadTooltipClass()) return;
  Impl.Tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                 WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Window, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
  if (!Impl.Tooltip) return;
  SendMessageW(Impl.Tooltip, WM_SETFONT,
               reinterpret_cast<WPARAM>(Text(View).Font(View.HeaderInfo().DaysOfWeekFont)), FALSE);
  TTTOOLINFOW Tool{};
  Tool.cbSize = sizeof Tool;
  Tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  Tool.hwnd = Window;
  Tool.lpszText = const_cast<wchar_t*>(L"");
  SendMessageW(Impl.Tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&Tool));
}

void HideHint(HWND Window, TViewImpl& Impl) {
  Impl.HintDay.reset();
  if (!Impl.Tooltip) return;
  TTTOOLINFOW Tool{};
  Tool.cbSize = sizeof Tool;
  Tool.hwnd = Window;
  SendMessageW(Impl.Tooltip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&Tool));
}

// The tooltip of the day under the resting pointer (the model's, so that
// paging under it renews or hides it): the form's text for it, just below
// its cell so that it hides no day of the row; none when the text is empty.
void UpdateHint(TCalendarView& View, HWND Window) {
  TViewImpl& Impl = ViewImpl(View);
  const std::optional<TDayCell> Day = View.HoverDay();
  if (Day == Impl.HintDay) return;
  HideHint(Window, Impl);
  const std::string Hint = View.HintFor(Day);
  if (Hint.empty()) return;
  if (!Impl.Tooltip) CreateTooltip(View, Window, Impl);
  if (!Impl.Tooltip) return;
  Impl.HintDay = Day;

  std::wstring Wide = win32::Wide(Hint);
  TTTOOLINFOW Tool{};
  Tool.cbSize = sizeof Tool;
  Tool.hwnd = Window;
  Tool.lpszText = Wide.data();
  SendMessageW(Impl.Tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&Tool));
  POINT Below{Day->Rect.Left, Day->Rect.Bottom() + 2};
  ClientToScreen(Window, &Below);
  SendMessageW(Impl.Tooltip, TTM_TRACKPOSITION, 0, MAKELPARAM(Below.x, Below.y));
  SendMessageW(Impl.Tooltip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&Tool));

  // The text as the tooltip holds it, for the tests' log.
  if (TestLogPath().empty()) return;
  wchar_t Shown[256] = {};
  Tool.lpszText = Shown;
  SendMessageW(Impl.Tooltip, TTM_GETTEXTW, std::size(Shown), reinterpret_cast<LPARAM>(&Tool));
  TestLog("tooltip", Shown);
}

// The whole control into a memory bitmap, then onto the screen in one copy:
// nothing is seen half drawn.
void Paint(TCalendarView& View, HWND Window) {
  PAINTSTRUCT PaintInfo;
  const HDC DC = BeginPaint(Window, &PaintInfo);
  RECT Client;
  GetClientRect(Window, &Client);
  // Drawn at the window's real size whatever the last WM_SIZE said.
  View.SetSize(Client.right, Client.bottom);
  const HDC Memory = ViewImpl(View).Buffer.For(DC, Client.right, Client.bottom);
  {
    TGdiCanvas Canvas(Memory, Text(View));
    View.Paint(Canvas);
  }
  BitBlt(DC, 0, 0, Client.right, Client.bottom, Memory, 0, 0, SRCCOPY);
  EndPaint(Window, &PaintInfo);
  AfterPaint(Window);
}

// The test log's lines for a change the model reported: the density with
// the first caption, then each caption that differs from the last.
void LogChange(TCalendarView& View, HWND Window) {
  if (TestLogPath().empty()) return;
  TViewImpl& Impl = ViewImpl(View);
  std::wstring Caption = Wide(View.Caption());
  if (Caption == Impl.LoggedCaption) return;
  if (Impl.LoggedCaption.empty()) TestLog("dpi", std::to_wstring(WindowDpi(Window)));
  TestLog("caption", Caption);
  Impl.LoggedCaption = std::move(Caption);
}

std::optional<TCalendarModel::TKey> KeyOf(WPARAM VirtualKey) {
  using TKey = TCalendarModel::TKey;
  // Ctrl+Up and Ctrl+Down zoom out and in, as in the system's date picker.
  const bool Control = GetKeyState(VK_CONTROL) < 0;
  switch (VirtualKey) {
    case VK_LEFT: return TKey::Left;
    case VK_RIGHT: return TKey::Right;
    case VK_UP: return Control ? TKey::ZoomOut : TKey::Up;
    case VK_DOWN: return Control ? TKey::ZoomIn : TKey::Down;
    case VK_HOME: return TKey::Home;
    case VK_END: return TKey::End;
    case VK_PRIOR: return TKey::PageUp;
    case VK_NEXT: return TKey::PageDown;
    case VK_RETURN: return TKey::Enter;
    case VK_SPACE: return TKey::Space;
    default: return std::nullopt;
  }
}

void OnButtonDown(TCalendarView& View, HWND Window, TPoint At) {
  SetFocus(Window);
  SetCapture(Window);
  ViewImpl(View).Pressed = true;
  if (View.PointerDown(At).IsPagingButton())
    SetTimer(Window, kRepeatTimer, TCalendarModel::kRepeatDelayMs, nullptr);
}

// The button went up, or the capture was taken away (another window, a
// system dialog): either ends the press.
void EndPress(TCalendarView& View, HWND Window) {
  TViewImpl& Impl = ViewImpl(View);
  if (!Impl.Pressed) return;
  Impl.Pressed = false;
  KillTimer(Window, kRepeatTimer);
  View.PointerUp();
}

void OnTimer(TCalendarView& View, HWND Window, UINT_PTR Timer) {
  if (Timer == kRepeatTimer) {
    SetTimer(Window, kRepeatTimer, TCalendarModel::kRepeatMs, nullptr);
    View.PointerRepeat();
  } else if (Timer == kTodayTimer) {
    View.TodayChanged();  // the model invalidates when it has
  }
}

}  // namespace

LRESULT CALLBACK CalendarViewProc(HWND Window, UINT Message, WPARAM W, LPARAM L) {
  if (Message == WM_NCCREATE) {
    auto* Create = reinterpret_cast<CREATESTRUCTW*>(L);
    SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Create->lpCreateParams));
  }
  auto* View = reinterpret_cast<TCalendarView*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
  if (View == nullptr) return DefWindowProcW(Window, Message, W, L);
  TViewImpl& Impl = ViewImpl(*View);
  switch (Message) {
    case WM_CREATE:
      // Today's mark follows the clock: midnight, a clock change or a resume
      // moves it at the next poll.
      SetTimer(Window, kTodayTimer, TCalendarModel::kTodayPollMs, nullptr);
      return 0;
    case WM_ERASEBKGND: return 1;  // Paint covers every pixel
    case WM_PAINT: Paint(*View, Window); return 0;
    case WM_SIZE: {
      // The window's real size: a message may claim another (0 x 0).
      RECT Client;
      GetClientRect(Window, &Client);
      View->SetSize(Client.right, Client.bottom);
      return 0;
    }
    case WM_LBUTTONDOWN: OnButtonDown(*View, Window, PointOf(L)); return 0;
    case WM_LBUTTONUP:
      EndPress(*View, Window);
      if (GetCapture() == Window) ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED: EndPress(*View, Window); return 0;
    case WM_MOUSEMOVE:
      if (!Impl.TrackingLeave) {
        TRACKMOUSEEVENT Track{sizeof Track, TME_LEAVE, Window, 0};
        Impl.TrackingLeave = TrackMouseEvent(&Track) != FALSE;
      }
      View->PointerMove(PointOf(L));  // the tooltip follows through OnHoverDayChanged
      return 0;
    case WM_MOUSELEAVE:
      Impl.TrackingLeave = false;
      View->PointerLeave();
      HideHint(Window, Impl);
      return 0;
    case WM_MOUSEWHEEL:
      // The model adds up the partial deltas of smooth wheels and touchpads.
      View->Wheel(GET_WHEEL_DELTA_WPARAM(W));
      return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      if (const auto Key = KeyOf(W); Key && View->KeyDown(*Key)) return 0;
      break;
    case WM_SETFOCUS: View->SetHasFocus(true); return 0;
    case WM_KILLFOCUS: View->SetHasFocus(false); return 0;
    case WM_TIMER: OnTimer(*View, Window, W); return 0;
    case WM_GETOBJECT: return AnswerGetObject(*View, Window, W, L);
    case WM_SYSCOLORCHANGE: View->SetSystemColors(SystemColors()); return 0;
    case WM_SETTINGCHANGE:
      // "intl": the user changed the locale.
      if (L && std::wstring_view(reinterpret_cast<const wchar_t*>(L)) == L"intl") {
        const_cast<TWin32CalendarText&>(Text(*View)).SetJapanese(UserLocaleIsJapanese());
        View->LocaleChanged();
      }
      return 0;
    case WM_NCDESTROY:
      DetachAccessibleCalendar(Window);
      SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
      Impl.Window = nullptr;
      Impl.Tooltip = nullptr;  // an owned window: destroyed with this one
      Impl.Buffer.Release();
      break;
    default: break;
  }
  return DefWindowProcW(Window, Message, W, L);
}

}  // namespace win32

TDaySerial SystemToday() {
  SYSTEMTIME Now;
  GetLocalTime(&Now);
  return ToDaySerial(std::chrono::year{Now.wYear} / Now.wMonth / Now.wDay);
}

TLocaleTextHolder::TLocaleTextHolder()
    : m_LocaleText(std::make_unique<win32::TWin32CalendarText>()) {}
TLocaleTextHolder::~TLocaleTextHolder() = default;

TCalendarView::TCalendarView(TComponent* Owner)
    : TControl(Owner, std::make_unique<win32::TViewImpl>()),
      TCalendarModel(*m_LocaleText, SystemToday) {
  win32::RegisterClasses();
  SetSender(this);
  SetSystemColors(win32::SystemColors());
  LocaleChanged();
  // A control of a form is a child window; without one, a window of its own.
  const HWND Parent = win32::ParentWindow(Owner);
  const DWORD Style = Parent ? WS_CHILD | WS_VISIBLE | WS_TABSTOP : WS_OVERLAPPEDWINDOW;
  Impl().Window = CreateWindowExW(0, win32::kCalendarViewClass, L"", Style, 0, 0, kDefaultWidth,
                                  kDefaultHeight, Parent, nullptr, GetModuleHandleW(nullptr), this);
  OnInvalidate = [this] {
    if (!Impl().Window) return;
    InvalidateRect(Impl().Window, nullptr, FALSE);
    win32::AccessibleCalendarChanged(Impl().Window);
    win32::LogChange(*this, Impl().Window);
  };
  OnHoverDayChanged = [this] {
    if (Impl().Window) win32::UpdateHint(*this, Impl().Window);
  };
  SetBounds(Left(), Top(), kDefaultWidth, kDefaultHeight);
}

TCalendarView::~TCalendarView() {
  // The window calls into the model; it goes while the model is whole.
  OnInvalidate = nullptr;
  OnHoverDayChanged = nullptr;
  if (Impl().Window) DestroyWindow(Impl().Window);
}

}  // namespace koyomi::platform
