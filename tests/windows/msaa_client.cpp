// A screen reader's first steps, for the Wine test: finds koyomi's window
// "V1.0" and its calendar control, asks AccessibleObjectFromWindow for the
// control's object and prints, one UTF-8 line each, what a reader hears:
//
//   control ROLE STATES name="..."
//   parent the control's window    (whose object get_accParent gives)
//   children N
//   child ID ROLE STATES name="..." description="..."
//   focus ID name="..."            (get_accFocus; "focus none" without)
//   selection ID name="..."        (get_accSelection; "selection none")
//
// Then each step its arguments name, after a "step NAME" line: "right",
// "enter" and "home" press that key on the control (a posted WM_KEYDOWN),
// "zoom" does the caption's default action and prints the new child count.
// After each, the control's WinEvents it heard, "event WORD ID name=...",
// and the focus and selection again.
// Or, with "menu" first, the open context menu as the system gives it (see
// ReadMenu). Exit status: 0, or 1 with the failing call on standard error.
#include <windows.h>

#include <ole2.h>
#include <oleacc.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Utf8(const wchar_t* Text, int Length = -1) {
  if (!Text) return {};
  const int Size = WideCharToMultiByte(CP_UTF8, 0, Text, Length, nullptr, 0, nullptr, nullptr);
  std::string Out(static_cast<std::size_t>(Size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, Text, Length, Out.data(), Size, nullptr, nullptr);
  if (Length < 0 && !Out.empty()) Out.pop_back();  // the terminator
  return Out;
}

void Print(const std::string& Line) {
  std::fwrite(Line.data(), 1, Line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

[[noreturn]] void Fail(const char* What, HRESULT Result) {
  std::fprintf(stderr, "msaa_client: %s failed: 0x%08lx\n", What, static_cast<unsigned long>(Result));
  std::exit(1);
}

VARIANT Id(LONG Child) {
  VARIANT V;
  V.vt = VT_I4;
  V.lVal = Child;
  return V;
}

std::string Text(BSTR Text) {
  std::string Out = Text ? Utf8(Text, static_cast<int>(SysStringLen(Text))) : std::string();
  SysFreeString(Text);
  return Out;
}

std::string RoleWord(IAccessible& Object, LONG Child) {
  VARIANT Role;
  VariantInit(&Role);
  if (FAILED(Object.get_accRole(Id(Child), &Role)) || Role.vt != VT_I4) return "?";
  switch (Role.lVal) {
    case ROLE_SYSTEM_TABLE: return "table";
    case ROLE_SYSTEM_CELL: return "cell";
    case ROLE_SYSTEM_PUSHBUTTON: return "pushbutton";
    case ROLE_SYSTEM_STATICTEXT: return "statictext";
    case ROLE_SYSTEM_ROWHEADER: return "rowheader";
    default: return "role" + std::to_string(Role.lVal);
  }
}

// The states as words in a fixed order, "-" for none.
std::string StateWords(IAccessible& Object, LONG Child) {
  VARIANT State;
  VariantInit(&State);
  if (FAILED(Object.get_accState(Id(Child), &State)) || State.vt != VT_I4) return "?";
  static const std::pair<LONG, const char*> Words[] = {
      {STATE_SYSTEM_UNAVAILABLE, "unavailable"}, {STATE_SYSTEM_SELECTED, "selected"},
      {STATE_SYSTEM_FOCUSED, "focused"},         {STATE_SYSTEM_SELECTABLE, "selectable"},
      {STATE_SYSTEM_FOCUSABLE, "focusable"},     {STATE_SYSTEM_INVISIBLE, "invisible"}};
  std::string Out;
  for (const auto& [Bit, Word] : Words)
    if (State.lVal & Bit) {
      if (!Out.empty()) Out += ',';
      Out += Word;
    }
  return Out.empty() ? "-" : Out;
}

std::string Name(IAccessible& Object, LONG Child) {
  BSTR Name = nullptr;
  Object.get_accName(Id(Child), &Name);
  return Text(Name);
}

std::string Description(IAccessible& Object, LONG Child) {
  BSTR Description = nullptr;
  Object.get_accDescription(Id(Child), &Description);
  return Text(Description);
}

// "focus ID name=..." from get_accFocus, or get_accSelection.
void PrintFocusAndSelection(IAccessible& Object) {
  VARIANT Focus, Selection;
  VariantInit(&Focus);
  VariantInit(&Selection);
  Object.get_accFocus(&Focus);
  Object.get_accSelection(&Selection);
  for (const auto& [Word, V] : {std::pair{"focus", &Focus}, std::pair{"selection", &Selection}}) {
    if (V->vt == VT_I4)
      Print(std::string(Word) + ' ' + std::to_string(V->lVal) + " name=\"" +
            Name(Object, V->lVal) + '"');
    else
      Print(std::string(Word) + " none");
    VariantClear(V);
  }
}

// For 20 March (child 24): "location 24 W H inside", the cell's size and
// whether it lies in the control's rectangle; "hittest 24 ID", the child
// at the cell's centre; "navigate 24 DIR=ID ..." and "navigate 0 first=ID
// last=ID", what accNavigate answers.
void PrintGeometry(IAccessible& Object) {
  long X = 0, Y = 0, W = 0, H = 0, CX = 0, CY = 0, CW = 0, CH = 0;
  if (HRESULT R = Object.accLocation(&X, &Y, &W, &H, Id(24)); FAILED(R)) Fail("accLocation", R);
  if (HRESULT R = Object.accLocation(&CX, &CY, &CW, &CH, Id(CHILDID_SELF)); FAILED(R))
    Fail("accLocation", R);
  const bool Inside = X >= CX && Y >= CY && X + W <= CX + CW && Y + H <= CY + CH;
  Print("location 24 " + std::to_string(W) + ' ' + std::to_string(H) +
        (Inside ? " inside" : " outside"));
  VARIANT Hit;
  VariantInit(&Hit);
  if (HRESULT R = Object.accHitTest(X + W / 2, Y + H / 2, &Hit); FAILED(R)) Fail("accHitTest", R);
  Print("hittest 24 " + (Hit.vt == VT_I4 ? std::to_string(Hit.lVal) : std::string("none")));
  const auto Navigate = [&Object](LONG From, long Direction) {
    VARIANT To;
    VariantInit(&To);
    Object.accNavigate(Direction, Id(From), &To);
    return To.vt == VT_I4 ? std::to_string(To.lVal) : std::string("none");
  };
  Print("navigate 24 left=" + Navigate(24, NAVDIR_LEFT) + " right=" + Navigate(24, NAVDIR_RIGHT) +
        " up=" + Navigate(24, NAVDIR_UP) + " down=" + Navigate(24, NAVDIR_DOWN) +
        " previous=" + Navigate(24, NAVDIR_PREVIOUS) + " next=" + Navigate(24, NAVDIR_NEXT));
  Print("navigate 0 first=" + Navigate(CHILDID_SELF, NAVDIR_FIRSTCHILD) +
        " last=" + Navigate(CHILDID_SELF, NAVDIR_LASTCHILD));
}

HWND g_Control = nullptr;

struct TEvent {
  DWORD Event;
  LONG Child;
};
std::vector<TEvent> g_Events;  // the control's WinEvents since the last step

void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD Event, HWND Window, LONG Object, LONG Child, DWORD,
                         DWORD) {
  if (Window == g_Control && Object == OBJID_CLIENT) g_Events.push_back({Event, Child});
}

const char* EventWord(DWORD Event) {
  switch (Event) {
    case EVENT_OBJECT_REORDER: return "reorder";
    case EVENT_OBJECT_FOCUS: return "focus";
    case EVENT_OBJECT_SELECTION: return "selection";
    case EVENT_OBJECT_SELECTIONWITHIN: return "selectionwithin";
    case EVENT_OBJECT_SELECTIONREMOVE: return "selectionremove";
    case EVENT_OBJECT_STATECHANGE: return "statechange";
    case EVENT_OBJECT_NAMECHANGE: return "namechange";
    case EVENT_OBJECT_DESCRIPTIONCHANGE: return "descriptionchange";
    default: return nullptr;
  }
}

// Out-of-context events arrive as messages: pumps until Awaited has come
// for the control, at most 5 s, then prints every event heard, in order:
// "event WORD ID name=...".
void PrintEventsUntil(IAccessible& Object, DWORD Awaited) {
  const auto Heard = [Awaited] {
    for (const TEvent& E : g_Events)
      if (E.Event == Awaited) return true;
    return false;
  };
  for (int Waited = 0; Waited < 5000 && !Heard(); Waited += 50) {
    MSG Message;
    while (PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&Message);
    if (!Heard()) MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
  // Events sent together arrive together; a moment more for the rest.
  Sleep(200);
  MSG Message;
  while (PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&Message);
  for (const TEvent& E : g_Events)
    if (const char* Word = EventWord(E.Event))
      Print(std::string("event ") + Word + ' ' + std::to_string(E.Child) + " name=\"" +
            Name(Object, E.Child) + '"');
  g_Events.clear();
}

// "menu [default ID]": what the system gives a reader for the open context
// menu's window ("#32768"): "menu hr=0x..." from AccessibleObjectFromWindow
// (OBJID_CLIENT), then, when it gave an object, "menu ROLE", "children N",
// "item ID ROLE STATES name=..." each, and for "default ID" "default ID
// hr=0x..." from accDoDefaultAction on that item.
int ReadMenu(int argc, char** argv) {
  const HWND Menu = FindWindowW(L"#32768", nullptr);
  if (!Menu || !IsWindowVisible(Menu)) Fail("FindWindow #32768", E_FAIL);
  IAccessible* Object = nullptr;
  const HRESULT Got = AccessibleObjectFromWindow(Menu, static_cast<DWORD>(OBJID_CLIENT),
                                                 __uuidof(IAccessible),
                                                 reinterpret_cast<void**>(&Object));
  char Hr[16];
  std::snprintf(Hr, sizeof Hr, "0x%08lx", static_cast<unsigned long>(Got));
  Print(std::string("menu hr=") + Hr);
  if (FAILED(Got) || !Object) return 0;
  Print("menu " + RoleWord(*Object, CHILDID_SELF));
  long Count = 0;
  Object->get_accChildCount(&Count);
  Print("children " + std::to_string(Count));
  for (LONG Child = 1; Child <= Count; ++Child)
    Print("item " + std::to_string(Child) + ' ' + RoleWord(*Object, Child) + ' ' +
          StateWords(*Object, Child) + " name=\"" + Name(*Object, Child) + '"');
  if (argc > 3 && std::strcmp(argv[2], "default") == 0) {
    const LONG Child = std::atol(argv[3]);
    std::snprintf(Hr, sizeof Hr, "0x%08lx",
                  static_cast<unsigned long>(Object->accDoDefaultAction(Id(Child))));
    Print("default " + std::to_string(Child) + " hr=" + Hr);
  }
  Object->Release();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  _setmode(_fileno(stdout), _O_BINARY);  // "\n", not "\r\n", for the script's grep
  if (HRESULT R = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); FAILED(R))
    Fail("CoInitializeEx", R);
  if (argc > 1 && std::strcmp(argv[1], "menu") == 0) {
    const int Status = ReadMenu(argc, argv);
    CoUninitialize();
    return Status;
  }

  const HWND Form = FindWindowW(nullptr, L"V1.0");
  if (!Form) Fail("FindWindow V1.0", E_FAIL);
  g_Control = FindWindowExW(Form, nullptr, L"KoyomiCalendarView", nullptr);
  if (!g_Control) Fail("FindWindowEx KoyomiCalendarView", E_FAIL);

  // __uuidof, not IID_IAccessible: mingw's liboleacc.a takes that name from
  // oleacc.dll's exports, and without dllimport it links to the import
  // thunk's code bytes, which the server then reads as the IID.
  IAccessible* Object = nullptr;
  if (HRESULT R = AccessibleObjectFromWindow(g_Control, static_cast<DWORD>(OBJID_CLIENT),
                                             __uuidof(IAccessible), reinterpret_cast<void**>(&Object));
      FAILED(R) || !Object)
    Fail("AccessibleObjectFromWindow", FAILED(R) ? R : E_POINTER);

  Print("control " + RoleWord(*Object, CHILDID_SELF) + ' ' + StateWords(*Object, CHILDID_SELF) +
        " name=\"" + Name(*Object, CHILDID_SELF) + '"');
  // The parent: the system's object for the control's window frame.
  IDispatch* Parent = nullptr;
  if (HRESULT R = Object->get_accParent(&Parent); FAILED(R) || !Parent)
    Fail("get_accParent", FAILED(R) ? R : E_POINTER);
  IAccessible* Frame = nullptr;
  if (HRESULT R = Parent->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&Frame));
      FAILED(R))
    Fail("the parent's IAccessible", R);
  // Wine's frame object answers little beyond its window, so that is what
  // is checked.
  HWND FrameWindow = nullptr;
  WindowFromAccessibleObject(Frame, &FrameWindow);
  Print(std::string("parent ") + (FrameWindow == g_Control ? "the control's window" : "elsewhere"));
  Frame->Release();
  Parent->Release();

  long Count = 0;
  if (HRESULT R = Object->get_accChildCount(&Count); FAILED(R)) Fail("get_accChildCount", R);
  Print("children " + std::to_string(Count));

  std::vector<VARIANT> Children(static_cast<std::size_t>(Count));
  long Got = 0;
  if (HRESULT R = AccessibleChildren(Object, 0, Count, Children.data(), &Got); FAILED(R))
    Fail("AccessibleChildren", R);
  for (long I = 0; I < Got; ++I) {
    VARIANT& C = Children[static_cast<std::size_t>(I)];
    if (C.vt != VT_I4) Fail("AccessibleChildren: a child that is not a simple element", E_FAIL);
    const LONG Child = C.lVal;
    Print("child " + std::to_string(Child) + ' ' + RoleWord(*Object, Child) + ' ' +
          StateWords(*Object, Child) + " name=\"" + Name(*Object, Child) + "\" description=\"" +
          Description(*Object, Child) + '"');
  }
  PrintFocusAndSelection(*Object);
  PrintGeometry(*Object);

  if (argc > 1) {
    DWORD Process = 0;
    GetWindowThreadProcessId(g_Control, &Process);
    const HWINEVENTHOOK Hook =
        SetWinEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr, OnWinEvent,
                        Process, 0, WINEVENT_OUTOFCONTEXT);
    if (!Hook) Fail("SetWinEventHook", HRESULT_FROM_WIN32(GetLastError()));
    for (int Step = 1; Step < argc; ++Step) {
      Print(std::string("step ") + argv[Step]);
      if (std::strcmp(argv[Step], "right") == 0 || std::strcmp(argv[Step], "home") == 0) {
        PostMessageW(g_Control, WM_KEYDOWN, argv[Step][0] == 'r' ? VK_RIGHT : VK_HOME, 1);
        PrintEventsUntil(*Object, EVENT_OBJECT_FOCUS);
      } else if (std::strcmp(argv[Step], "enter") == 0) {
        PostMessageW(g_Control, WM_KEYDOWN, VK_RETURN, 1);
        PrintEventsUntil(*Object, EVENT_OBJECT_SELECTION);
      } else if (std::strcmp(argv[Step], "zoom") == 0) {
        // The caption's default action: the year view.
        if (HRESULT R = Object->accDoDefaultAction(Id(1)); FAILED(R)) Fail("accDoDefaultAction", R);
        PrintEventsUntil(*Object, EVENT_OBJECT_REORDER);
        if (HRESULT R = Object->get_accChildCount(&Count); FAILED(R)) Fail("get_accChildCount", R);
        Print("children " + std::to_string(Count));
      } else {
        Fail(argv[Step], E_INVALIDARG);
      }
      PrintFocusAndSelection(*Object);
    }
    UnhookWinEvent(Hook);
  }

  Object->Release();
  CoUninitialize();
  return 0;
}
