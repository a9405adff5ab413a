// What the Win32 face does on its own, beside the model: the timers of a
// held paging button and of the clock, the capture taken away, the
// desktop's settings changing, and the context menu it shows. In-process under Wine, driven by the messages
// Windows sends the control's window.
#include "platform/calendar_view.h"
#include "platform/win32/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace koyomi::platform {
namespace {

using namespace std::chrono;

// Dispatches this thread's messages for Ms milliseconds, timers included.
void Pump(int Ms) {
  const ULONGLONG End = GetTickCount64() + static_cast<ULONGLONG>(Ms);
  MSG Message;
  while (GetTickCount64() < End) {
    while (PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&Message);
      DispatchMessageW(&Message);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

int MonthsAfterMarch2021(year_month Month) {
  return (static_cast<int>(Month.year()) - 2021) * 12 +
         static_cast<int>(static_cast<unsigned>(Month.month())) - 3;
}

LPARAM PointParam(TPoint P) { return MAKELPARAM(P.X, P.Y); }

// The colours of every FillRect of one paint.
class TFillRecorder final : public TCanvas {
 public:
  std::vector<TColor> Fills;
  void FillRect(const TRect&, TColor Color) override { Fills.push_back(Color); }
  void DrawText(const TRect&, std::string_view, const TFont&, TColor, TTextAlign) override {}
  void DrawPixels(std::span<const TPoint>, TColor) override {}
  bool Filled(TColor Color) const {
    return std::find(Fills.begin(), Fills.end(), Color) != Fills.end();
  }
};

class Win32CalendarView : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Window, nullptr);
    View.SetDate(44285);  // 30 March 2021
    ShowWindow(Window, SW_SHOWNOACTIVATE);
    UpdateWindow(Window);
  }

  // A click's press on Part, as Windows sends it.
  void PressOn(const TRect& Part) {
    SendMessageW(Window, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(Part.Center()));
  }

  TCalendarView View{nullptr};  // a top-level window of its own
  HWND Window = win32::WindowOf(View);
};

TEST_F(Win32CalendarView, HeldButtonRepeatsAtTheModelsPaceUntilReleased) {
  const TRect Next = View.Model().Layout().NextButton;
  PressOn(Next);
  EXPECT_EQ(MonthsAfterMarch2021(View.Model().ShownMonth()), 1) << "the press pages once";
  // Timers fire late, never early: nothing repeats before the model's delay.
  Pump(TCalendarControl::kRepeatDelayMs - 100);
  EXPECT_EQ(MonthsAfterMarch2021(View.Model().ShownMonth()), 1) << "repeated before kRepeatDelayMs";
  Pump(100 + 8 * TCalendarControl::kRepeatMs);
  const int Held = MonthsAfterMarch2021(View.Model().ShownMonth());
  EXPECT_GE(Held, 3) << "the held button repeats after the delay";
  SendMessageW(Window, WM_LBUTTONUP, 0, PointParam(Next.Center()));
  Pump(4 * TCalendarControl::kRepeatMs);
  EXPECT_EQ(MonthsAfterMarch2021(View.Model().ShownMonth()), Held) << "paged on after the release";
}

// Guards against a press that outlives the capture (another window took it):
// the repeat would page on with no button held.
TEST_F(Win32CalendarView, CaptureTakenAwayEndsThePress) {
  PressOn(View.Model().Layout().PrevButton);
  EXPECT_EQ(GetCapture(), Window);
  ASSERT_EQ(MonthsAfterMarch2021(View.Model().ShownMonth()), -1);
  const HWND Other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr,
                                     nullptr, GetModuleHandleW(nullptr), nullptr);
  SetCapture(Other);  // Windows sends WM_CAPTURECHANGED to the control
  Pump(TCalendarControl::kRepeatDelayMs + 4 * TCalendarControl::kRepeatMs);
  EXPECT_EQ(MonthsAfterMarch2021(View.Model().ShownMonth()), -1);
  ReleaseCapture();
  DestroyWindow(Other);
}

TEST_F(Win32CalendarView, ClockPollRepaintsOnlyWhenTheDayChanged) {
  TDaySerial Today = 44280;
  View.SetToday([&] { return Today; });
  RedrawWindow(Window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  ASSERT_FALSE(GetUpdateRect(Window, nullptr, FALSE));
  SendMessageW(Window, WM_TIMER, win32::kTodayTimer, 0);
  EXPECT_FALSE(GetUpdateRect(Window, nullptr, FALSE)) << "repainted for the same day";
  Today = 44281;  // midnight passed
  SendMessageW(Window, WM_TIMER, win32::kTodayTimer, 0);
  EXPECT_TRUE(GetUpdateRect(Window, nullptr, FALSE)) << "no repaint for the new day";
  // The poll runs from the window's creation on.
  EXPECT_TRUE(KillTimer(Window, win32::kTodayTimer));
}

TEST_F(Win32CalendarView, IntlSettingTakesTheUsersLocaleAgain) {
  // The test runs under an English locale (LANG=C.UTF-8); the words are
  // made Japanese behind the face's back, as a stale reading would be.
  ASSERT_NE(PRIMARYLANGID(LANGIDFROMLCID(GetUserDefaultLCID())), LANG_JAPANESE);
  const_cast<TCalendarText&>(View.LocaleText()).SetJapanese(true);
  View.Model().LocaleChanged();
  ASSERT_EQ(View.Model().Caption(), "2021年3月");
  const wchar_t* Other = L"Environment";
  SendMessageW(Window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(Other));
  EXPECT_EQ(View.Model().Caption(), "2021年3月") << "another setting re-read the locale";
  const wchar_t* Intl = L"intl";
  SendMessageW(Window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(Intl));
  EXPECT_EQ(View.Model().Caption(), "March 2021");
  EXPECT_EQ(View.Model().DayNames().front(), "Sun");
}

TEST_F(Win32CalendarView, SysColorChangeTakesTheDesktopsColours) {
  // The previous month's days (28 February) lie on clBtnFace.
  const TColor Stale = RGBToColor(1, 2, 3);
  View.Model().SetSystemColors({clBlack, clWhite, Stale});
  TFillRecorder Before;
  View.Control().Paint(Before);
  ASSERT_TRUE(Before.Filled(Stale));
  SendMessageW(Window, WM_SYSCOLORCHANGE, 0, 0);
  TFillRecorder After;
  View.Control().Paint(After);
  EXPECT_FALSE(After.Filled(Stale));
  EXPECT_TRUE(After.Filled(static_cast<TColor>(GetSysColor(COLOR_BTNFACE))));
}

// One item of a shown menu as the system holds it.
struct TShownItem {
  std::wstring Text;  // empty for a separator
  bool Checked = false;
  bool operator==(const TShownItem&) const = default;
};

// Every menu opened on this thread while a TMenuReader lives, read through its
// window (MN_GETHMENU) as the system's menu object reads it for readers,
// then closed.
class TMenuReader {
 public:
  TMenuReader() { m_Timer = SetTimer(nullptr, 0, 20, Read); }
  TMenuReader(const TMenuReader&) = delete;
  TMenuReader& operator=(const TMenuReader&) = delete;
  ~TMenuReader() {
    KillTimer(nullptr, m_Timer);
    Seen().clear();
  }
  static std::vector<std::vector<TShownItem>>& Seen() {
    static std::vector<std::vector<TShownItem>> Menus;
    return Menus;
  }

 private:
  static void CALLBACK Read(HWND, UINT, UINT_PTR, DWORD) {
    HWND Open = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND Window, LPARAM Data) -> BOOL {
          wchar_t Class[16] = {};
          GetClassNameW(Window, Class, 16);
          if (std::wstring_view(Class) != L"#32768" || !IsWindowVisible(Window)) return TRUE;
          *reinterpret_cast<HWND*>(Data) = Window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&Open));
    if (!Open) return;
    const auto Menu = reinterpret_cast<HMENU>(SendMessageW(Open, MN_GETHMENU, 0, 0));
    std::vector<TShownItem> Items;
    for (int Position = 0; Position < GetMenuItemCount(Menu); ++Position) {
      wchar_t Text[64] = {};
      MENUITEMINFOW Info{};
      Info.cbSize = sizeof Info;
      Info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
      Info.dwTypeData = Text;
      Info.cch = 64;
      GetMenuItemInfoW(Menu, static_cast<UINT>(Position), TRUE, &Info);
      Items.push_back({Info.fType & MFT_SEPARATOR ? L"" : Text, (Info.fState & MFS_CHECKED) != 0});
    }
    Seen().push_back(std::move(Items));
    EndMenu();
  }

  UINT_PTR m_Timer = 0;
};

// The system's menu holds the core's items in order, separators between,
// each option's check mark as it is set, in the calendar's language.
TEST_F(Win32CalendarView, MenuShowsTheItemsWithTheirCheckMarks) {
  struct TCase {
    bool Japanese;
    std::vector<TShownItem> Items;
  };
  const TCase Cases[] = {
      {false,
       {{L"Go to Today", false},
        {L"", false},
        {L"Show Rokuy\u014D", true},
        {L"Show Week Numbers", false},
        {L"Week Starts on Monday", true},
        {L"", false},
        {L"Zoom", false},
        {L"Follow the Desktop's Colours", false},
        {L"Open at Today's Month", false},
        {L"", false},
        {L"Always on Top", false},
        {L"Show in Notification Area", false},
        {L"Start at Sign-in", false}}},
      {true,
       {{L"\u4ECA\u65E5\u3078\u79FB\u52D5", false},  // 今日へ移動
        {L"", false},
        {L"\u516D\u66DC\u3092\u8868\u793A", true},  // 六曜を表示
        {L"\u9031\u756A\u53F7\u3092\u8868\u793A", false},  // 週番号を表示
        {L"\u6708\u66DC\u59CB\u307E\u308A", true},  // 月曜始まり
        {L"", false},
        {L"\u62E1\u5927", false},  // 拡大
        {L"\u30C7\u30B9\u30AF\u30C8\u30C3\u30D7\u306E\u914D\u8272\u306B\u5408\u308F\u305B\u308B",
         false},  // デスクトップの配色に合わせる
        {L"\u8D77\u52D5\u6642\u306B\u4ECA\u6708\u3092\u8868\u793A", false},  // 起動時に今月を表示
        {L"", false},
        {L"\u5E38\u306B\u624B\u524D\u306B\u8868\u793A", false},  // 常に手前に表示
        {L"\u901A\u77E5\u9818\u57DF\u306B\u8868\u793A", false},  // 通知領域に表示
        {L"\u30B5\u30A4\u30F3\u30A4\u30F3\u6642\u306B\u8D77\u52D5", false}}},  // サインイン時に起動
  };
  TWindowOptions Options;
  Options.ShowRokuyo = true;
  Options.MondayFirst = true;
  View.SetOptions(Options);
  for (const TCase& Case : Cases) {
    const_cast<TCalendarText&>(View.LocaleText()).SetJapanese(Case.Japanese);
    TMenuReader Menus;
    SendMessageW(Window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Window), MAKELPARAM(-1, -1));
    ASSERT_EQ(TMenuReader::Seen().size(), 1u);
    EXPECT_EQ(TMenuReader::Seen()[0], Case.Items) << (Case.Japanese ? "Japanese" : "English");
  }
  EXPECT_EQ(View.Options(), Options) << "closing the menu changed an option";
}

// The right button reaches the system's default handling, which asks for
// the menu once; Shift+F10 is the control's key, which opens it once, and
// the system asks for no second one; F10 alone and Ctrl+Shift+F10 open
// none. (Wine makes the Menu key's request from the keyboard's own input,
// not from sent messages: the Wine end-to-end test presses it.)
TEST_F(Win32CalendarView, ButtonAndKeysOpenTheMenuOnce) {
  struct TRoute {
    const char* Name;
    bool Shift;
    bool Control;
    std::vector<std::pair<UINT, WPARAM>> Messages;
    std::size_t Menus;
  };
  const LPARAM Cell = PointParam(View.Model().Layout().Cell(10).Center());
  const TRoute Routes[] = {
      {"right button", false, false, {{WM_RBUTTONDOWN, MK_RBUTTON}, {WM_RBUTTONUP, 0}}, 1},
      {"Shift+F10", true, false, {{WM_SYSKEYDOWN, VK_F10}}, 1},
      {"F10", false, false, {{WM_SYSKEYDOWN, VK_F10}}, 0},
      {"Ctrl+Shift+F10", true, true, {{WM_SYSKEYDOWN, VK_F10}}, 0},
  };
  for (const TRoute& Route : Routes) {
    BYTE Keys[256] = {};
    GetKeyboardState(Keys);
    Keys[VK_SHIFT] = Route.Shift ? 0x80 : 0;
    Keys[VK_CONTROL] = Route.Control ? 0x80 : 0;
    SetKeyboardState(Keys);
    TMenuReader Menus;
    for (const auto& [Message, W] : Route.Messages)
      SendMessageW(Window, Message, W, Message == WM_SYSKEYDOWN ? 1 : Cell);
    EXPECT_EQ(TMenuReader::Seen().size(), Route.Menus) << Route.Name;
    Keys[VK_SHIFT] = Keys[VK_CONTROL] = 0;
    SetKeyboardState(Keys);
  }
}

}  // namespace
}  // namespace koyomi::platform
