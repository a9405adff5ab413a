// What the pointer, the wheel, the keys and a screen reader's requests do.
#include <algorithm>

#include "control/calendar_model.h"

namespace koyomi {

using std::chrono::year_month;

// What lies under the resting pointer, on the layout as it stands; a
// change of the part or cell under it is repainted (the hover mark).
void TCalendarModel::UpdateHover() {
  const THit Hit = m_Pointer ? HitIn(m_Layout, *m_Pointer) : THit{};
  const int Cell = Hit.Part == TPart::Cell ? Hit.Cell : -1;
  if (Cell != m_HoverCell || Hit.Part != m_HoverPart) Invalidate();
  m_HoverCell = Cell;
  m_HoverPart = Hit.Part;
  m_HoverDay = DayIn(m_Layout, m_HoverCell);
}

void TCalendarModel::Activate(TPart Part, int Cell) {
  const TBatch Batch(*this);
  switch (Part) {
    case TPart::Caption: ZoomOut(); break;
    case TPart::PrevButton: PagePrevious(); break;
    case TPart::NextButton: PageNext(); break;
    case TPart::Cell: ClickCell(Cell); break;
    case TPart::WeekNumber:
    case TPart::None: break;
  }
}

void TCalendarModel::ClickCell(int Cell) {
  const TBatch Batch(*this);
  const TCellState S = CellState(Cell);
  if (!S.Enabled) return;
  const year_month Clicked = MonthOf(S.Day);
  switch (m_DisplayMode) {
    case dmMonth:
      SetFocused(S.Day);
      // A second click on the selected day of the shown month clears it.
      Select(Clicked == m_Month && S.Selected ? std::nullopt : std::optional(S.Day));
      ShowMonth(Clicked);
      return;
    case dmYear:
      // Into the month, the marker on the same day of it.
      SetFocused(SameDayIn(Clicked, m_Focused));
      m_DisplayMode = dmMonth;
      MoveTo(Clicked);
      break;
    case dmDecade: {
      // Into the year, the marker on the same day of the same month.
      const year_month M = Clicked.year() / m_Month.month();
      SetFocused(SameDayIn(M, m_Focused));
      m_DisplayMode = dmYear;
      MoveTo(M);
      break;
    }
  }
  ViewChanged();
}

bool TCalendarModel::FocusCell(int Cell) {
  const TBatch Batch(*this);
  const TCellState S = CellState(Cell);
  if (!S.Enabled) return false;
  const year_month M = MonthOf(S.Day);
  switch (m_DisplayMode) {
    case dmMonth: MoveFocus(S.Day); break;
    case dmYear: MoveFocus(SameDayIn(M, m_Focused)); break;
    case dmDecade: MoveFocus(SameDayIn(M.year() / ToYmd(m_Focused).month(), m_Focused)); break;
  }
  return true;
}

bool TCalendarModel::SelectCell(int Cell, bool Selected) {
  const TBatch Batch(*this);
  const TCellState S = CellState(Cell);
  if (m_DisplayMode != dmMonth || m_SelectionMode == smNone || !S.Enabled) return false;
  if (!Selected) {
    if (S.Selected) Select(std::nullopt);
    return true;
  }
  SetFocused(S.Day);
  Select(S.Day);
  ShowMonth(MonthOf(S.Day));
  return true;
}

TCalendarModel::THit TCalendarModel::PointerDown(TPoint Point) {
  const TBatch Batch(*this);
  // A press need not follow a move (a touch, a synthesised click): what
  // lies under it is found here, on the layout the user saw.
  const THit Hit = HitIn(m_Layout, Point);
  m_Pointer = Point;
  m_Rehover = true;
  switch (Hit.Part) {
    case TPart::Caption:
    case TPart::Cell: Activate(Hit.Part, Hit.Cell); break;
    case TPart::PrevButton:
    case TPart::NextButton:
      m_PressedButton = Hit.Part;
      Activate(Hit.Part);
      Invalidate();  // the button drawn pressed
      break;
    case TPart::WeekNumber:
    case TPart::None: break;
  }
  return Hit;
}

// The held button pages again while the pointer stays on it.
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
  m_Rehover = true;
}

void TCalendarModel::PointerLeave() {
  const TBatch Batch(*this);
  m_Pointer.reset();
  m_Rehover = true;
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
    case TKey::Menu:
    case TKey::F10: return false;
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
