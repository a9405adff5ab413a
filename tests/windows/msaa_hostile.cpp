// A hostile MSAA client, for the Wine tests: a second process calling
// koyomi.exe's calendar control as any local program may. Finds the window
// "V1.0" and its calendar control, then runs one of:
//
//   cases                impossible requests whose answers are known: two
//                        readers' enumerators and a clone, accSelect with
//                        every kind of flag and child, children and points
//                        that do not exist, 3,000 WM_GETOBJECT answers never
//                        collected
//   random SEED SECONDS  random methods with random arguments on objects got
//                        anew now and then, and WM_GETOBJECT with random
//                        object ids, for SECONDS; SEED 0 picks a seed. The
//                        seed is printed first: the same seed replays.
//
// One line per check, "ok: ..." or "FAIL: ...". Exit status 0 when every
// check held and koyomi still answers, else 1.
#include <windows.h>

#include <ole2.h>
#include <oleacc.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace {

// main fills both before a mode runs. Alive sends its WM_NULL to the form, while Connect and the
// WM_GETOBJECT requests go to the control.
HWND g_Form = nullptr, g_Control = nullptr;
// Raised by Check alone and read once, for main's exit status, so a failed check does not by
// itself end the run.
int g_Failures = 0;

// Flushed line by line: what was printed before a call that hangs is already out.
void Print(const std::string& Line) {
  std::fwrite(Line.data(), 1, Line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Hands Holds back so that a caller can guard the steps that need what was just checked, such as a
// pointer that must not be null.
bool Check(bool Holds, const std::string& What) {
  Print((Holds ? "ok: " : "FAIL: ") + What);
  if (!Holds) ++g_Failures;
  return Holds;
}

// Also prints accSelect's flags: 3 gives "0x00000003", and E_INVALIDARG gives "0x80070057". Ten
// characters and the terminator fit the 16 bytes.
std::string Hex(HRESULT Result) {
  char Text[16];
  std::snprintf(Text, sizeof Text, "0x%08lx", static_cast<unsigned long>(Result));
  return Text;
}

// The first conversion only measures, the second fills. With an explicit Length no terminator is
// counted or written, so none has to be cut off. A length of 0 returns early because
// WideCharToMultiByte takes it as an error.
std::string Utf8(const wchar_t* Text, int Length) {
  if (!Text || Length <= 0) return {};
  const int Size = WideCharToMultiByte(CP_UTF8, 0, Text, Length, nullptr, 0, nullptr, nullptr);
  std::string Out(static_cast<std::size_t>(Size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, Text, Length, Out.data(), Size, nullptr, nullptr);
  return Out;
}

// A VT_I4 variant owns no memory, so callers pass the result straight into a call and need no
// VariantClear.
VARIANT Id(LONG Child) {
  VARIANT V;
  VariantInit(&V);
  V.vt = VT_I4;
  V.lVal = Child;
  return V;
}

// A reader's object for the control: AccessibleObjectFromWindow, as every
// reader asks; nullptr and the failure printed when there is none.
IAccessible* Connect() {
  IAccessible* Object = nullptr;
  const HRESULT R = AccessibleObjectFromWindow(g_Control, static_cast<DWORD>(OBJID_CLIENT),
                                               __uuidof(IAccessible),
                                               reinterpret_cast<void**>(&Object));
  // A success code without an object counts as a failure too, and is reported as E_POINTER.
  if (FAILED(R) || !Object) {
    Print("  AccessibleObjectFromWindow: " + Hex(FAILED(R) ? R : E_POINTER));
    return nullptr;
  }
  // The reference passes to the caller, who must Release it.
  return Object;
}

// A failed call gives "?", which matches no name SelectCases expects; a call that succeeds without
// a text gives an empty string.
std::string Name(IAccessible& Object, LONG Child) {
  BSTR Text = nullptr;
  if (FAILED(Object.get_accName(Id(Child), &Text))) return "?";
  std::string Out = Utf8(Text, Text ? static_cast<int>(SysStringLen(Text)) : 0);
  SysFreeString(Text);
  return Out;
}

// The window answers a message, and a new reader gets the control's name.
bool Alive() {
  // The timeout and SMTO_ABORTIFHUNG turn a hung koyomi into false after about 5 s at most, where
  // a plain SendMessage would wait on.
  DWORD_PTR Answer = 0;
  if (!IsWindow(g_Control) ||
      !SendMessageTimeoutW(g_Form, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &Answer))
    return false;
  // A new object, not one the caller already holds: an old one may go on working when new readers
  // can no longer connect.
  IAccessible* Object = Connect();
  if (!Object) return false;
  BSTR Text = nullptr;
  const HRESULT R = Object->get_accName(Id(CHILDID_SELF), &Text);
  // SUCCEEDED also holds for S_FALSE, which may come with no text, so the length is checked as
  // well.
  const bool Named = SUCCEEDED(R) && Text && SysStringLen(Text) > 0;
  SysFreeString(Text);
  Object->Release();
  return Named;
}

// ---- cases

// The next Count child ids Enumerator gives, joined: "1 2 3".
std::string NextIds(IEnumVARIANT& Enumerator, ULONG Count) {
  std::vector<VARIANT> Out(Count);
  for (VARIANT& V : Out) VariantInit(&V);
  ULONG Fetched = 0;
  // Next answers S_FALSE when fewer than Count children are left. That is no failure here: the ids
  // it did give are joined, and at the end the result is an empty string.
  const HRESULT R = Enumerator.Next(Count, Out.data(), &Fetched);
  // The error's hex text equals neither an expected list of ids nor the empty string, so a failed
  // Next fails the caller's check.
  if (FAILED(R)) return Hex(R);
  std::string Ids;
  for (ULONG I = 0; I < Fetched; ++I) {
    if (!Ids.empty()) Ids += ' ';
    Ids += Out[I].vt == VT_I4 ? std::to_string(Out[I].lVal) : "?";
    VariantClear(&Out[I]);
  }
  return Ids;
}

// QueryInterface adds a reference that the caller must Release; nullptr when the object offers no
// enumerator.
IEnumVARIANT* EnumeratorOf(IAccessible& Object) {
  IEnumVARIANT* Enumerator = nullptr;
  if (FAILED(Object.QueryInterface(__uuidof(IEnumVARIANT), reinterpret_cast<void**>(&Enumerator))))
    return nullptr;
  return Enumerator;
}

// Two readers' enumerators, and a clone, each with a cursor of its own.
void EnumeratorCases() {
  IAccessible* A = Connect();
  IAccessible* B = Connect();
  if (!Check(A && B, "two readers get an object each")) return;
  IEnumVARIANT* EA = EnumeratorOf(*A);
  IEnumVARIANT* EB = EnumeratorOf(*B);
  if (Check(EA && EB, "each reader gets an enumerator")) {
    // From here each expected id depends on every read before it, so the order of these lines
    // matters.
    EA->Reset();
    Check(NextIds(*EA, 5) == "1 2 3 4 5", "the first reader reads children 1 to 5");
    // EB has not been reset: this also shows that a new enumerator starts at the beginning. A
    // cursor shared with EA would give 6.
    Check(NextIds(*EB, 1) == "1", "the second reader starts at child 1");
    EB->Reset();
    // With a shared cursor the next read through EA would give 11 instead of 6.
    EB->Skip(10);
    Check(NextIds(*EA, 1) == "6", "the second reader's Reset and Skip leave the first's cursor");
    IEnumVARIANT* Clone = nullptr;
    // Taken when EA has read children 1 to 6, so both must give 7 next. If the two shared a
    // cursor, EA would give 8 after the clone's read.
    const HRESULT R = EA->Clone(&Clone);
    if (Check(SUCCEEDED(R) && Clone, "Clone gives an enumerator: " + Hex(R))) {
      Check(NextIds(*Clone, 1) == "7", "the clone goes on from the same place");
      Check(NextIds(*EA, 1) == "7", "and the original too, on its own");
      Clone->Reset();
      // EA has read 7, so 8 comes next; a Reset that reached it through the clone would give 1.
      Check(NextIds(*EA, 1) == "8", "the clone's Reset leaves the original");
      Clone->Release();
    }
    // ULONG_MAX also tries the cursor's arithmetic. EA has read eight children, and 8 + 4294967295
    // wraps to 7 in 32 bits: a cursor that wrapped would offer child 8 again. The Skip must come
    // first, as the read tests what it left.
    Check(EA->Skip(ULONG_MAX) == S_FALSE && NextIds(*EA, 1).empty(),
          "skipping past the end leaves nothing to read");
  }
  if (EA) EA->Release();
  if (EB) EB->Release();
  A->Release();
  B->Release();
}

// accSelect: the focus marker taken to a cell, a day selected as a click
// does (never cleared by a second request), its selection cleared, and
// what cannot be done refused with the right error. Child ids from the
// form's start: 30 March 2021 (34) selected and focused, 20 March 24, 10
// March 14, the caption 1, the buttons 2 and 3, 28 February 4.
void SelectCases() {
  IAccessible* A = Connect();
  if (!Check(A != nullptr, "a reader for accSelect")) return;
  struct TRow {
    LONG Child;
    long Flags;
    HRESULT Result;
    const char* Focus;      // the focused child's name afterwards
    const char* Selection;  // the selected child's, "none" for none
  };
  // The rows run in order on one control, and each expects the focus and selection the earlier
  // ones left. The third row moves only the focus to child 24, the fourth selects it, the sixth
  // clears that selection, and the refused rows after the seventh repeat the names it set. A row
  // added or moved changes what the following rows must expect.
  const TRow Rows[] = {
      {1, SELFLAG_TAKEFOCUS, DISP_E_MEMBERNOTFOUND, "Tuesday, 30 March 2021",
       "Tuesday, 30 March 2021"},
      {3, SELFLAG_TAKESELECTION, DISP_E_MEMBERNOTFOUND, "Tuesday, 30 March 2021",
       "Tuesday, 30 March 2021"},
      {24, SELFLAG_TAKEFOCUS, S_OK, "Saturday, 20 March 2021, Vernal Equinox Day (春分の日)",
       "Tuesday, 30 March 2021"},
      {24, SELFLAG_TAKESELECTION, S_OK, "Saturday, 20 March 2021, Vernal Equinox Day (春分の日)",
       "Saturday, 20 March 2021, Vernal Equinox Day (春分の日)"},
      {24, SELFLAG_TAKESELECTION, S_OK, "Saturday, 20 March 2021, Vernal Equinox Day (春分の日)",
       "Saturday, 20 March 2021, Vernal Equinox Day (春分の日)"},
      {24, SELFLAG_REMOVESELECTION, S_OK, "Saturday, 20 March 2021, Vernal Equinox Day (春分の日)",
       "none"},
      {14, SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, S_OK, "Wednesday, 10 March 2021",
       "Wednesday, 10 March 2021"},
      {24, SELFLAG_ADDSELECTION, E_INVALIDARG, "Wednesday, 10 March 2021",
       "Wednesday, 10 March 2021"},
      {24, SELFLAG_EXTENDSELECTION | SELFLAG_TAKESELECTION, E_INVALIDARG,
       "Wednesday, 10 March 2021", "Wednesday, 10 March 2021"},
      {24, 0, E_INVALIDARG, "Wednesday, 10 March 2021", "Wednesday, 10 March 2021"},
      {24, 0x40, E_INVALIDARG, "Wednesday, 10 March 2021", "Wednesday, 10 March 2021"},
      {CHILDID_SELF, SELFLAG_TAKESELECTION, DISP_E_MEMBERNOTFOUND, "Wednesday, 10 March 2021",
       "Wednesday, 10 March 2021"},
      {CHILDID_SELF, SELFLAG_TAKEFOCUS, S_OK, "Wednesday, 10 March 2021",
       "Wednesday, 10 March 2021"},
      {999, SELFLAG_TAKEFOCUS, E_INVALIDARG, "Wednesday, 10 March 2021",
       "Wednesday, 10 March 2021"},
      // A grey day shows its month, as a click on it does.
      {4, SELFLAG_TAKESELECTION, S_OK, "Sunday, 28 February 2021", "Sunday, 28 February 2021"},
  };
  for (const TRow& R : Rows) {
    const HRESULT Got = A->accSelect(R.Flags, Id(R.Child));
    // Both are read after a refused request too, since a refusal must leave them as they were.
    // VariantInit makes a getter that fills nothing read as "none".
    VARIANT Focus, Selection;
    VariantInit(&Focus);
    VariantInit(&Selection);
    A->get_accFocus(&Focus);
    A->get_accSelection(&Selection);
    // Compared by name, not by child id: the last row changes the month shown, and an id counts
    // places in the view, so the same id may then mean another day.
    const std::string FocusName = Focus.vt == VT_I4 ? Name(*A, Focus.lVal) : "none";
    const std::string SelectionName = Selection.vt == VT_I4 ? Name(*A, Selection.lVal) : "none";
    VariantClear(&Focus);
    VariantClear(&Selection);
    Check(Got == R.Result && FocusName == R.Focus && SelectionName == R.Selection,
          "accSelect(" + Hex(R.Flags) + ", " + std::to_string(R.Child) + ") = " + Hex(Got) +
              ", focus \"" + FocusName + "\", selection \"" + SelectionName + '"');
  }
  A->Release();
}

// A client that asks for the object again and again and never collects the
// answers must not leave later readers without one. Under Wine each answer
// is a global atom until collected, and the atom table (16,384 for every
// program of the session) runs out: the answers left must not pile up.
void UncollectedAnswers() {
  constexpr int kRequests = 3'000;
  const auto Start = std::chrono::steady_clock::now();
  std::vector<ATOM> Answers;
  for (int I = 0; I < kRequests; ++I) {
    DWORD_PTR Result = 0;
    // Only a positive answer stands for an object; zero or a negative value is none. The answers
    // are kept as numbers and not passed to ObjectFromLresult, which is what leaves them
    // uncollected.
    if (SendMessageTimeoutW(g_Control, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT),
                            SMTO_ABORTIFHUNG, 5000, &Result) &&
        static_cast<LRESULT>(Result) > 0)
      Answers.push_back(static_cast<ATOM>(Result));
  }
  // For the report only; no check depends on the time taken.
  const auto Seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
  std::vector<ATOM> Left;
  for (const ATOM Atom : Answers) {
    wchar_t Name[64];
    // An atom that is gone has no name, so the call gives 0 for it. The search keeps a number that
    // came back in several answers from being counted more than once: three answers with the same
    // living atom add one to Left.
    if (GlobalGetAtomNameW(Atom, Name, 64) > 0 &&
        std::find(Left.begin(), Left.end(), Atom) == Left.end())
      Left.push_back(Atom);
  }
  Print("  " + std::to_string(Answers.size()) + " of " + std::to_string(kRequests) +
        " WM_GETOBJECT answered in " + std::to_string(Seconds) + " s, none collected; " +
        std::to_string(Left.size()) + " answers' atoms left");
  Check(Answers.size() == kRequests, "every request answered");
  // The bound allows for some answers still being held. If each of the 3,000 kept an atom of its
  // own, Left would hold 3,000.
  Check(Left.size() <= 64, "the answers no one collected do not pile up");
  IAccessible* Reader = Connect();
  if (Check(Reader != nullptr, "a reader after them gets the object")) {
    Check(!Name(*Reader, CHILDID_SELF).empty(), "and its name");
    Reader->Release();
  }
}

// Children, directions and points that do not exist: refused, nothing
// broken.
void ImpossibleArguments() {
  IAccessible* A = Connect();
  if (!Check(A != nullptr, "a reader for impossible arguments")) return;
  // 46 is the first id past the month view's children, 1 to 45. The two extremes would overflow
  // careless index arithmetic, as INT_MIN - 1 does.
  const LONG Ids[] = {-1, 46, 1000, INT_MIN, INT_MAX};
  bool Refused = true;
  for (const LONG Child : Ids) {
    BSTR Text = nullptr;
    VARIANT Out;
    VariantInit(&Out);
    long X, Y, W, H;
    // The call stands before "&& Refused" so that it is made even after an earlier one gave a
    // wrong answer; the other way round, the first wrong answer would skip the rest. One wrong
    // result among the 25 calls makes the single check below fail.
    Refused = A->get_accName(Id(Child), &Text) == E_INVALIDARG && Refused;
    Refused = A->get_accRole(Id(Child), &Out) == E_INVALIDARG && Refused;
    Refused = A->accLocation(&X, &Y, &W, &H, Id(Child)) == E_INVALIDARG && Refused;
    Refused = A->accDoDefaultAction(Id(Child)) == E_INVALIDARG && Refused;
    Refused = A->accNavigate(NAVDIR_NEXT, Id(Child), &Out) == E_INVALIDARG && Refused;
    SysFreeString(Text);
  }
  Check(Refused, "children that do not exist: E_INVALIDARG");
  VARIANT NotAnId;
  VariantInit(&NotAnId);
  NotAnId.vt = VT_BSTR;
  // The text of an id that does exist: a control that converted the string to a number would
  // answer with child 24's name instead of refusing.
  NotAnId.bstrVal = SysAllocString(L"24");
  BSTR Text = nullptr;
  Check(A->get_accName(NotAnId, &Text) == E_INVALIDARG, "a child id that is a string: E_INVALIDARG");
  VariantClear(&NotAnId);
  SysFreeString(Text);
  VARIANT Out;
  VariantInit(&Out);
  // Both calls name an element that exists, the control itself and child 24, so only the direction
  // can be the reason for the refusal.
  Check(A->accNavigate(99, Id(CHILDID_SELF), &Out) == E_INVALIDARG &&
            A->accNavigate(0, Id(24), &Out) == E_INVALIDARG,
        "directions that do not exist: E_INVALIDARG");
  const POINT Points[] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, 0}, {-1, -1}};
  bool Nothing = true;
  for (const POINT& P : Points) {
    // Emptied before each point, so that a result left from the one before cannot be taken for
    // this one's.
    VariantInit(&Out);
    // S_FALSE alone is not enough: the variant must have stayed empty too.
    Nothing = A->accHitTest(P.x, P.y, &Out) == S_FALSE && Out.vt == VT_EMPTY && Nothing;
  }
  Check(Nothing, "points far outside: nothing there");
  A->Release();
}

// ---- random calls

// A child id as a careless or hostile reader may pass it.
VARIANT RandomChild(std::mt19937& Random) {
  VARIANT V;
  VariantInit(&V);
  // Cases 4 to 7 fall to the default, so half of the draws take an id from the ordinary range.
  switch (Random() % 8) {
    case 0: V.vt = VT_EMPTY; break;
    case 1:
      V.vt = VT_I2;
      // A number of the wrong variant type: even when its value is that of a real child, it is not
      // the VT_I4 that Id passes.
      V.iVal = static_cast<SHORT>(Random());
      break;
    case 2:
      V.vt = VT_I4;
      V.lVal = static_cast<LONG>(Random());
      break;
    case 3: {
      const LONG Edges[] = {-1, 0, 45, 46, INT_MIN, INT_MAX};
      V.vt = VT_I4;
      // 45 and 46 lie on either side of the end of the month view's children.
      V.lVal = Edges[Random() % 6];
      break;
    }
    default:
      V.vt = VT_I4;
      // Gives 0 to 45, where 0 is CHILDID_SELF, the control itself.
      V.lVal = static_cast<LONG>(Random() % 46);  // mostly children that exist
      break;
  }
  return V;
}

LONG RandomInt(std::mt19937& Random) {
  const LONG Edges[] = {0, 1, -1, INT_MIN, INT_MAX, 100};
  // One draw in three takes an edge value, the others lie from -200 to 1799. The cast comes before
  // the subtraction because the generator's numbers are unsigned: a draw of 50 must give -150, not
  // wrap to a huge value.
  return Random() % 3 == 0 ? Edges[Random() % 6] : static_cast<LONG>(Random() % 2000) - 200;
}

struct TRandomClient {
  // The calls' choices are all drawn from this one generator, which is what lets a seed replay
  // them. A draw added, removed or moved changes what an earlier seed does from there on.
  std::mt19937 Random;
  // Each pointer here and in Enumerators holds a reference of its own, which must be released
  // before the pointer is dropped.
  std::vector<IAccessible*> Objects;
  std::vector<IEnumVARIANT*> Enumerators;
  std::deque<std::string> Recent;  // the last calls, for a failure's report

  // Keeps the newest ten calls; the oldest goes first.
  void Note(std::string Call) {
    Recent.push_back(std::move(Call));
    if (Recent.size() > 10) Recent.pop_front();
  }

  // Lets go of everything held, enumerators included, before connecting anew. Two objects let the
  // calls mix between two readers. When Connect fails for both, Objects stays empty and the next
  // Call returns false.
  void Renew() {
    for (IAccessible* O : Objects) O->Release();
    for (IEnumVARIANT* E : Enumerators) E->Release();
    Objects.clear();
    Enumerators.clear();
    for (int I = 0; I < 2; ++I)
      if (IAccessible* O = Connect()) Objects.push_back(O);
  }

  // One random call; false when koyomi no longer answers.
  bool Call() {
    // Also keeps the remainder below from dividing by zero.
    if (Objects.empty()) return false;
    IAccessible& A = *Objects[Random() % Objects.size()];
    VARIANT Child = RandomChild(Random);
    // For the report: the id itself, or the variant's type when it is not VT_I4, "vt0" for an
    // empty one and "vt2" for a VT_I2.
    const std::string Of = Child.vt == VT_I4 ? std::to_string(Child.lVal) : "vt" + std::to_string(Child.vt);
    BSTR Text = nullptr;
    VARIANT Out;
    VariantInit(&Out);
    HRESULT R = S_OK;
    std::string What;
    // Cases 0 to 17 come once in 24 draws each. The enumerator pairs 18/19 and 20/21, and the
    // default with 22 and 23, come twice as often.
    switch (Random() % 24) {
      case 0: What = "get_accName"; R = A.get_accName(Child, &Text); break;
      case 1: What = "get_accValue"; R = A.get_accValue(Child, &Text); break;
      case 2: What = "get_accDescription"; R = A.get_accDescription(Child, &Text); break;
      case 3: What = "get_accRole"; R = A.get_accRole(Child, &Out); break;
      case 4: What = "get_accState"; R = A.get_accState(Child, &Out); break;
      case 5: What = "get_accDefaultAction"; R = A.get_accDefaultAction(Child, &Text); break;
      case 6: What = "get_accKeyboardShortcut"; R = A.get_accKeyboardShortcut(Child, &Text); break;
      case 7: {
        What = "get_accChild";
        IDispatch* D = nullptr;
        R = A.get_accChild(Child, &D);
        if (D) D->Release();
        break;
      }
      case 8: {
        What = "get_accChildCount";
        long Count = 0;
        R = A.get_accChildCount(&Count);
        break;
      }
      case 9: What = "get_accFocus"; R = A.get_accFocus(&Out); break;
      case 10: What = "get_accSelection"; R = A.get_accSelection(&Out); break;
      case 11: {
        // Two draws in three stay within the low five bits, which hold the SELFLAG values, so that
        // real flags and their combinations come up often; the rest may set any bit.
        const long Flags = Random() % 3 == 0 ? static_cast<long>(Random()) : static_cast<long>(Random() % 32);
        What = "accSelect " + std::to_string(Flags);
        R = A.accSelect(Flags, Child);
        break;
      }
      case 12: {
        What = "accLocation";
        long X, Y, W, H;
        R = A.accLocation(&X, &Y, &W, &H, Child);
        break;
      }
      case 13: {
        // The remainder keeps its sign, so this gives -11 to 11: the real directions 1 to 8 and
        // wrong ones on both sides. An edge of 100 becomes 4, and -1 stays -1.
        const long Direction = RandomInt(Random) % 12;
        What = "accNavigate " + std::to_string(Direction);
        R = A.accNavigate(Direction, Child, &Out);
        break;
      }
      case 14: {
        const long X = RandomInt(Random), Y = RandomInt(Random);
        What = "accHitTest " + std::to_string(X) + ' ' + std::to_string(Y);
        R = A.accHitTest(X, Y, &Out);
        break;
      }
      case 15: What = "accDoDefaultAction"; R = A.accDoDefaultAction(Child); break;
      case 16: {
        What = "get_accParent";
        IDispatch* D = nullptr;
        R = A.get_accParent(&D);
        if (D) D->Release();
        break;
      }
      case 17: {
        What = "put_accName";
        BSTR New = SysAllocString(L"x");
        R = A.put_accName(Child, New);
        // put_accName takes its string as an input, so it stays the caller's to free.
        SysFreeString(New);
        break;
      }
      case 18:
      case 19: {
        What = "QueryInterface IEnumVARIANT";
        if (IEnumVARIANT* E = EnumeratorOf(A)) {
          // Drops the oldest before adding when four or more are held, so this case does not raise
          // the number past four; clones may bring it to eight.
          if (Enumerators.size() >= 4) {
            Enumerators.front()->Release();
            Enumerators.erase(Enumerators.begin());
          }
          Enumerators.push_back(E);
        }
        break;
      }
      case 20:
      case 21: {
        // Leaves the outer switch with no call made, and keeps the remainder below from dividing
        // by zero.
        if (Enumerators.empty()) break;
        IEnumVARIANT& E = *Enumerators[Random() % Enumerators.size()];
        switch (Random() % 4) {
          case 0: {
            const ULONG Count = Random() % 64;
            What = "Next " + std::to_string(Count);
            // One element more than asked for, so that a Count of 0 still passes a pointer to a
            // real element.
            std::vector<VARIANT> Ids(Count + 1);
            for (VARIANT& V : Ids) VariantInit(&V);
            ULONG Fetched = 0;
            R = E.Next(Count, Ids.data(), &Fetched);
            // Clears the whole vector, not just Fetched elements; the VariantInit above makes that
            // valid for those Next did not fill.
            for (VARIANT& V : Ids) VariantClear(&V);
            break;
          }
          case 1: {
            // Half of the draws stay below 50, around the number of children; the other half may
            // be any 32-bit count, far past the end.
            const ULONG Count = Random() % 2 ? Random() % 50 : static_cast<ULONG>(Random());
            What = "Skip " + std::to_string(Count);
            R = E.Skip(Count);
            break;
          }
          case 2: What = "Reset"; R = E.Reset(); break;
          default: {
            What = "Clone";
            IEnumVARIANT* Clone = nullptr;
            R = E.Clone(&Clone);
            if (Clone) {
              // The new enumerator is kept for later calls while fewer than eight are held, else
              // released at once.
              if (Enumerators.size() < 8) Enumerators.push_back(Clone);
              else Clone->Release();
            }
            break;
          }
        }
        break;
      }
      default: {
        // WM_GETOBJECT with any object id; now and then the answer is
        // collected, mostly not.
        const LONG Ids[] = {OBJID_CLIENT, OBJID_WINDOW, OBJID_CARET, 0, 1, -100,
                            static_cast<LONG>(Random())};
        const LONG Object = Ids[Random() % 7];
        What = "WM_GETOBJECT " + std::to_string(Object);
        DWORD_PTR Answer = 0;
        const WPARAM W = Random() % 2 ? 0 : static_cast<WPARAM>(Random());
        // The cast through DWORD keeps a negative id from being sign-extended in a 64-bit LPARAM:
        // OBJID_CLIENT, -4, goes out as 0xFFFFFFFC. No reply in time sets E_FAIL, which makes the
        // end of this method ask Alive.
        if (!SendMessageTimeoutW(g_Control, WM_GETOBJECT, W, static_cast<LPARAM>(static_cast<DWORD>(Object)),
                                 SMTO_ABORTIFHUNG, 5000, &Answer))
          R = E_FAIL;
        else if (static_cast<LRESULT>(Answer) > 0 && Random() % 4 == 0) {
          IAccessible* Got = nullptr;
          // Needs the same wParam the message was sent with, hence W is kept in a variable.
          ObjectFromLresult(static_cast<LRESULT>(Answer), __uuidof(IAccessible), W,
                            reinterpret_cast<void**>(&Got));
          if (Got) Got->Release();
        }
        break;
      }
    }
    // One place frees what any case above may have been given. A null string and an empty variant
    // are both allowed here, so cases that filled neither need no branch.
    SysFreeString(Text);
    VariantClear(&Out);
    VariantClear(&Child);
    // Noted after the call, with its result, so the newest line in Recent is the last call that
    // returned.
    Note(What + " (" + Of + ") = " + Hex(R));
    // The object or its window gone: koyomi must still answer.
    if (R == RPC_E_DISCONNECTED || R == CO_E_OBJNOTCONNECTED || R == RPC_E_SERVER_DIED ||
        R == RPC_E_SERVER_DIED_DNE || R == HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE) ||
        R == HRESULT_FROM_WIN32(RPC_S_CALL_FAILED) || R == E_FAIL)
      return Alive();
    // Any other result counts as an answer, refusals such as E_INVALIDARG included: random
    // arguments make those ordinary.
    return true;
  }
};

void RandomCalls(unsigned Seed, double Seconds) {
  // The lowest bit is set so that a picked seed is odd and cannot be 0, which on a replay would
  // pick another one.
  if (Seed == 0) Seed = std::random_device()() | 1;
  // Printed before the first call, so the seed is known even when the run does not reach its end.
  Print("seed: " + std::to_string(Seed) + " (replay with: random " + std::to_string(Seed) + ' ' +
        std::to_string(static_cast<int>(Seconds)) + ')');
  TRandomClient Client{std::mt19937(Seed), {}, {}, {}};
  const auto End = std::chrono::steady_clock::now() + std::chrono::duration<double>(Seconds);
  long Calls = 0;
  bool Answering = true;
  while (Answering && std::chrono::steady_clock::now() < End) {
    // Holds for the first pass too, when Calls is 0: that gives the client its objects, without
    // which Call returns false. After that it comes at 300, 600 and so on.
    if (Calls % 300 == 0) Client.Renew();
    Answering = Client.Call();
    ++Calls;
  }
  // Releases the enumerators and the old objects and connects again; the loop below then releases
  // the new objects, so the client holds nothing when Alive asks.
  Client.Renew();
  for (IAccessible* O : Client.Objects) O->Release();
  Client.Objects.clear();
  // Alive is not asked again when a call has already found koyomi silent, which saves another
  // wait.
  Answering = Answering && Alive();
  Print("  " + std::to_string(Calls) + " random calls");
  if (!Check(Answering, "koyomi alive and answering after them (seed " + std::to_string(Seed) + ')'))
    for (const std::string& Call : Client.Recent) Print("  last calls: " + Call);
}

}  // namespace

int main(int argc, char** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  // Must come before the first AccessibleObjectFromWindow, and CoUninitialize after the last
  // Release.
  if (HRESULT R = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); FAILED(R)) {
    std::fprintf(stderr, "msaa_hostile: CoInitializeEx: 0x%08lx\n", static_cast<unsigned long>(R));
    return 1;
  }
  // Gives koyomi about 10 s to show its window: 100 tries, 100 ms apart.
  for (int Try = 0; Try < 100 && !g_Control; ++Try) {
    g_Form = FindWindowW(nullptr, L"V1.0");
    // Without the test for a form, a null parent would make FindWindowExW search the desktop's own
    // children.
    g_Control = g_Form ? FindWindowExW(g_Form, nullptr, L"KoyomiCalendarView", nullptr) : nullptr;
    if (!g_Control) Sleep(100);
  }
  if (!g_Control) {
    std::fprintf(stderr, "msaa_hostile: no window V1.0 with a calendar\n");
    return 1;
  }
  const std::string Mode = argc > 1 ? argv[1] : "";
  if (Mode == "cases") {
    // Only reads children, so SelectCases after it still finds the focus and selection of the
    // form's start, which its first rows expect.
    EnumeratorCases();
    SelectCases();
    ImpossibleArguments();
    UncollectedAnswers();
  } else if (Mode == "random" && argc == 4) {
    // strtoul gives 0 for a SEED that is no number, which then picks a seed as 0 does.
    RandomCalls(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)), std::atof(argv[3]));
  } else {
    std::fprintf(stderr, "usage: msaa_hostile cases | random SEED SECONDS\n");
    return 2;
  }
  // Asked after either mode, so a run whose own checks all held still fails when koyomi has
  // stopped answering.
  Check(Alive(), "koyomi answers at the end");
  CoUninitialize();
  return g_Failures == 0 ? 0 : 1;
}
