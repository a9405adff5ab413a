// TCalendarView on the Windows API: a window class of our own that passes
// the system's messages on to the calendar control, draws its canvas calls
// with GDI into a memory bitmap and does what the control asks of its face:
// the timers, the tooltip (comctl32's), the focus, the WinEvents.
#include "platform/calendar_view.h"

#include "accessible_calendar.h"
#include "impl.h"
#include "platform/win32/window.h"

#include <commctrl.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>

namespace koyomi::platform {

namespace win32 {
namespace {

// Fonts made once per name, character height and character set, for
// measuring and painting alike. Heights are device pixels: the stored ones
// for measuring, the control's zoom applied for painting.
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

// WM_DPICHANGED_AFTERPARENT, which the headers declare for Windows 10 alone:
// the program is built for Windows 7, where it is never sent.
constexpr UINT kDpiChangedAfterParent = 0x02E3;

std::string UserLocaleInfo(LCTYPE Type) {
  wchar_t Text[128];
  const int Length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, Type, Text, 128);
  return Length > 0 ? Utf8(std::wstring_view(Text, static_cast<std::size_t>(Length - 1))) : "";
}

// The user's locale's names; none for English and Japanese, whose words are
// the core's own tables.
std::optional<TLocaleNames> UserLocaleNames() {
  TLocaleNames N;
  N.Language = UserLocaleInfo(LOCALE_SISO639LANGNAME);
  if (N.Language.empty() || N.Language == "en" || N.Language == "ja") return std::nullopt;
  for (LCTYPE M = 0; M < 12; ++M) {
    N.Months[M] = UserLocaleInfo(LOCALE_SMONTHNAME1 + M);
    N.ShortMonths[M] = UserLocaleInfo(LOCALE_SABBREVMONTHNAME1 + M);
  }
  // Windows counts its day names from Monday.
  for (LCTYPE D = 0; D < 7; ++D) {
    const LCTYPE FromMonday = (D + 6) % 7;
    N.Days[D] = UserLocaleInfo(LOCALE_SDAYNAME1 + FromMonday);
    N.ShortDays[D] = UserLocaleInfo(LOCALE_SABBREVDAYNAME1 + FromMonday);
    N.NarrowDays[D] = UserLocaleInfo(LOCALE_SSHORTESTDAYNAME1 + FromMonday);
  }
  N.LongDate = UserLocaleInfo(LOCALE_SLONGDATE);
  return N;
}

// The user's locale's words (the core's English or Japanese ones for those
// languages), and GDI's measure of text.
class TWin32CalendarText final : public TCalendarText {
 public:
  TWin32CalendarText() : m_DC(CreateCompatibleDC(nullptr)) { TakeUserLocale(); }
  TWin32CalendarText(const TWin32CalendarText&) = delete;
  TWin32CalendarText& operator=(const TWin32CalendarText&) = delete;
  ~TWin32CalendarText() override { DeleteDC(m_DC); }

  void TakeUserLocale() {
    SetJapanese(PRIMARYLANGID(LANGIDFROMLCID(GetUserDefaultLCID())) == LANG_JAPANESE);
    m_Names = UserLocaleNames();
  }

  int TextWidth(const TFont& Font, int Pixels, std::string_view Text) const override {
    const std::wstring W = Wide(Text);
    SIZE Size{};
    SelectObject(m_DC, m_Fonts.Get(Font, Pixels));
    GetTextExtentPoint32W(m_DC, W.c_str(), static_cast<int>(W.size()), &Size);
    return Size.cx;
  }

  HFONT Font(const TFont& Font) const { return m_Fonts.Get(Font, FontPixels(Font)); }

 private:
  const TLocaleNames* Names() const override { return m_Names ? &*m_Names : nullptr; }

  std::optional<TLocaleNames> m_Names;
  HDC m_DC;  // measures without a window
  mutable TFontCache m_Fonts;
};

// Draws what the model asks for on a memory DC.
class TGdiCanvas final : public TCanvas {
 public:
  TGdiCanvas(HDC DC, const TWin32CalendarText& Text) : m_DC(DC), m_Text(Text) {
    SetBkMode(DC, TRANSPARENT);
    SelectObject(DC, GetStockObject(DC_BRUSH));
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

  void DrawPixels(std::span<const TPoint> Pixels, TColor Color) override {
    for (const TPoint& P : Pixels) SetPixelV(m_DC, P.X, P.Y, Color);
  }

 private:
  static RECT ToRECT(const TRect& R) { return {R.Left, R.Top, R.Right(), R.Bottom()}; }

  HDC m_DC;
  const TWin32CalendarText& m_Text;
};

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

// The control's window posts itself this to settle the input it handles.
constexpr UINT kSettleMessage = WM_APP;

// What the control asks of the face, done with the Windows API on the
// control's window, which passes the system's messages on to the control.
class TWin32CalendarFace final : public TCalendarFace {
 public:
  TWin32CalendarFace(TControl::TImpl& Impl, TWin32CalendarText& Text) : m_Impl(Impl), m_Text(Text) {}
  ~TWin32CalendarFace() override {
    if (m_Impl.Window) DestroyWindow(m_Impl.Window);
  }

  HWND Window() const { return m_Impl.Window; }
  TWin32CalendarText& Text() const { return m_Text; }
  TCalendarControl* Shown() const { return Control(); }
  LRESULT Handle(HWND Self, UINT Message, WPARAM W, LPARAM L);

  void Repaint() override { InvalidateRect(Window(), nullptr, FALSE); }
  void SettleLater() override { PostMessageW(Window(), kSettleMessage, 0, 0); }
  void StartTimer(TTimer Timer, int Ms) override {
    SetTimer(Window(), TimerId(Timer), static_cast<UINT>(Ms), nullptr);
  }
  void StopTimer(TTimer Timer) override { KillTimer(Window(), TimerId(Timer)); }
  void TakeFocus() override { SetFocus(Window()); }
  void ShowTip(const TTip& Tip) override;
  void HideTip() override;
  std::optional<int> ShowMenu(const std::vector<TMenuItem>& Items, TPoint At) override;
  bool ReaderListening() const override { return ReaderAsked(Window()); }
  void Announce(const TAnnouncement& A) override { AnnounceToReaders(Window(), A); }
  // The window's monitor, per monitor (the manifest's PerMonitorV2).
  double ScreenScale() const override {
    return Window() ? DensityOf(Window()) / static_cast<double>(USER_DEFAULT_SCREEN_DPI) : 1;
  }

 private:
  static UINT_PTR TimerId(TTimer Timer) {
    return Timer == TTimer::Repeat ? kRepeatTimer : kTodayTimer;
  }
  void CreateTooltip();
  void Paint();

  TControl::TImpl& m_Impl;
  TWin32CalendarText& m_Text;
  HWND m_Tooltip = nullptr;
  TFont m_TipFont;  // the font the tooltip was last given
  bool m_TipFontSet = false;
  bool m_TrackingLeave = false;  // TrackMouseEvent asked for WM_MOUSELEAVE
  TPaintBuffer m_Buffer;
};

// One tracking tool, shown at once where it is asked and for as long as the
// control keeps it, in the font the control gives (the font is made as the
// calendar's text is, which links in the Japanese font; the system's
// tooltip font may have no Japanese glyphs and gets no font linking).
void TWin32CalendarFace::CreateTooltip() {
  if (!LoadTooltipClass() || !Control()) return;
  m_Tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Window(), nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  if (!m_Tooltip) return;
  TTTOOLINFOW Tool{};
  Tool.cbSize = sizeof Tool;
  Tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  Tool.hwnd = Window();
  Tool.lpszText = const_cast<wchar_t*>(L"");
  SendMessageW(m_Tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&Tool));
}

void TWin32CalendarFace::HideTip() {
  if (!m_Tooltip) return;
  TTTOOLINFOW Tool{};
  Tool.cbSize = sizeof Tool;
  Tool.hwnd = Window();
  SendMessageW(m_Tooltip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&Tool));
}

void TWin32CalendarFace::ShowTip(const TTip& Tip) {
  if (!m_Tooltip) CreateTooltip();
  if (!m_Tooltip) return;
  if (Tip.Font != m_TipFont || !m_TipFontSet) {
    m_TipFont = Tip.Font;
    m_TipFontSet = true;
    SendMessageW(m_Tooltip, WM_SETFONT, reinterpret_cast<WPARAM>(m_Text.Font(Tip.Font)), FALSE);
  }
  std::wstring Wide = win32::Wide(Tip.Text);
  TTTOOLINFOW Tool{};
  Tool.cbSize = sizeof Tool;
  Tool.hwnd = Window();
  Tool.lpszText = Wide.data();
  SendMessageW(m_Tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&Tool));
  POINT Screen{Tip.At.X, Tip.At.Y};
  ClientToScreen(Window(), &Screen);
  SendMessageW(m_Tooltip, TTM_TRACKPOSITION, 0, MAKELPARAM(Screen.x, Screen.y));
  SendMessageW(m_Tooltip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&Tool));
}

// The system's own menu, run in its own loop (TrackPopupMenu): the keys,
// the mouse and readers work it as any menu. Command ids are the items'
// commands plus one (0 is TrackPopupMenu's "none chosen").
// A popup menu of Items, with their submenus; a command's identifier is its
// number plus one, 0 being no choice.
HMENU MenuOf(const std::vector<TMenuItem>& Items) {
  const HMENU Menu = CreatePopupMenu();
  if (!Menu) return nullptr;
  for (const TMenuItem& Item : Items) {
    if (!Item.Command && Item.Items.empty()) {
      AppendMenuW(Menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const std::wstring Text = win32::Wide(Item.Text);
    if (!Item.Command) {
      if (const HMENU Submenu = MenuOf(Item.Items))
        AppendMenuW(Menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(Submenu), Text.c_str());
      continue;
    }
    const UINT Id = static_cast<UINT>(*Item.Command) + 1;
    AppendMenuW(Menu, MF_STRING | (Item.Checked ? MF_CHECKED : MF_UNCHECKED), Id, Text.c_str());
    if (Item.Radio) {
      MENUITEMINFOW Info{};
      Info.cbSize = sizeof Info;
      Info.fMask = MIIM_FTYPE;
      Info.fType = MFT_STRING | MFT_RADIOCHECK;
      SetMenuItemInfoW(Menu, Id, FALSE, &Info);
    }
  }
  return Menu;
}

std::optional<int> TWin32CalendarFace::ShowMenu(const std::vector<TMenuItem>& Items, TPoint At) {
  const HMENU Menu = MenuOf(Items);
  if (!Menu) return std::nullopt;
  POINT Screen{At.X, At.Y};
  ClientToScreen(Window(), &Screen);
  const HWND Owner = Window();
  const UINT Chosen = static_cast<UINT>(TrackPopupMenu(
      Menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, Screen.x, Screen.y, 0,
      Owner, nullptr));
  DestroyMenu(Menu);
  if (Chosen == 0 || !IsWindow(Owner)) return std::nullopt;
  return static_cast<int>(Chosen - 1);
}

// The whole control into a memory bitmap, then onto the screen in one copy:
// nothing is seen half drawn.
void TWin32CalendarFace::Paint() {
  PAINTSTRUCT PaintInfo;
  const HDC DC = BeginPaint(Window(), &PaintInfo);
  RECT Client;
  GetClientRect(Window(), &Client);
  // Drawn at the window's real size whatever the last WM_SIZE said.
  Control()->Resize(Client.right, Client.bottom);
  const HDC Memory = m_Buffer.For(DC, Client.right, Client.bottom);
  {
    TGdiCanvas Canvas(Memory, m_Text);
    Control()->Paint(Canvas);
  }
  BitBlt(DC, 0, 0, Client.right, Client.bottom, Memory, 0, 0, SRCCOPY);
  EndPaint(Window(), &PaintInfo);
  AfterPaint(Window());
}

TPoint PointOf(LPARAM L) {
  return {static_cast<short>(LOWORD(L)), static_cast<short>(HIWORD(L))};
}

std::optional<TCalendarModel::TKey> KeyOf(WPARAM VirtualKey) {
  using TKey = TCalendarModel::TKey;
  switch (VirtualKey) {
    case VK_LEFT: return TKey::Left;
    case VK_RIGHT: return TKey::Right;
    case VK_UP: return TKey::Up;
    case VK_DOWN: return TKey::Down;
    case VK_HOME: return TKey::Home;
    case VK_END: return TKey::End;
    case VK_PRIOR: return TKey::PageUp;
    case VK_NEXT: return TKey::PageDown;
    case VK_RETURN: return TKey::Enter;
    case VK_SPACE: return TKey::Space;
    case VK_F10: return TKey::F10;
    default: return std::nullopt;
  }
}

// The system's messages on to the control, while there is one.
LRESULT TWin32CalendarFace::Handle(HWND Self, UINT Message, WPARAM W, LPARAM L) {
  if (Message == WM_NCCREATE) m_Impl.Window = Self;
  TCalendarControl* const C = Control();
  if (Message == WM_NCDESTROY) {
    DetachAccessibleCalendar(Self);
    m_Impl.Window = nullptr;
    m_Tooltip = nullptr;  // an owned window: destroyed with this one
    m_TipFontSet = false;
    m_Buffer.Release();
    return DefWindowProcW(Self, Message, W, L);
  }
  if (!C) return DefWindowProcW(Self, Message, W, L);
  using TTimer = TCalendarFace::TTimer;
  switch (Message) {
    case WM_ERASEBKGND: return 1;  // Paint covers every pixel
    case WM_PAINT: Paint(); return 0;
    case WM_SIZE: {
      // The window's real size: a message may claim another (0 x 0).
      RECT Client;
      GetClientRect(Self, &Client);
      C->Resize(Client.right, Client.bottom);
      return 0;
    }
    case WM_LBUTTONDOWN:
      SetCapture(Self);
      C->Press(PointOf(L));
      return 0;
    // The button goes up, or the capture is taken away (another window, a
    // system dialog): either ends the press, once.
    case WM_LBUTTONUP:
      if (GetCapture() == Self) ReleaseCapture();  // WM_CAPTURECHANGED follows
      else C->Release();
      return 0;
    case WM_CAPTURECHANGED: C->Release(); return 0;
    case WM_MOUSEMOVE:
      if (!m_TrackingLeave) {
        TRACKMOUSEEVENT Track{sizeof Track, TME_LEAVE, Self, 0};
        m_TrackingLeave = TrackMouseEvent(&Track) != FALSE;
      }
      C->Move(PointOf(L));
      return 0;
    case WM_MOUSELEAVE:
      m_TrackingLeave = false;
      C->Leave();
      return 0;
    case WM_MOUSEWHEEL: C->Wheel(GET_WHEEL_DELTA_WPARAM(W)); return 0;
    // A right click or the Menu key: the pointer's place, or -1, -1 from the
    // keyboard.
    case WM_CONTEXTMENU: {
      POINT At{static_cast<short>(LOWORD(L)), static_cast<short>(HIWORD(L))};
      if (At.x == -1 && At.y == -1) {
        C->ContextMenu(std::nullopt);
        return 0;
      }
      ScreenToClient(Self, &At);
      C->ContextMenu(TPoint{At.x, At.y});
      return 0;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      // F10 comes as a system key; every other system key (Alt's) is the
      // system's.
      if (Message == WM_SYSKEYDOWN && W != VK_F10) break;
      const bool Shift = GetKeyState(VK_SHIFT) < 0;
      if (const auto Key = KeyOf(W); Key && C->Key(*Key, GetKeyState(VK_CONTROL) < 0, Shift))
        return 0;
      // Whether Shift+F10 opens the menu is the control's answer: the
      // system's default would ask for it again.
      if (W == VK_F10 && Shift) return 0;
      break;
    }
    case WM_SETFOCUS: C->FocusChanged(true); return 0;
    case WM_KILLFOCUS: C->FocusChanged(false); return 0;
    case WM_TIMER:
      if (W == kRepeatTimer) C->TimerFired(TTimer::Repeat);
      else if (W == kTodayTimer) C->TimerFired(TTimer::TodayPoll);
      return 0;
    case kSettleMessage: C->Settle(); return 0;
    // The form moved to a monitor of another density (WM_DPICHANGED).
    case kDpiChangedAfterParent: C->ScreenChanged(); return 0;
    case WM_GETOBJECT: return AnswerGetObject(*C, Self, W, L);
    case WM_SYSCOLORCHANGE: C->ColorsChanged(SystemColors()); return 0;
    case WM_SETTINGCHANGE:
      // "intl": the user changed the locale.
      if (L && std::wstring_view(reinterpret_cast<const wchar_t*>(L)) == L"intl") {
        m_Text.TakeUserLocale();
        C->LocaleChanged();
      }
      // "ImmersiveColorSet": light or dark applications; high contrast on or
      // off comes as its own parameter.
      if ((L && std::wstring_view(reinterpret_cast<const wchar_t*>(L)) == L"ImmersiveColorSet") ||
          W == SPI_SETHIGHCONTRAST)
        C->ColorsChanged(SystemColors());
      return 0;
    default: break;
  }
  return DefWindowProcW(Self, Message, W, L);
}

}  // namespace

LRESULT CALLBACK CalendarViewProc(HWND Window, UINT Message, WPARAM W, LPARAM L) {
  auto* Face = WindowOwner<TWin32CalendarFace>(Window, Message, L);
  if (Face == nullptr) return DefWindowProcW(Window, Message, W, L);
  return Face->Handle(Window, Message, W, L);
}

void PaintWithCanvas(HDC DC, const std::function<void(TCanvas&)>& Paint) {
  const TWin32CalendarText Text;
  TGdiCanvas Canvas(DC, Text);
  Paint(Canvas);
}

HMENU NativeMenu(const std::vector<TMenuItem>& Items) { return MenuOf(Items); }

}  // namespace win32

std::chrono::year_month_day SystemLocalDate() {
  SYSTEMTIME Now;
  GetLocalTime(&Now);
  return std::chrono::year{Now.wYear} / Now.wMonth / Now.wDay;
}

// The window, its words and its face. A control of a form is a child
// window; without one, a window of its own.
TCalendarFaceParts NewCalendarFace(TComponent* Owner) {
  using namespace win32;
  RegisterClasses();
  TCalendarFaceParts Parts;
  Parts.Impl = std::make_unique<TControl::TImpl>();
  auto Text = std::make_unique<TWin32CalendarText>();
  auto Face = std::make_unique<TWin32CalendarFace>(*Parts.Impl, *Text);
  const HWND Parent = ParentWindow(Owner);
  const DWORD Style = Parent ? WS_CHILD | WS_VISIBLE | WS_TABSTOP : WS_OVERLAPPEDWINDOW;
  Parts.Impl->Window =
      CreateWindowExW(0, kCalendarViewClass, L"", Style, 0, 0, TCalendarModel::kDefaultWidth,
                      TCalendarModel::kDefaultHeight, Parent, nullptr, GetModuleHandleW(nullptr),
                      Face.get());
  Parts.Text = std::move(Text);
  Parts.Face = std::move(Face);
  Parts.Cells = TReaderCells::BySlot;
  Parts.Colors = SystemColors();
  return Parts;
}

TCalendarView::TCalendarView(TComponent* Owner) : TCalendarView(Owner, NewCalendarFace(Owner)) {}

}  // namespace koyomi::platform
