// What the pointer, the wheel, the keys and a screen reader's requests do.
#include <algorithm>

#include "control/calendar_model.h"

namespace koyomi {

using std::chrono::year_month;

// What lies under the resting pointer after it moved or the view changed:
// one hit test.
void TCalendarModel::UpdateHover() {
  const TCalendarLayout L = Layout();
  const THit Hit = m_Pointer ? HitIn(L, *m_Pointer) : THit{};
  m_HoverCell = Hit.Part == TPart::Cell ? Hit.Cell : -1;
  m_HoverPart = Hit.Part;
  const std::optional<TDayCell> Day = DayIn(L, m_HoverCell);
  if (Day == m_HoverDay) return;
  m_HoverDay = Day;
  if (m_Batches == 0 && OnHoverDayChanged) OnHoverDayChanged();
}

void TCalendarModel::Activate(TPart Part, int Cell) {
  const TBatch Batch(*this);
  switch (Part) {
    case TPart::Caption: ZoomOut(); break;
    case TPart::PrevButton: PagePrevious(); break;
    case TPart::NextButton: PageNext(); break;
    case TPart::Cell: ClickCell(Cell); break;
    case TPart::None: break;
  }
}

void TCalendarModel::ClickCell(int Cell) {
  const TBatch Batch(*this);
  if (Cell < 0 || Cell >= CellCount()) return;
  switch (m_DisplayMode) {
    case dmMonth: {
      const TDaySerial Day = MonthCellDate(m_Month, Cell, m_FirstDayOfWeek);
      if (!InRange(Day)) return;
      const year_month M = MonthOf(Day);
      const bool Other = M != m_Month;
      m_Focused = Day;
      // A second click on the selected day of the shown month clears it.
      Select(!Other && m_Selected == Day ? std::nullopt : std::optional(Day));
      if (Other) ShowMonth(M);
      Invalidate();
      break;
    }
    case dmYear: {
      const year_month M = m_Month.year() / YearCellMonth(Cell);
      m_Focused = SameDayIn(M, m_Focused);
      m_DisplayMode = dmMonth;
      ShowMonth(M);
      break;
    }
    case dmDecade: {
      const int Y = DecadeCellYear(DecadeStart(static_cast<int>(m_Month.year())), Cell);
      if (Y < kFirstYear || Y > kLastYear) return;
      const year_month M = std::chrono::year{Y} / m_Month.month();
      m_Focused = SameDayIn(M, m_Focused);
      m_DisplayMode = dmYear;
      ShowMonth(M);
      break;
    }
  }
}

bool TCalendarModel::FocusCell(int Cell) {
  const TBatch Batch(*this);
  if (Cell < 0 || Cell >= CellCount()) return false;
  switch (m_DisplayMode) {
    case dmMonth: {
      const TDaySerial Day = MonthCellDate(m_Month, Cell, m_FirstDayOfWeek);
      if (!InRange(Day)) return false;
      MoveFocus(Day);
      return true;
    }
    case dmYear:
      MoveFocus(SameDayIn(m_Month.year() / YearCellMonth(Cell), m_Focused));
      return true;
    case dmDecade: {
      const int Y = DecadeCellYear(DecadeStart(static_cast<int>(m_Month.year())), Cell);
      if (Y < kFirstYear || Y > kLastYear) return false;
      MoveFocus(SameDayIn(std::chrono::year{Y} / ToYmd(m_Focused).month(), m_Focused));
      return true;
    }
  }
  return false;
}

bool TCalendarModel::SelectCell(int Cell, bool Selected) {
  const TBatch Batch(*this);
  if (m_DisplayMode != dmMonth || m_SelectionMode == smNone || Cell < 0 ||
      Cell >= CellCount())
    return false;
  const TDaySerial Day = MonthCellDate(m_Month, Cell, m_FirstDayOfWeek);
  if (!InRange(Day)) return false;
  if (!Selected) {
    if (m_Selected == Day) Select(std::nullopt);
    return true;
  }
  m_Focused = Day;
  Select(Day);
  if (MonthOf(Day) != m_Month) ShowMonth(MonthOf(Day));
  Invalidate();
  return true;
}

TCalendarModel::THit TCalendarModel::PointerDown(TPoint Point) {
  const TBatch Batch(*this);
  // A press need not follow a move (a touch, a synthesised click); the move
  // finds what lies under it.
  PointerMove(Point);
  const THit Hit{m_HoverPart, m_HoverCell};
  switch (Hit.Part) {
    case TPart::Caption:
    case TPart::Cell: Activate(Hit.Part, Hit.Cell); break;
    case TPart::PrevButton:
    case TPart::NextButton:
      m_PressedButton = Hit.Part;
      PointerRepeat();
      Invalidate();
      break;
    case TPart::None: break;
  }
  return Hit;
}

void TCalendarModel::PointerRepeat() {
  const TBatch Batch(*this);
  if (m_PressedButton == TPart::None || m_HoverPart != m_PressedButton) return;
  Activate(m_PressedButton);
}

void TCalendarModel::PointerUp() {
  const TBatch Batch(*this);
  if (m_PressedButton == TPart::None) return;
  m_PressedButton = TPart::None;
  Invalidate();
}

void TCalendarModel::PointerMove(TPoint Point) {
  const TBatch Batch(*this);
  m_Pointer = Point;
  const int Cell = m_HoverCell;
  const TPart Part = m_HoverPart;
  UpdateHover();
  if (m_HoverCell != Cell || m_HoverPart != Part) Invalidate();
}

void TCalendarModel::PointerLeave() {
  const TBatch Batch(*this);
  m_Pointer.reset();
  UpdateHover();
  Invalidate();
}

void TCalendarModel::Wheel(int Delta) {
  const TBatch Batch(*this);
  // Any delta may come (a message's INT_MIN): summed in 64 bits, and the
  // turn past the first or last page dropped rather than counted out.
  const long long Sum = static_cast<long long>(m_WheelRemainder) + Delta;
  const long long Notches = Sum / kWheelNotch;  // rounded towards zero
  m_WheelRemainder = static_cast<int>(Sum - Notches * kWheelNotch);  // (-120, 120)
  // Away from the user pages back.
  if (PageBy(-Notches) != 0) m_WheelRemainder = 0;  // at the limit: a turn back pages at once
}

bool TCalendarModel::KeyDown(TKey Key) {
  const TBatch Batch(*this);
  // A row holds a week of days, or four months or years.
  const int Down = m_DisplayMode == dmMonth ? kColumnCount : kYearColumnCount;
  int Step = 0;
  switch (Key) {
    case TKey::Left: Step = -1; break;
    case TKey::Right: Step = 1; break;
    case TKey::Up: Step = -Down; break;
    case TKey::Down: Step = Down; break;
    case TKey::PageUp: PagePrevious(); return true;
    case TKey::PageDown: PageNext(); return true;
    case TKey::Enter:
    case TKey::Space: Activate(TPart::Cell, FocusedCell()); return true;
    case TKey::Home:
    case TKey::End: MoveFocus(PeriodEnd(Key == TKey::End)); return true;
    case TKey::ZoomOut: ZoomOut(); return true;
    case TKey::ZoomIn: ZoomIn(); return true;
  }
  if (m_DisplayMode == dmMonth) {
    MoveFocus(ClampDay(static_cast<long>(m_Focused) + Step));
  } else {
    // The year view steps months, the decade view years.
    const int Months = m_DisplayMode == dmYear ? Step : Step * 12;
    MoveFocus(SameDayIn(AddMonths(MonthOf(m_Focused), Months), m_Focused));
  }
  return true;
}

// Where Home (Last false) and End take the focus marker: the first or last
// day of the shown month; in the year view the same day in January or
// December; in the decade view in its first or last year (the grey years
// around it belong to the decades beside it). Kept within the years 1 to
// 9999.
TDaySerial TCalendarModel::PeriodEnd(bool Last) const {
  using std::chrono::year;
  switch (m_DisplayMode) {
    case dmMonth:
      return Last ? ToDaySerial(m_Month / std::chrono::last) : ToDaySerial(m_Month / 1);
    case dmYear:
      return SameDayIn(m_Month.year() / (Last ? std::chrono::December : std::chrono::January),
                       m_Focused);
    case dmDecade: {
      const int First = DecadeStart(static_cast<int>(m_Month.year()));
      const int Year = std::clamp(Last ? First + 9 : First, kFirstYear, kLastYear);
      return SameDayIn(year{Year} / ToYmd(m_Focused).month(), m_Focused);
    }
  }
  return m_Focused;
}

}  // namespace koyomi
