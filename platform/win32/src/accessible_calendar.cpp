// The calendar's IAccessible on Windows. Every answer comes from the
// control's description (TCalendarView::Describe), kept by the core's
// tracker from one change of the view to the next; what the tracker says to
// announce is sent as WinEvents.
// Children are simple elements named by child id: slot + 1 (CHILDID_SELF is
// the control), so that a cell keeps its id while the view pages.
#include "accessible_calendar.h"

#include <ole2.h>
#include <oleacc.h>

#include <algorithm>
#include <unordered_map>

#include "platform/calendar_view.h"

namespace koyomi::platform::win32 {

namespace {

using TPart = TCalendarModel::TPart;

// oleacc, ole32 and oleaut32 are loaded when the first reader asks, not at
// start: most runs have no reader, and the program starts without them.
struct TOleFunctions {
  decltype(&::LresultFromObject) LresultFromObject = nullptr;
  decltype(&::CreateStdAccessibleObject) CreateStdAccessibleObject = nullptr;
  decltype(&::CoInitializeEx) CoInitializeEx = nullptr;
  decltype(&::CoDisconnectObject) CoDisconnectObject = nullptr;
  decltype(&::SysAllocStringLen) SysAllocStringLen = nullptr;
  bool Loaded() const {
    return LresultFromObject && CreateStdAccessibleObject && CoInitializeEx &&
           CoDisconnectObject && SysAllocStringLen;
  }
};

template <typename TFunction>
void Find(const wchar_t* Dll, const char* Name, TFunction& Function) {
  const HMODULE Module = LoadLibraryW(Dll);
  // Through void (*)(), which converts to any function type without warning.
  Function = Module ? reinterpret_cast<TFunction>(
                          reinterpret_cast<void (*)()>(GetProcAddress(Module, Name)))
                    : nullptr;
}

const TOleFunctions& Ole() {
  static const TOleFunctions Functions = [] {
    TOleFunctions F;
    Find(L"oleacc.dll", "LresultFromObject", F.LresultFromObject);
    Find(L"oleacc.dll", "CreateStdAccessibleObject", F.CreateStdAccessibleObject);
    Find(L"ole32.dll", "CoInitializeEx", F.CoInitializeEx);
    Find(L"ole32.dll", "CoDisconnectObject", F.CoDisconnectObject);
    Find(L"oleaut32.dll", "SysAllocStringLen", F.SysAllocStringLen);
    return F;
  }();
  return Functions;
}

// UTF-8 as a BSTR the caller frees; nullptr and S_FALSE for empty text.
HRESULT ToBstr(const std::string& Text, BSTR* Out) {
  *Out = nullptr;
  if (Text.empty()) return S_FALSE;
  const std::wstring W = Wide(Text);
  *Out = Ole().SysAllocStringLen(W.data(), static_cast<UINT>(W.size()));
  return *Out ? S_OK : E_OUTOFMEMORY;
}

void SetI4(VARIANT* Out, LONG Value) {
  Out->vt = VT_I4;
  Out->lVal = Value;
}

void SetEmpty(VARIANT* Out) { Out->vt = VT_EMPTY; }

LONG ChildId(int Slot) { return Slot + 1; }

class TAccessibleCalendar final : public IAccessible, public IEnumVARIANT {
 public:
  TAccessibleCalendar(TCalendarView& View, HWND Window) : m_View(&View), m_Window(Window) {}
  TAccessibleCalendar(const TAccessibleCalendar&) = delete;
  TAccessibleCalendar& operator=(const TAccessibleCalendar&) = delete;

  // The window is going; readers still holding the object are cut off.
  void Detach() {
    m_View = nullptr;
    m_Tracker.Forget();
    Ole().CoDisconnectObject(static_cast<IAccessible*>(this), 0);
  }

  // The view may have changed. Once a reader has been told about it, it
  // hears what did; before, the description is only dropped.
  void Changed() {
    if (!m_View || !m_Tracker.Holds()) return;
    for (const TAnnouncement& A : m_Tracker.Update(m_View->Describe(), HasFocus())) Announce(A);
  }

  // IUnknown, for both interfaces.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Id, void** Out) override {
    if (!Out) return E_POINTER;
    if (IsEqualIID(Id, __uuidof(IUnknown)) || IsEqualIID(Id, __uuidof(IDispatch)) ||
        IsEqualIID(Id, __uuidof(IAccessible))) {
      *Out = static_cast<IAccessible*>(this);
    } else if (IsEqualIID(Id, __uuidof(IEnumVARIANT))) {
      *Out = static_cast<IEnumVARIANT*>(this);
    } else {
      *Out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&m_References); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG Left = InterlockedDecrement(&m_References);
    if (Left == 0) delete this;
    return static_cast<ULONG>(Left);
  }

  // IDispatch: readers call IAccessible directly; nothing is offered to
  // scripts.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* Count) override {
    if (!Count) return E_POINTER;
    *Count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** Out) override {
    if (!Out) return E_POINTER;
    *Out = nullptr;
    if (!m_View) return CO_E_OBJNOTCONNECTED;
    // The system's object for the window's frame, as for any window.
    IAccessible* Frame = nullptr;
    const HRESULT Result = Ole().CreateStdAccessibleObject(
        m_Window, OBJID_WINDOW, __uuidof(IAccessible), reinterpret_cast<void**>(&Frame));
    *Out = Frame;
    return Result;
  }

  HRESULT STDMETHODCALLTYPE get_accChildCount(long* Count) override {
    if (!Count) return E_POINTER;
    *Count = 0;
    if (!m_View) return CO_E_OBJNOTCONNECTED;
    *Count = static_cast<long>(Shown().Elements.size());
    return S_OK;
  }

  // Every child is a simple element: S_FALSE, and the reader asks this
  // object about it by child id.
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT Child, IDispatch** Out) override {
    if (!Out) return E_POINTER;
    *Out = nullptr;
    const TAccessibleElement* E = nullptr;
    if (const HRESULT Result = Resolve(Child, E); FAILED(Result)) return Result;
    return E ? S_FALSE : E_INVALIDARG;
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT Child, BSTR* Out) override {
    if (!Out) return E_POINTER;
    *Out = nullptr;
    const TAccessibleElement* E = nullptr;
    if (const HRESULT Result = Resolve(Child, E); FAILED(Result)) return Result;
    // The control has no window text: it takes the caption's name,
    // "March 2021".
    return ToBstr(E ? E->Name : ControlName(Shown()), Out);
  }

  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT Child, BSTR* Out) override {
    return NoText(Child, Out);
  }

  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT Child, BSTR* Out) override {
    if (!Out) return E_POINTER;
    *Out = nullptr;
    const TAccessibleElement* E = nullptr;
    if (const HRESULT Result = Resolve(Child, E); FAILED(Result)) return Result;
    return E ? ToBstr(E->Description, Out) : S_FALSE;
  }

  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT Child, VARIANT* Out) override {
    if (!Out) return E_POINTER;
    SetEmpty(Out);
    const TAccessibleElement* E = nullptr;
    if (const HRESULT Result = Resolve(Child, E); FAILED(Result)) return Result;
    LONG Role = ROLE_SYSTEM_TABLE;
    if (E) {
      switch (E->Role) {
        case TAccessibleRole::Label: Role = ROLE_SYSTEM_STATICTEXT; break;
        case TAccessibleRole::Button: Role = ROLE_SYSTEM_PUSHBUTTON; break;
        case TAccessibleRole::Cell: Role = ROLE_SYSTEM_CELL; break;
      }
    }
    SetI4(Out, Role);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accState(VARIANT Child, VARIANT* Out) override {
    if (!Out) return E_POINTER;
    SetEmpty(Out);
    const TAccessibleElement* E = nullptr;
    if (const HRESULT Result = Resolve(Child, E); FAILED(Result)) return Result;
    LONG State = 0;
    if (!E) {
      State = STATE_SYSTEM_FOCUSABLE;
      if (HasFocus()) State |= STATE_SYSTEM_FOCUSED;
      if (!IsWindowVisible(m_Window)) State |= STATE_SYSTEM_INVISIBLE;
      if (!IsWindowEnabled(m_Window)) State |= STATE_SYSTEM_UNAVAILABLE;
    } else {
      if (E->States.Disabled) State |= STATE_SYSTEM_UNAVAILABLE;
      if (E->Role == TAccessibleRole::Cell) {
        State |= STATE_SYSTEM_FOCUSABLE;
        if (E->States.Selectable) State |= STATE_SYSTEM_SELECTABLE;
        if (E->States.Selected) State |= STATE_SYSTEM_SELECTED;
        if (E->States.Focused) State |= STATE_SYSTEM_FOCUSED;
      }
    }
    SetI4(Out, State);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT Child, BSTR* Out) override {
    return NoText(Child, Out);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* File, VARIANT Child, long* Topic) override {
    if (!File || !Topic) return E_POINTER;
    *Topic = 0;
    return NoText(Child, File);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT Child, BSTR* Out) override {
    return NoText(Child, Out);
  }

  // CHILDID_SELF while the control has the focus and the marker is nowhere
  // (never in practice); VT_EMPTY without the focus.
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* Out) override {
    if (!Out) return E_POINTER;
    SetEmpty(Out);
    if (!m_View) return CO_E_OBJNOTCONNECTED;
    if (!HasFocus()) return S_FALSE;
    const TAccessibleElement* E = At(Shown().FocusedElement);
    SetI4(Out, E ? ChildId(SlotOf(*E)) : CHILDID_SELF);
    return S_OK;
  }

  // The selected day's cell; VT_EMPTY when it is not shown (year and decade
  // views, another month).
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* Out) override {
    if (!Out) return E_POINTER;
    SetEmpty(Out);
    if (!m_View) return CO_E_OBJNOTCONNECTED;
    const TAccessibleElement* E = At(Shown().SelectedElement);
    if (!E) return S_FALSE;
    SetI4(Out, ChildId(SlotOf(*E)));
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT Child, BSTR* Out) override {
    if (!Out) return E_POINTER;
    *Out = nullptr;
    const TAccessibleElement* E = nullptr;
    if (const HRESULT Result = Resolve(Child, E); FAILED(Result)) return Result;
    if (!E || !E->States.Activatable) return DISP_E_MEMBERNOTFOUND;
    return ToBstr(m_View->Language() == TLanguage::Japanese ? "押す" : "Press", Out);
  }

  // Only taking the focus: which day is selected is the user's choice, made
  // with the default action.
  HRESULT STDMETHODCALLTYPE accSelect(long Flags, VARIANT Child) override {
    const TAccessibleElement* E = nullptr;
    if (const HRESULT Result = Resolve(Child, E); FAILED(Result)) return Result;
    if (Flags != SELFLAG_TAKEFOCUS) return DISP_E_MEMBERNOTFOUND;
    SetFocus(m_Window);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE accLocation(long* X, long* Y, long* Width, long* Height,
                                        VARIANT Child) override {
    if (!X || !Y || !Width || !Height) return E_POINTER;
    *X = *Y = *Width = *Height = 0;
    const TAccessibleElement* E = nullptr;
    if (const HRESULT Result = Resolve(Child, E); FAILED(Result)) return Result;
    if (!E) {
      RECT R;
      if (!GetWindowRect(m_Window, &R)) return E_FAIL;
      *X = R.left, *Y = R.top, *Width = R.right - R.left, *Height = R.bottom - R.top;
      return S_OK;
    }
    POINT TopLeft{E->Rect.Left, E->Rect.Top};
    ClientToScreen(m_Window, &TopLeft);
    *X = TopLeft.x, *Y = TopLeft.y, *Width = E->Rect.Width, *Height = E->Rect.Height;
    return S_OK;
  }

  // From the control: its first and last child. From a child: the next and
  // previous in child order, and for a cell its neighbours in the grid.
  // Siblings of the control are the frame's object's business.
  HRESULT STDMETHODCALLTYPE accNavigate(long Direction, VARIANT Start, VARIANT* End) override {
    if (!End) return E_POINTER;
    SetEmpty(End);
    const TAccessibleElement* E = nullptr;
    if (const HRESULT Result = Resolve(Start, E); FAILED(Result)) return Result;
    const TAccessibleView& V = Shown();
    const TAccessibleElement* To = nullptr;
    const int Index = E ? static_cast<int>(E - V.Elements.data()) : -1;
    const int Count = static_cast<int>(V.Elements.size());
    const bool Cell = E && E->Role == TAccessibleRole::Cell && V.Columns > 0;
    switch (Direction) {
      case NAVDIR_FIRSTCHILD: To = !E && Count > 0 ? &V.Elements.front() : nullptr; break;
      case NAVDIR_LASTCHILD: To = !E && Count > 0 ? &V.Elements.back() : nullptr; break;
      case NAVDIR_NEXT: To = E && Index + 1 < Count ? At(Index + 1) : nullptr; break;
      case NAVDIR_PREVIOUS: To = E && Index > 0 ? At(Index - 1) : nullptr; break;
      case NAVDIR_UP: To = Cell ? V.Find(TPart::Cell, E->Index - V.Columns) : nullptr; break;
      case NAVDIR_DOWN: To = Cell ? V.Find(TPart::Cell, E->Index + V.Columns) : nullptr; break;
      case NAVDIR_LEFT:
        To = Cell && E->Index % V.Columns > 0 ? V.Find(TPart::Cell, E->Index - 1) : nullptr;
        break;
      case NAVDIR_RIGHT:
        To = Cell && E->Index % V.Columns + 1 < V.Columns ? V.Find(TPart::Cell, E->Index + 1)
                                                           : nullptr;
        break;
      default: return E_INVALIDARG;
    }
    if (!To) return S_FALSE;
    SetI4(End, ChildId(SlotOf(*To)));
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE accHitTest(long X, long Y, VARIANT* Out) override {
    if (!Out) return E_POINTER;
    SetEmpty(Out);
    if (!m_View) return CO_E_OBJNOTCONNECTED;
    POINT P{X, Y};
    RECT Client;
    if (!ScreenToClient(m_Window, &P) || !GetClientRect(m_Window, &Client)) return E_FAIL;
    if (!PtInRect(&Client, P)) return S_FALSE;
    const TAccessibleElement* E = Shown().ElementAt(*m_View, {P.x, P.y});
    SetI4(Out, E ? ChildId(SlotOf(*E)) : CHILDID_SELF);
    return S_OK;
  }

  // As a click on the part, when it does something.
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT Child) override {
    const TAccessibleElement* E = nullptr;
    if (const HRESULT Result = Resolve(Child, E); FAILED(Result)) return Result;
    if (!E || !E->States.Activatable) return DISP_E_MEMBERNOTFOUND;
    m_View->Activate(E->Part, E->Index);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

  // IEnumVARIANT: the children's ids in child order, so that a reader
  // (AccessibleChildren) skips the empty slots of a view at the limits.
  HRESULT STDMETHODCALLTYPE Next(ULONG Count, VARIANT* Out, ULONG* Fetched) override {
    if (!Out || (!Fetched && Count != 1)) return E_POINTER;
    if (!m_View) return CO_E_OBJNOTCONNECTED;
    const auto& Elements = Shown().Elements;
    ULONG Done = 0;
    for (; Done < Count && m_Cursor < Elements.size(); ++Done, ++m_Cursor)
      SetI4(&Out[Done], ChildId(SlotOf(Elements[m_Cursor])));
    if (Fetched) *Fetched = Done;
    return Done == Count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG Count) override {
    if (!m_View) return CO_E_OBJNOTCONNECTED;
    const std::size_t Size = Shown().Elements.size();
    const std::size_t Wanted = m_Cursor + Count;
    m_Cursor = std::min(Size, Wanted);
    return Wanted <= Size ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    m_Cursor = 0;
    return S_OK;
  }
  // Readers walk the children with Reset and Next; a second cursor is not
  // offered.
  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** Out) override {
    if (Out) *Out = nullptr;
    return E_NOTIMPL;
  }

 private:
  ~TAccessibleCalendar() = default;

  bool HasFocus() const { return GetFocus() == m_Window; }

  // What readers are told now; described at the first question after a
  // change.
  const TAccessibleView& Shown() {
    if (!m_Tracker.Holds()) m_Tracker.Keep(m_View->Describe(), HasFocus());
    return m_Tracker.View();
  }

  const TAccessibleElement* At(int Index) {
    const auto& Elements = Shown().Elements;
    return Index < 0 || Index >= static_cast<int>(Elements.size())
               ? nullptr
               : &Elements[static_cast<std::size_t>(Index)];
  }

  // The element Child names, nullptr for CHILDID_SELF; E_INVALIDARG for
  // any other id (an empty slot too).
  HRESULT Resolve(const VARIANT& Child, const TAccessibleElement*& Element) {
    Element = nullptr;
    if (!m_View) return CO_E_OBJNOTCONNECTED;
    if (Child.vt != VT_I4) return E_INVALIDARG;
    if (Child.lVal == CHILDID_SELF) return S_OK;
    Element = ElementInSlot(Shown(), static_cast<int>(Child.lVal) - 1);
    return Element ? S_OK : E_INVALIDARG;
  }

  HRESULT NoText(const VARIANT& Child, BSTR* Out) {
    if (!Out) return E_POINTER;
    *Out = nullptr;
    const TAccessibleElement* E = nullptr;
    if (const HRESULT Result = Resolve(Child, E); FAILED(Result)) return Result;
    return DISP_E_MEMBERNOTFOUND;
  }

  void Send(DWORD Event, LONG Child) const { NotifyWinEvent(Event, m_Window, OBJID_CLIENT, Child); }

  // Each announcement as WinEvents. Windows readers speak the focus events
  // and the name changes of the focused object: a new period is announced
  // by the focus passing to the control (named after the period) before it
  // reaches the cell, as on AT-SPI.
  void Announce(const TAnnouncement& A) {
    using TKind = TAnnouncement::TKind;
    switch (A.Kind) {
      case TKind::ChildrenReplaced: Send(EVENT_OBJECT_REORDER, CHILDID_SELF); break;
      case TKind::NameChanged: Send(EVENT_OBJECT_NAMECHANGE, ChildId(A.Slot)); break;
      case TKind::DescriptionChanged: Send(EVENT_OBJECT_DESCRIPTIONCHANGE, ChildId(A.Slot)); break;
      case TKind::AvailabilityChanged: Send(EVENT_OBJECT_STATECHANGE, ChildId(A.Slot)); break;
      case TKind::SelectionChanged:
      case TKind::FocusedSelectionChanged:
        Send(EVENT_OBJECT_STATECHANGE, ChildId(A.Slot));
        Send(A.Selected ? EVENT_OBJECT_SELECTION : EVENT_OBJECT_SELECTIONREMOVE, ChildId(A.Slot));
        break;
      case TKind::PeriodChanged:
        Send(EVENT_OBJECT_NAMECHANGE, ChildId(A.Slot));
        Send(EVENT_OBJECT_NAMECHANGE, CHILDID_SELF);
        if (HasFocus()) Send(EVENT_OBJECT_FOCUS, CHILDID_SELF);
        break;
      case TKind::FocusMoved: Send(EVENT_OBJECT_FOCUS, ChildId(A.Slot)); break;
    }
  }

  LONG m_References = 1;
  TCalendarView* m_View;  // nullptr once detached
  HWND m_Window;
  TAccessibleTracker m_Tracker;
  std::size_t m_Cursor = 0;  // IEnumVARIANT's, into the shown view's elements
};

// The object of each calendar window a reader has asked for; the map holds
// one reference until the window goes.
std::unordered_map<HWND, TAccessibleCalendar*>& Objects() {
  static std::unordered_map<HWND, TAccessibleCalendar*> Map;
  return Map;
}

TAccessibleCalendar* ObjectOf(HWND Window) {
  const auto It = Objects().find(Window);
  return It == Objects().end() ? nullptr : It->second;
}

}  // namespace

LRESULT AnswerGetObject(TCalendarView& View, HWND Window, WPARAM W, LPARAM L) {
  // The object id comes as a DWORD in the low half of L.
  if (static_cast<LONG>(static_cast<DWORD>(L)) != OBJID_CLIENT) return 0;
  const TOleFunctions& F = Ole();
  if (!F.Loaded()) return 0;
  // Once per thread; a thread already in COM (either apartment) says so
  // with S_FALSE or RPC_E_CHANGED_MODE and is fine as it is. Left in the
  // apartment until the process ends, as readers may call at any time.
  static const HRESULT Entered = F.CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  (void)Entered;
  TAccessibleCalendar*& Object = Objects()[Window];
  if (!Object) Object = new TAccessibleCalendar(View, Window);
  return F.LresultFromObject(__uuidof(IAccessible), W, static_cast<IAccessible*>(Object));
}

void AccessibleCalendarChanged(HWND Window) {
  if (TAccessibleCalendar* Object = ObjectOf(Window)) Object->Changed();
}

void DetachAccessibleCalendar(HWND Window) {
  TAccessibleCalendar* Object = ObjectOf(Window);
  if (!Object) return;
  Objects().erase(Window);
  Object->Detach();
  Object->Release();
}

}  // namespace koyomi::platform::win32
