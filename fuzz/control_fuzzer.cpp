// Arbitrary bytes as a sequence of calls to the calendar control's model, as
// a face, a screen reader and a careless form could make them: the pointer
// anywhere, wheel deltas of any size, every key, any size, dates and today's
// date in and out of the years 1 to 9999, the language switch, the reader's
// description, hit test, actions and focus and selection requests on any
// child or cell. After every call the
// model's promises are checked, and what a face would announce to readers;
// a broken one aborts.
//
// Input: one byte per call (the operation, modulo 32), then its arguments;
// bytes past the end read as zeros. The argument forms:
//   coordinate or size: one byte, 0-239 as itself, 240 INT_MIN, 241
//     INT_MAX, 242 -1, 243-255 the next four bytes as a little-endian int32;
//   small number: one byte, 0-239 less 8 (so -8 to 231), 240-255 as for a
//     coordinate;
//   day: one byte, 0 the day before 1 January of year 1, 1 that day, 2
//     31 December 9999, 3 the day after, 4 NaN, 5 +infinity, 6 -infinity,
//     7 the next four bytes as an int32 serial, 8 the next eight bytes as
//     a double, 9-255 the days from 31 December 2020 on (98 is 30 March
//     2021);
//   wheel delta: one byte, 240 INT_MIN, 241 INT_MAX, 242-255 the next four
//     bytes as an int32, else the byte less 120, times 8 (135 is one notch
//     away from the user, 105 one towards).
// fuzz/control_corpus.py writes the seed corpus in this form.
#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "control/accessibility.h"
#include "control/calendar_model.h"
#include "control/calendar_paint.h"
#include "koyomi/detail/text.h"

namespace koyomi {
namespace {

using namespace std::chrono;
using TKey = TCalendarModel::TKey;
using TPart = TCalendarModel::TPart;
using THit = TCalendarModel::THit;

constexpr int kKeyCount = static_cast<int>(TKey::ZoomIn) + 1;

// A broken promise of the model: say which and stop as a crash would.
void Require(bool Holds, const char* Promise, int Line) {
  if (Holds) return;
  std::fprintf(stderr, "control_fuzzer.cpp:%d: broken: %s\n", Line, Promise);
  std::abort();
}
#define REQUIRE(Holds) Require((Holds), #Holds, __LINE__)

class TInput {
 public:
  TInput(const std::uint8_t* Data, std::size_t Size) : m_Data(Data), m_Size(Size) {}

  bool AtEnd() const { return m_Pos >= m_Size; }
  std::uint8_t Byte() { return m_Pos < m_Size ? m_Data[m_Pos++] : 0; }
  template <class T>
  T Raw() {
    std::uint8_t Bytes[sizeof(T)] = {};
    for (std::uint8_t& B : Bytes) B = Byte();
    T Value;
    std::memcpy(&Value, Bytes, sizeof Value);
    return Value;
  }

  int Coordinate() { return Extreme(Byte(), 0); }
  int Small() { return Extreme(Byte(), -8); }

  double Day() {
    const std::uint8_t B = Byte();
    switch (B) {
      case 0: return kFirstDay - 1;
      case 1: return kFirstDay;
      case 2: return kLastDay;
      case 3: return kLastDay + 1;
      case 4: return std::numeric_limits<double>::quiet_NaN();
      case 5: return std::numeric_limits<double>::infinity();
      case 6: return -std::numeric_limits<double>::infinity();
      case 7: return Raw<std::int32_t>();
      case 8: return Raw<double>();
      default: return 44196 + (B - 9);  // from 31 December 2020
    }
  }

  int WheelDelta() {
    const std::uint8_t B = Byte();
    if (B == 240) return INT_MIN;
    if (B == 241) return INT_MAX;
    if (B > 241) return Raw<std::int32_t>();
    return (B - 120) * 8;
  }

 private:
  int Extreme(std::uint8_t B, int Offset) {
    if (B < 240) return B + Offset;
    if (B == 240) return INT_MIN;
    if (B == 241) return INT_MAX;
    if (B == 242) return -1;
    return Raw<std::int32_t>();
  }

  const std::uint8_t* m_Data;
  std::size_t m_Size;
  std::size_t m_Pos = 0;
};

// Whether R lies within a control of Width x Height: every pixel of it, and
// for an empty rectangle its corner.
bool Within(const TRect& R, int Width, int Height) {
  const long long Right = static_cast<long long>(R.Left) + R.Width;
  const long long Bottom = static_cast<long long>(R.Top) + R.Height;
  return R.Width >= 0 && R.Height >= 0 && R.Left >= 0 && R.Top >= 0 && Right <= Width &&
         Bottom <= Height;
}

bool ValidUtf8(std::string_view Text) {
  while (!Text.empty()) {
    char32_t Code;
    const std::size_t Length = detail::DecodeUtf8(Text, Code);
    if (Length == 0) return false;
    Text.remove_prefix(Length);
  }
  return true;
}

// What PaintCalendar drew: the rectangles and pixels of its calls (its
// frames and chevrons made of them by the core), and the day cells it
// raised the event for.
struct TPaintRecord : TCanvas {
  std::vector<TRect> Drawn;
  std::vector<TRect> Fills;
  std::vector<std::pair<TDaySerial, TRect>> Events;

  void FillRect(const TRect& R, TColor) override {
    Drawn.push_back(R);
    Fills.push_back(R);
  }
  void DrawText(const TRect& R, std::string_view Text, const TFont&, TColor,
                TTextAlign) override {
    REQUIRE(ValidUtf8(Text));
    Drawn.push_back(R);
  }
  void DrawPixels(std::span<const TPoint> Pixels, TColor) override {
    for (const TPoint& P : Pixels) Drawn.push_back({P.X, P.Y, 1, 1});
  }
};

struct TControl {
  TCalendarText Text;
  TDaySerial Today = 44262;  // Sunday 7 March 2021
  TCalendarModel Model{Text, [this] { return Today; }};
  int Width = 209, Height = 236;  // as last given
  bool HasFocus = false;
  std::optional<TPoint> Pointer;
  // What a face keeps to announce changes to readers.
  TAccessibleTracker Tracker;
  // What the model told during the last step (none before the first).
  int Invalidations = 0, HoverChanges = 0;

  TControl() {
    // As the window sets it up.
    Model.SetFont({"Segoe UI", -20, clWindowText});
    Model.SetHeaderInfo({{"Segoe UI", -13, clWindowText}, {"Segoe UI", -20, clWindowText}, clBlack});
    Model.SetSize(Width, Height);
    Model.SetDate(44285);  // 30 March 2021
    Model.OnInvalidate = [this] { ++Invalidations; };
    Model.OnHoverDayChanged = [this] { ++HoverChanges; };
  }
};

// The years the view may show: the years 1 to 9999, within MinYear and
// MaxYear where they are set.
std::pair<year_month, year_month> ShowableMonths(const TCalendarModel& Model) {
  const int Lo = std::clamp(Model.MinYear() > 0 ? Model.MinYear() : kFirstYear, kFirstYear,
                            kLastYear);
  const int Hi = std::max(
      Lo, std::clamp(Model.MaxYear() > 0 ? Model.MaxYear() : kLastYear, kFirstYear, kLastYear));
  return {year{Lo} / January, year{Hi} / December};
}

// The grid worked out here afresh with std::chrono alone, apart from the
// grid helpers the model uses, so that a fault of theirs shows.

// A day of the years 1 to 9999 as a serial (days since 30 December 1899),
// none outside them.
std::optional<TDaySerial> SerialOf(sys_days Day) {
  const year Year = year_month_day{Day}.year();
  if (Year < year{1} || Year > year{9999}) return std::nullopt;
  return static_cast<TDaySerial>((Day - sys_days{year{1899} / December / 30}).count());
}

// The day the view's cell Index shows (month view), or the first day of its
// month or year; none outside the years 1 to 9999.
std::optional<TDaySerial> CellDay(const TCalendarModel& Model, int Index) {
  const year_month Shown = Model.ShownMonth();
  switch (Model.DisplayMode()) {
    case TCalendarModel::dmMonth: {
      // Back from the 1st to the first column's weekday, then a day a cell.
      const weekday FirstColumn = Model.FirstDayOfWeek();
      sys_days Day{Shown / 1};
      while (weekday{Day} != FirstColumn) Day -= days{1};
      return SerialOf(Day + days{Index});
    }
    case TCalendarModel::dmYear:
      return SerialOf(sys_days{Shown.year() / month{static_cast<unsigned>(Index + 1)} / 1});
    case TCalendarModel::dmDecade: {
      // The decade's ten years with one either side: the 2020s show 2019 to
      // 2030.
      const int Shown10 = static_cast<int>(Shown.year()) / 10 * 10;
      const int Year = Shown10 - 1 + Index;
      if (Year < 1 || Year > 9999) return std::nullopt;
      return SerialOf(sys_days{year{Year} / January / 1});
    }
  }
  return std::nullopt;
}

// The cell of the view holding Day (month view), or its month or year; -1
// when none does.
int CellOfDay(const TCalendarModel& Model, int CellCount, TDaySerial Day) {
  const year_month_day Ymd{sys_days{year{1899} / December / 30} + days{Day}};
  for (int Index = 0; Index < CellCount; ++Index) {
    const auto Cell = CellDay(Model, Index);
    if (!Cell) continue;
    const year_month_day Shows{sys_days{year{1899} / December / 30} + days{*Cell}};
    switch (Model.DisplayMode()) {
      case TCalendarModel::dmMonth:
        if (*Cell == Day) return Index;
        break;
      case TCalendarModel::dmYear:
        if (Shows.year() == Ymd.year() && Shows.month() == Ymd.month()) return Index;
        break;
      case TCalendarModel::dmDecade:
        if (Shows.year() == Ymd.year()) return Index;
        break;
    }
  }
  return -1;
}

void CheckState(const TControl& C) {
  const TCalendarModel& M = C.Model;
  // The shown period: a month of the years the view may show.
  const year_month Shown = M.ShownMonth();
  const auto [Lo, Hi] = ShowableMonths(M);
  REQUIRE(Shown.ok() && Lo <= Shown && Shown <= Hi);

  // Selection and focus marker: days that exist, the marker in the shown
  // period.
  if (const auto Selected = M.Selected()) REQUIRE(InRange(*Selected));
  const TDaySerial Focused = M.Focused();
  REQUIRE(InRange(Focused));
  const year_month FocusMonth = MonthOf(Focused);
  const int FocusYear = static_cast<int>(FocusMonth.year());
  switch (M.DisplayMode()) {
    case TCalendarModel::dmMonth: REQUIRE(FocusMonth == Shown); break;
    case TCalendarModel::dmYear: REQUIRE(FocusMonth.year() == Shown.year()); break;
    case TCalendarModel::dmDecade:
      REQUIRE(FocusYear / 10 == static_cast<int>(Shown.year()) / 10);
      break;
  }
  // The day under the resting pointer, as the hit test finds it, and its
  // cell around the pointer.
  REQUIRE(M.HoverDay() == (C.Pointer ? M.DayAt(*C.Pointer) : std::nullopt));
  if (const auto Hover = M.HoverDay()) REQUIRE(Hover->Rect.Contains(*C.Pointer));
  // Each step repaints (and rebuilds a reader's description) at most once.
  REQUIRE(C.Invalidations <= 1 && C.HoverChanges <= 1);
  REQUIRE(!M.Caption().empty() && ValidUtf8(M.Caption()));
}

void CheckLayout(const TControl& C) {
  const TCalendarLayout L = C.Model.Layout();
  const bool Month = C.Model.DisplayMode() == TCalendarModel::dmMonth;
  REQUIRE(L.Columns == (Month ? kColumnCount : kYearColumnCount));
  REQUIRE(L.Rows == (Month ? C.Model.NumberOfWeeksInView() : kYearRowCount));
  for (const TRect& R : {L.Header, L.Caption, L.PrevButton, L.NextButton, L.DayNames, L.Grid})
    REQUIRE(Within(R, C.Width, C.Height));
  for (int I = 0; I < L.CellCount(); ++I) {
    const TRect R = L.Cell(I);
    REQUIRE(Within(R, C.Width, C.Height));
    // The hit test finds each cell where it is drawn.
    if (!R.IsEmpty()) REQUIRE(L.CellAt(R.Center()) == I);
  }
}

void CheckPaint(TControl& C) {
  TPaintRecord Record;
  PaintCalendar(C.Model, Record,
                [&Record](TObject*, TDrawViewInfoParams& Params, TCellItemViewInfo& Info) {
                  REQUIRE(Params.Canvas == &Record);
                  Record.Events.emplace_back(Info.Date, Info.Rect);
                });

  for (const TRect& R : Record.Drawn)
    if (!R.IsEmpty()) REQUIRE(Within(R, C.Width, C.Height));
  const TCalendarLayout L = C.Model.Layout();
  if (C.Model.DisplayMode() != TCalendarModel::dmMonth) {
    REQUIRE(Record.Events.empty());
    return;
  }
  // Every cell of the grid painted (42 for six weeks): the event once, in
  // order, for each day of the years 1 to 9999, a blank fill for the rest.
  std::size_t Next = 0;
  for (int I = 0; I < L.CellCount(); ++I) {
    const TRect R = L.Cell(I);
    if (const auto Day = CellDay(C.Model, I)) {
      REQUIRE(Next < Record.Events.size());
      REQUIRE(Record.Events[Next].first == *Day && Record.Events[Next].second == R);
      ++Next;
    } else {
      REQUIRE(std::find(Record.Fills.begin(), Record.Fills.end(), R) != Record.Fills.end());
    }
  }
  REQUIRE(Next == Record.Events.size());
}

void CheckDescription(TControl& C) {
  const TCalendarModel& M = C.Model;
  const TLanguage Language = C.Text.Language();
  const TAccessibleView View = DescribeCalendar(M, C.Today, Language);
  const TCalendarLayout L = M.Layout();
  REQUIRE(View.Rows == L.Rows && View.Columns == L.Columns);

  // The caption and the two buttons, then one child per cell the view
  // shows, each naming a day that exists.
  int Shown = 0;
  for (int I = 0; I < L.CellCount(); ++I) Shown += CellDay(M, I).has_value();
  REQUIRE(View.Elements.size() == 3 + static_cast<std::size_t>(Shown));
  REQUIRE(View.Elements[0].Part == TPart::Caption && View.Elements[0].Name == M.Caption());
  REQUIRE(View.Elements[1].Part == TPart::PrevButton && View.Elements[2].Part == TPart::NextButton);
  int Previous = -1;
  for (std::size_t E = 3; E < View.Elements.size(); ++E) {
    const TAccessibleElement& Cell = View.Elements[E];
    REQUIRE(Cell.Part == TPart::Cell && Cell.Index > Previous && Cell.Index < L.CellCount());
    Previous = Cell.Index;
    REQUIRE(Cell.Rect == L.Cell(Cell.Index));
    REQUIRE(InRange(Cell.Day) && CellDay(M, Cell.Index) == Cell.Day);
    REQUIRE(!Cell.Name.empty() && ValidUtf8(Cell.Name) && ValidUtf8(Cell.Description));
    if (M.DisplayMode() == TCalendarModel::dmMonth)
      REQUIRE(Cell.Name == DayName(Cell.Day, Language));
  }

  // The focus marker's and the selection's cells, when in the grid.
  const auto CellOf = [&](TDaySerial Day) { return CellOfDay(M, L.CellCount(), Day); };
  const int FocusCell = CellOf(M.Focused());
  if (FocusCell < 0) {
    REQUIRE(View.FocusedElement == -1);
  } else {
    REQUIRE(View.FocusedElement >= 3 &&
            static_cast<std::size_t>(View.FocusedElement) < View.Elements.size());
    REQUIRE(View.Elements[static_cast<std::size_t>(View.FocusedElement)].Index == FocusCell);
  }
  const auto Selected = M.Selected();
  if (M.DisplayMode() == TCalendarModel::dmMonth && Selected && CellOf(*Selected) >= 0) {
    REQUIRE(View.SelectedElement >= 3 &&
            static_cast<std::size_t>(View.SelectedElement) < View.Elements.size());
    REQUIRE(View.Elements[static_cast<std::size_t>(View.SelectedElement)].Day == *Selected);
  } else {
    REQUIRE(View.SelectedElement == -1);
  }
  REQUIRE(M.FocusedCell() == FocusCell);

  // What readers are told of the change: slots of offered elements, the
  // caption renamed only as a new period, the focus last and only with
  // the keyboard focus.
  const std::string PreviousName = C.Tracker.Holds() ? ControlName(C.Tracker.View()) : "";
  const bool Held = C.Tracker.Holds();
  const auto Said = C.Tracker.Update(View, C.HasFocus);
  using TKind = TAnnouncement::TKind;
  for (std::size_t I = 0; I < Said.size(); ++I) {
    const TAnnouncement& A = Said[I];
    if (A.Kind == TKind::ChildrenReplaced) continue;
    const TAccessibleElement* E = ElementInSlot(View, A.Slot);
    REQUIRE(E != nullptr && SlotOf(*E) == A.Slot);
    switch (A.Kind) {
      case TKind::NameChanged: REQUIRE(A.Slot != 0); break;
      case TKind::SelectionChanged:
      case TKind::FocusedSelectionChanged: REQUIRE(A.Selected == E->States.Selected); break;
      case TKind::PeriodChanged: REQUIRE(A.Slot == 0 && E->Name != PreviousName); break;
      case TKind::FocusMoved:
        REQUIRE(I + 1 == Said.size() && C.HasFocus && E->States.Focused);
        break;
      default: break;
    }
  }
  if (Held && ControlName(View) != PreviousName)
    REQUIRE(std::any_of(Said.begin(), Said.end(),
                        [](const TAnnouncement& A) { return A.Kind == TKind::PeriodChanged; }));
}

void Check(TControl& C) {
  CheckState(C);
  CheckLayout(C);
  CheckPaint(C);
  CheckDescription(C);
}

// A screen reader's action on child Child of the description, as the faces
// pass it on.
void ReaderAction(TControl& C, int Child) {
  const TAccessibleView View = DescribeCalendar(C.Model, C.Today, C.Text.Language());
  if (Child < 0 || static_cast<std::size_t>(Child) >= View.Elements.size()) return;
  const TAccessibleElement& E = View.Elements[static_cast<std::size_t>(Child)];
  C.Model.Activate(E.Part, E.Index);
}

// The reader's hit test: the element under a point, or none.
void ReaderHitTest(TControl& C, TPoint Point) {
  const TAccessibleView View = DescribeCalendar(C.Model, C.Today, C.Text.Language());
  if (const TAccessibleElement* E = View.ElementAt(C.Model, Point)) REQUIRE(E->Rect.Contains(Point));
}

// Any double as a day serial: in range as it is (truncated), else the
// nearest int, the infinities and NaN at the ends.
TDaySerial AnyDay(double Date) {
  return std::isfinite(Date) ? static_cast<TDaySerial>(std::clamp(Date, -1e9, 1e9))
                             : (Date > 0 ? INT_MAX : INT_MIN);
}

void Step(TControl& C, TInput& In) {
  TCalendarModel& M = C.Model;
  switch (In.Byte() % 32) {  // 31 free for a new call: saved inputs keep their meaning
    case 0: {
      const TPoint P{In.Coordinate(), In.Coordinate()};
      C.Pointer = P;
      // The press says what it found under the pointer.
      const THit Hit = M.HitTest(P);
      REQUIRE(M.PointerDown(P) == Hit);
      break;
    }
    case 1: {
      const TPoint P{In.Coordinate(), In.Coordinate()};
      C.Pointer = P;
      M.PointerMove(P);
      break;
    }
    case 2: M.PointerUp(); break;
    case 3: C.Pointer.reset(); M.PointerLeave(); break;
    case 4: M.PointerRepeat(); break;
    case 5: M.Wheel(In.WheelDelta()); break;
    case 6: M.KeyDown(static_cast<TKey>(In.Byte() % kKeyCount)); break;
    case 7: {
      const int W = In.Coordinate(), H = In.Coordinate();
      M.SetSize(W, H);
      // Negative sizes are taken as none.
      C.Width = std::max(W, 0);
      C.Height = std::max(H, 0);
      break;
    }
    case 8: {
      // A date serial as a form gives it, or any day when it names none.
      const double Date = In.Day();
      const auto Day = DayOfDate(Date);
      if (Day) REQUIRE(InRange(*Day) && *Day == std::trunc(Date));
      M.SetDate(Day ? *Day : AnyDay(Date));
      break;
    }
    case 9: C.Today = AnyDay(In.Day()); break;
    case 10: C.Text.SetJapanese(In.Byte() & 1); M.LocaleChanged(); break;
    case 11: ReaderAction(C, In.Small()); break;
    case 12: M.ClickCell(In.Small()); break;
    case 13: M.SetDisplayMode(static_cast<TCalendarModel::TDisplayMode>(In.Byte() % 4)); break;
    case 14: M.ZoomOut(); break;
    case 15: M.PagePrevious(); break;
    case 16: M.PageNext(); break;
    case 17: M.SetFirstDayOfWeek(TDaysOfWeek{In.Byte() % 9u}); break;
    case 18: M.SetNumberOfWeeksInView(In.Small()); break;
    case 19: M.SetMinYear(In.Raw<std::int32_t>()); break;
    case 20: M.SetMaxYear(In.Raw<std::int32_t>()); break;
    case 21: M.SetSelectionMode(static_cast<TCalendarModel::TSelectionMode>(In.Byte() % 4)); break;
    case 22: M.SetShowDayOfWeek(In.Byte() & 1); break;
    case 23: C.HasFocus = In.Byte() & 1; M.SetHasFocus(C.HasFocus); break;
    case 24: {
      const auto Year = In.Raw<std::int16_t>();
      M.SetShownMonth(year{Year} / month{In.Byte()});
      break;
    }
    case 25: M.TodayChanged(); break;
    case 26: ReaderHitTest(C, {In.Coordinate(), In.Coordinate()}); break;
    case 27: M.ZoomIn(); break;
    case 28: {
      // Any part, any cell index: what a face could pass on.
      const auto Part = static_cast<TPart>(In.Byte() % 5);
      M.Activate(Part, In.Small());
      break;
    }
    case 29: M.FocusCell(In.Small()); break;
    case 30: {
      const bool Selected = In.Byte() & 1;
      M.SelectCell(In.Small(), Selected);
      break;
    }
  }
}

}  // namespace
}  // namespace koyomi

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  koyomi::TInput In(Data, Size);
  koyomi::TControl Control;
  koyomi::Check(Control);
  while (!In.AtEnd()) {
    Control.Invalidations = Control.HoverChanges = 0;
    koyomi::Step(Control, In);
    koyomi::Check(Control);
  }
  return 0;
}
