// The calendar's IAccessible on Windows. Every answer comes from the
// control's reader session (control/reader_session.h), and what it
// announces is sent as WinEvents.
// Children are simple elements named by child id: slot + 1 (CHILDID_SELF is
// the control), so that a cell keeps its id while the view pages.
// What is kept per window (the control, the answers not yet collected) is
// shared by light objects, one per WM_GETOBJECT answered: each reader has an
// object, and so an enumerator of the children, of its own.
#include "accessible_calendar.h"

#include <ole2.h>
#include <oleacc.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "control/calendar_control.h"
#include "control/live_registry.h"

namespace koyomi::platform::win32 {

namespace {

using TKind = TAnnouncement::TKind;

// oleacc, ole32 and oleaut32 are loaded when the first reader asks, not at
// start: most runs have no reader, and the program starts without them.
struct TOleFunctions {
  decltype(&::LresultFromObject) LresultFromObject = nullptr;
  decltype(&::ObjectFromLresult) ObjectFromLresult = nullptr;
  decltype(&::CreateStdAccessibleObject) CreateStdAccessibleObject = nullptr;
  decltype(&::CoInitializeEx) CoInitializeEx = nullptr;
  decltype(&::CoDisconnectObject) CoDisconnectObject = nullptr;
  decltype(&::SysAllocStringLen) SysAllocStringLen = nullptr;
  bool Loaded() const {
    return LresultFromObject && ObjectFromLresult && CreateStdAccessibleObject && CoInitializeEx &&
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
    Find(L"oleacc.dll", "ObjectFromLresult", F.ObjectFromLresult);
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

// What every object of one calendar window shares: the control whose
// reader session answers, and the objects alive, so that the window's end
// reaches them all.
class TWindowState {
 public:
  TWindowState(TCalendarControl& Control, HWND Window) : m_Control(&Control), m_Window(Window) {}

  // The window's reader session; nullptr once detached.
  TReaderSession* Reader() const { return m_Control ? &m_Control->Reader() : nullptr; }
  TCalendarControl& Control() const { return *m_Control; }
  HWND Window() const { return m_Window; }

  // What readers are told now. Only while attached.
  const TAccessibleView& Shown() { return m_Control->Reader().View(); }

  void Born(IUnknown* Object) { m_Live.push_back(Object); }
  void Died(IUnknown* Object) { std::erase(m_Live, Object); }

  // The window is going: every object answers CO_E_OBJNOTCONNECTED from now
  // on, and readers still holding one are cut off.
  void Detach() {
    CollectLeftAnswers(true);  // atoms outlive the process
    m_Control = nullptr;
    const std::vector<IUnknown*> Live = m_Live;  // disconnecting may end some
    for (IUnknown* Object : Live) Object->AddRef();
    for (IUnknown* Object : Live) Ole().CoDisconnectObject(Object, 0);
    for (IUnknown* Object : Live) Object->Release();
  }

  // ---- answers no reader collected

  // Before each new answer: the answers readers collected are forgotten;
  // of the rest, those older than kUncollectedMs and all but the newest
  // kMaxUncollected (with All, every one) are collected here. Under Wine an
  // answer holds a global atom until collected, and a client that never
  // collects exhausts the atom table (about 16,000), after which no reader
  // gets an answer. An answer that is no atom (not Wine's way) is the
  // system's to free.
  void CollectLeftAnswers(bool All = false) {
    std::erase_if(m_Uncollected, [](const TAnswer& A) { return AtomName(A.Result) != A.Atom; });
    const DWORD Now = GetTickCount();
    while (!m_Uncollected.empty() && (All || m_Uncollected.size() >= kMaxUncollected ||
                                      Now - m_Uncollected.front().Time > kUncollectedMs)) {
      const TAnswer& A = m_Uncollected.front();
      IAccessible* Object = nullptr;
      if (SUCCEEDED(Ole().ObjectFromLresult(A.Result, __uuidof(IAccessible), A.W,
                                            reinterpret_cast<void**>(&Object))) &&
          Object)
        Object->Release();
      m_Uncollected.erase(m_Uncollected.begin());
    }
  }

  void Answered(LRESULT Result, WPARAM W) {
    std::wstring Atom = AtomName(Result);
    if (Atom.empty()) return;
    // A number reused is the atom of an answer collected meanwhile.
    std::erase_if(m_Uncollected, [Result](const TAnswer& A) { return A.Result == Result; });
    m_Uncollected.push_back({Result, W, std::move(Atom), GetTickCount()});
  }

 private:
  static constexpr std::size_t kMaxUncollected = 16;
  static constexpr DWORD kUncollectedMs = 2000;

  struct TAnswer {
    LRESULT Result;
    WPARAM W;           // the request's, which collecting needs
    std::wstring Atom;  // the atom's name when answered
    DWORD Time;
  };

  // The name of the global atom Result is, empty when it is none.
  static std::wstring AtomName(LRESULT Result) {
    if (Result < MAXINTATOM || Result > 0xFFFF) return {};  // string atoms only
    wchar_t Name[256];
    const UINT Length = GlobalGetAtomNameW(static_cast<ATOM>(Result), Name, 256);
    return {Name, Length};
  }

  TCalendarControl* m_Control;
  HWND m_Window;
  std::vector<IUnknown*> m_Live;  // the window's objects readers may hold
  std::vector<TAnswer> m_Uncollected;
};

// A reference count, and the object's place among its window's live ones.
template <typename TInterface>
class TWindowObject : public TInterface {
 public:
  explicit TWindowObject(std::shared_ptr<TWindowState> State) : m_State(std::move(State)) {
    m_State->Born(this);
  }
  TWindowObject(const TWindowObject&) = delete;
  TWindowObject& operator=(const TWindowObject&) = delete;

  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&m_References); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG Left = InterlockedDecrement(&m_References);
    if (Left == 0) delete this;
    return static_cast<ULONG>(Left);
  }

 protected:
  virtual ~TWindowObject() { m_State->Died(this); }
  TWindowState& State() const { return *m_State; }
  const std::shared_ptr<TWindowState>& SharedState() const { return m_State; }

 private:
  std::shared_ptr<TWindowState> m_State;
  LONG m_References = 1;
};

// The children's ids in child order, so that a reader (AccessibleChildren)
// skips the empty slots of a view at the limits. An object of its own for
// each QueryInterface and Clone: no reader's Reset, Skip or Next moves
// another's.
class TChildEnumerator final : public TWindowObject<IEnumVARIANT> {
 public:
  TChildEnumerator(std::shared_ptr<TWindowState> State, std::size_t Cursor)
      : TWindowObject(std::move(State)), m_Cursor(Cursor) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Id, void** Out) override {
    if (!Out) return E_POINTER;
    if (!IsEqualIID(Id, __uuidof(IUnknown)) && !IsEqualIID(Id, __uuidof(IEnumVARIANT))) {
      *Out = nullptr;
      return E_NOINTERFACE;
    }
    *Out = static_cast<IEnumVARIANT*>(this);
    AddRef();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Next(ULONG Count, VARIANT* Out, ULONG* Fetched) override {
    if (Fetched) *Fetched = 0;
    if (!Out || (!Fetched && Count != 1)) return E_POINTER;
    if (!State().Reader()) return CO_E_OBJNOTCONNECTED;
    const auto& Elements = State().Shown().Elements;
    ULONG Done = 0;
    for (; Done < Count && m_Cursor < Elements.size(); ++Done, ++m_Cursor)
      SetI4(&Out[Done], ChildId(SlotOf(Elements[m_Cursor])));
    if (Fetched) *Fetched = Done;
    return Done == Count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG Count) override {
    if (!State().Reader()) return CO_E_OBJNOTCONNECTED;
    const std::size_t Size = State().Shown().Elements.size();
    const bool All = Count <= Size - std::min(m_Cursor, Size);
    m_Cursor = All ? m_Cursor + Count : Size;
    return All ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Reset() override {
    m_Cursor = 0;
    return S_OK;
  }
  // Another enumerator at the same place.
  HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** Out) override {
    if (!Out) return E_POINTER;
    *Out = nullptr;
    if (!State().Reader()) return CO_E_OBJNOTCONNECTED;
    *Out = new TChildEnumerator(SharedState(), m_Cursor);
    return S_OK;
  }

 private:
  std::size_t m_Cursor;  // into the shown view's elements
};

// The control as one reader sees it: an object for each WM_GETOBJECT
// answered, all answering from their window's state.
class TAccessibleCalendar final : public TWindowObject<IAccessible> {
 public:
  using TWindowObject::TWindowObject;

  // IUnknown. IEnumVARIANT is a new enumerator each time: the ids from the
  // first child on.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Id, void** Out) override {
    if (!Out) return E_POINTER;
    if (IsEqualIID(Id, __uuidof(IUnknown)) || IsEqualIID(Id, __uuidof(IDispatch)) ||
        IsEqualIID(Id, __uuidof(IAccessible))) {
      *Out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    if (IsEqualIID(Id, __uuidof(IEnumVARIANT))) {
      *Out = static_cast<IEnumVARIANT*>(new TChildEnumerator(SharedState(), 0));
      return S_OK;
    }
    *Out = nullptr;
    return E_NOINTERFACE;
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
    if (!State().Reader()) return CO_E_OBJNOTCONNECTED;
    // The system's object for the window's frame, as for any window.
    IAccessible* Frame = nullptr;
    const HRESULT Result = Ole().CreateStdAccessibleObject(
        State().Window(), OBJID_WINDOW, __uuidof(IAccessible), reinterpret_cast<void**>(&Frame));
    *Out = Frame;
    return Result;
  }

  HRESULT STDMETHODCALLTYPE get_accChildCount(long* Count) override {
    if (!Count) return E_POINTER;
    *Count = 0;
    if (!State().Reader()) return CO_E_OBJNOTCONNECTED;
    *Count = static_cast<long>(State().Shown().Elements.size());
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
    return ToBstr(E ? E->Name : ControlName(State().Shown()), Out);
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
        case TAccessibleRole::RowHeader: Role = ROLE_SYSTEM_ROWHEADER; break;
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
    LONG Bits = 0;
    if (!E) {
      Bits = STATE_SYSTEM_FOCUSABLE;
      if (State().Reader()->HasFocus()) Bits |= STATE_SYSTEM_FOCUSED;
      if (!IsWindowVisible(State().Window())) Bits |= STATE_SYSTEM_INVISIBLE;
      if (!IsWindowEnabled(State().Window())) Bits |= STATE_SYSTEM_UNAVAILABLE;
    } else {
      if (E->States.Disabled) Bits |= STATE_SYSTEM_UNAVAILABLE;
      if (TReaderSession::CanFocus(*E)) {
        Bits |= STATE_SYSTEM_FOCUSABLE;
        if (TReaderSession::CanSelect(*E)) Bits |= STATE_SYSTEM_SELECTABLE;
        if (E->States.Selected) Bits |= STATE_SYSTEM_SELECTED;
        if (State().Reader()->IsFocused(E)) Bits |= STATE_SYSTEM_FOCUSED;
      }
    }
    SetI4(Out, Bits);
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
    if (!State().Reader()) return CO_E_OBJNOTCONNECTED;
    if (!State().Reader()->HasFocus()) return S_FALSE;
    const TAccessibleElement* E = State().Shown().Focused();
    SetI4(Out, E ? ChildId(SlotOf(*E)) : CHILDID_SELF);
    return S_OK;
  }

  // The selected day's cell; VT_EMPTY when it is not shown (year and decade
  // views, another month).
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* Out) override {
    if (!Out) return E_POINTER;
    SetEmpty(Out);
    if (!State().Reader()) return CO_E_OBJNOTCONNECTED;
    const TAccessibleElement* E = State().Shown().Selected();
    if (!E) return S_FALSE;
    SetI4(Out, ChildId(SlotOf(*E)));
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT Child, BSTR* Out) override {
    if (!Out) return E_POINTER;
    *Out = nullptr;
    const TAccessibleElement* E = nullptr;
    if (const HRESULT Result = Resolve(Child, E); FAILED(Result)) return Result;
    if (!State().Reader()->CanActivate(E)) return DISP_E_MEMBERNOTFOUND;
    return ToBstr(std::string(State().Reader()->ActionName()), Out);
  }

  // A reader takes the focus marker to a cell (and the keyboard focus to the
  // control) and selects a day as a click does, or clears its selection.
  // One day is selected at a time: adding to or extending a selection is
  // refused (E_INVALIDARG), and so is anything the child cannot take
  // (DISP_E_MEMBERNOTFOUND): the caption and buttons take neither focus
  // nor selection, the control and months and years no selection.
  HRESULT STDMETHODCALLTYPE accSelect(long Flags, VARIANT Child) override {
    const TAccessibleElement* E = nullptr;
    if (const HRESULT Result = Resolve(Child, E); FAILED(Result)) return Result;
    constexpr long kKnown = SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION | SELFLAG_EXTENDSELECTION |
                            SELFLAG_ADDSELECTION | SELFLAG_REMOVESELECTION;
    const long Selection = Flags & ~SELFLAG_TAKEFOCUS;
    if (Flags == 0 || (Flags & ~kKnown) != 0 ||
        (Selection != 0 && Selection != SELFLAG_TAKESELECTION &&
         Selection != SELFLAG_REMOVESELECTION))
      return E_INVALIDARG;
    TReaderSession& Reader = *State().Reader();
    if (E && !Reader.CanFocus(*E)) return DISP_E_MEMBERNOTFOUND;
    if (Selection != 0 && !(E && Reader.CanSelect(*E))) return DISP_E_MEMBERNOTFOUND;
    // The view (and E with it) changes from here on: the cell is found again
    // by its slot.
    const int Slot = E ? SlotOf(*E) : -1;
    if (Flags & SELFLAG_TAKEFOCUS) SetFocus(State().Window());
    if (Slot < 0) return S_OK;
    const auto Cell = [&] { return ElementInSlot(Reader.View(), Slot); };
    bool Done = true;
    if (Selection == SELFLAG_TAKESELECTION) {
      Done = Reader.Select(Cell(), true);  // the marker goes along
    } else {
      if (Selection == SELFLAG_REMOVESELECTION) Done = Reader.Select(Cell(), false);
      if (Flags & SELFLAG_TAKEFOCUS) Done = Reader.Focus(Cell()) && Done;
    }
    return Done ? S_OK : S_FALSE;
  }

  HRESULT STDMETHODCALLTYPE accLocation(long* X, long* Y, long* Width, long* Height,
                                        VARIANT Child) override {
    if (!X || !Y || !Width || !Height) return E_POINTER;
    *X = *Y = *Width = *Height = 0;
    const TAccessibleElement* E = nullptr;
    if (const HRESULT Result = Resolve(Child, E); FAILED(Result)) return Result;
    if (!E) {
      RECT R;
      if (!GetWindowRect(State().Window(), &R)) return E_FAIL;
      *X = R.left, *Y = R.top, *Width = R.right - R.left, *Height = R.bottom - R.top;
      return S_OK;
    }
    const koyomi::TRect Rect = State().Control().Scale().Rect(E->Rect);  // device pixels
    POINT TopLeft{Rect.Left, Rect.Top};
    ClientToScreen(State().Window(), &TopLeft);
    *X = TopLeft.x, *Y = TopLeft.y, *Width = Rect.Width, *Height = Rect.Height;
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
    TNavigation To;
    switch (Direction) {
      case NAVDIR_FIRSTCHILD: To = TNavigation::First; break;
      case NAVDIR_LASTCHILD: To = TNavigation::Last; break;
      case NAVDIR_NEXT: To = TNavigation::Next; break;
      case NAVDIR_PREVIOUS: To = TNavigation::Previous; break;
      case NAVDIR_UP: To = TNavigation::Up; break;
      case NAVDIR_DOWN: To = TNavigation::Down; break;
      case NAVDIR_LEFT: To = TNavigation::Left; break;
      case NAVDIR_RIGHT: To = TNavigation::Right; break;
      default: return E_INVALIDARG;
    }
    const TAccessibleElement* Reached = State().Shown().Navigate(E, To);
    if (!Reached) return S_FALSE;
    SetI4(End, ChildId(SlotOf(*Reached)));
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE accHitTest(long X, long Y, VARIANT* Out) override {
    if (!Out) return E_POINTER;
    SetEmpty(Out);
    if (!State().Reader()) return CO_E_OBJNOTCONNECTED;
    POINT P{X, Y};
    RECT Client;
    if (!ScreenToClient(State().Window(), &P) || !GetClientRect(State().Window(), &Client)) return E_FAIL;
    if (!PtInRect(&Client, P)) return S_FALSE;
    const TAccessibleElement* E = State().Shown().ElementAt(
        State().Control().Model(), State().Control().Scale().ToControl(koyomi::TPoint{P.x, P.y}));
    SetI4(Out, E ? ChildId(SlotOf(*E)) : CHILDID_SELF);
    return S_OK;
  }

  // As a click on the part, when it does something.
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT Child) override {
    const TAccessibleElement* E = nullptr;
    if (const HRESULT Result = Resolve(Child, E); FAILED(Result)) return Result;
    return State().Reader()->Activate(E) ? S_OK : DISP_E_MEMBERNOTFOUND;
  }

  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  // The element Child names, nullptr for CHILDID_SELF; E_INVALIDARG for
  // any other id (an empty slot too).
  HRESULT Resolve(const VARIANT& Child, const TAccessibleElement*& Element) {
    Element = nullptr;
    if (!State().Reader()) return CO_E_OBJNOTCONNECTED;
    if (Child.vt != VT_I4) return E_INVALIDARG;
    if (Child.lVal == CHILDID_SELF) return S_OK;
    Element = ElementInSlot(State().Shown(), static_cast<int>(Child.lVal) - 1);
    return Element ? S_OK : E_INVALIDARG;
  }

  HRESULT NoText(const VARIANT& Child, BSTR* Out) {
    if (!Out) return E_POINTER;
    *Out = nullptr;
    const TAccessibleElement* E = nullptr;
    if (const HRESULT Result = Resolve(Child, E); FAILED(Result)) return Result;
    return DISP_E_MEMBERNOTFOUND;
  }
};

// The state of each calendar window a reader has asked about, until the
// window goes.
TLiveRegistry<HWND, TWindowState, std::shared_ptr<TWindowState>>& States() {
  static TLiveRegistry<HWND, TWindowState, std::shared_ptr<TWindowState>> Live;
  return Live;
}

}  // namespace

LRESULT AnswerGetObject(TCalendarControl& Control, HWND Window, WPARAM W, LPARAM L) {
  // The object id comes as a DWORD in the low half of L.
  if (static_cast<LONG>(static_cast<DWORD>(L)) != OBJID_CLIENT) return 0;
  const TOleFunctions& F = Ole();
  if (!F.Loaded()) return 0;
  // Once per thread; a thread already in COM (either apartment) says so
  // with S_FALSE or RPC_E_CHANGED_MODE and is fine as it is. Left in the
  // apartment until the process ends, as readers may call at any time.
  static const HRESULT Entered = F.CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  (void)Entered;
  std::shared_ptr<TWindowState>& State = States().Place(Window);
  if (!State) State = std::make_shared<TWindowState>(Control, Window);
  State->CollectLeftAnswers();
  auto* Object = new TAccessibleCalendar(State);
  const LRESULT Result = F.LresultFromObject(__uuidof(IAccessible), W, static_cast<IAccessible*>(Object));
  Object->Release();  // the answer holds it now, or nothing does
  if (Result > 0) State->Answered(Result, W);
  return Result;
}

bool ReaderAsked(HWND Window) { return States().Find(Window) != nullptr; }

// Windows readers speak the focus events and the name changes of the
// focused object: a new period is heard as the control, named after it,
// gaining the focus before the cell does.
void AnnounceToReaders(HWND Window, const TAnnouncement& A) {
  const auto Send = [Window](DWORD Event, LONG Child) {
    NotifyWinEvent(Event, Window, OBJID_CLIENT, Child);
  };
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
      break;
    case TKind::ControlFocused: Send(EVENT_OBJECT_FOCUS, CHILDID_SELF); break;
    case TKind::FocusMoved: Send(EVENT_OBJECT_FOCUS, ChildId(A.Slot)); break;
    // Cells renewed by period: not this tree's (its cells keep their ids).
    case TKind::CellsRenewed:
    case TKind::CellRenewed: break;
  }
}

void DetachAccessibleCalendar(HWND Window) {
  if (const std::shared_ptr<TWindowState> State = States().Take(Window)) State->Detach();
}

}  // namespace koyomi::platform::win32
