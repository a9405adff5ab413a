// The control's state: its properties, the shown period, paging and
// zooming, the selection and the focus marker.
#include "control/calendar_model.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace koyomi {

using std::chrono::year_month;

namespace {

int PageMonths(TCalendarModel::TDisplayMode Mode) {
  return Mode == TCalendarModel::dmMonth ? 1 : Mode == TCalendarModel::dmYear ? 12 : 120;
}

int YearOf(TDaySerial Day) { return static_cast<int>(ToYmd(Day).year()); }

}  // namespace

long long TCalendarModel::PeriodOf(TDisplayMode View, year_month Month) {
  const long long Year = static_cast<int>(Month.year());
  switch (View) {
    case dmMonth: return Year * 12 + static_cast<unsigned>(Month.month()) - 1;
    case dmYear: return Year;
    case dmDecade: return (Year >= 0 ? Year : Year - 9) / 10;  // floored: year -1 in decade -1
  }
  return Year;
}

int TCalendarModel::CellCount() const {
  return m_DisplayMode == dmMonth ? m_Weeks * kColumnCount : kYearCellCount;
}

TCellState TCalendarModel::CellState(int Cell, TDaySerial Today) const {
  TCellState S;
  if (Cell < 0 || Cell >= CellCount()) return S;
  switch (m_DisplayMode) {
    case dmMonth: {
      const TDaySerial Day = MonthCellDate(m_Month, Cell, m_FirstDayOfWeek);
      if (!InRange(Day)) return S;
      S.Day = Day;
      S.Today = Day == Today;
      S.Selected = m_Selected == Day;
      S.Focused = m_Focused == Day;
      break;
    }
    case dmYear: S.Day = ToDaySerial(m_Month.year() / YearCellMonth(Cell) / 1); break;
    case dmDecade: {
      const int Year = DecadeCellYear(DecadeStart(static_cast<int>(m_Month.year())), Cell);
      if (Year < kFirstYear || Year > kLastYear) return S;
      S.Day = ToDaySerial(std::chrono::year{Year} / 1 / 1);
      break;
    }
  }
  S.Enabled = true;
  S.InShownPeriod = PeriodOf(m_DisplayMode, S.Day) == PeriodOf(m_DisplayMode, m_Month);
  if (m_DisplayMode != dmMonth) {
    // A month or a year: the one of the view whose pages are months or years.
    const TDisplayMode Unit = m_DisplayMode == dmYear ? dmMonth : dmYear;
    S.Today = InRange(Today) && PeriodOf(Unit, Today) == PeriodOf(Unit, S.Day);
    S.Focused = PeriodOf(Unit, m_Focused) == PeriodOf(Unit, S.Day);
  }
  return S;
}

TCalendarModel::TCalendarModel(const TCalendarText& Text, TTodayFunction Today)
    : m_Text(Text),
      m_Today(Today ? std::move(Today) : TTodayFunction([] { return TDaySerial{0}; })),
      m_DrawColors(ReadableOn(m_SystemColors, ResolveColor(m_Color, m_SystemColors))),
      m_Month(MonthOf(ClampDay(m_Today()))),
      m_Focused(ClampDay(m_Today())) {
  LocaleChanged();
}

void TCalendarModel::Invalidate() {
  if (m_Batches > 0) m_Invalid = true;
  else if (OnInvalidate) OnInvalidate();
}

TCalendarModel::TBatch::TBatch(TCalendarModel& Model) : m_Model(Model) {
  if (Model.m_Batches++ == 0) m_HoverDay = Model.m_HoverDay;
}

TCalendarModel::TBatch::~TBatch() {
  if (--m_Model.m_Batches > 0) return;
  if (m_Model.m_HoverDay != m_HoverDay && m_Model.OnHoverDayChanged) m_Model.OnHoverDayChanged();
  if (std::exchange(m_Model.m_Invalid, false) && m_Model.OnInvalidate) m_Model.OnInvalidate();
}

TDate TCalendarModel::Date() const { return m_Selected ? *m_Selected : 0; }

void TCalendarModel::SetDate(TDate Value) {
  const TBatch Batch(*this);
  if (!std::isfinite(Value)) return;
  const double Whole = std::trunc(Value);
  if (Whole < kFirstDay || Whole > kLastDay) return;
  const auto Day = static_cast<TDaySerial>(Whole);
  m_Selected = Day;
  m_Focused = Day;
  ShowMonth(MonthOf(Day));
}

void TCalendarModel::SetShownMonth(year_month Month) {
  const TBatch Batch(*this);
  if (Month.ok()) ShowMonth(Month);
}

void TCalendarModel::SetDisplayMode(TDisplayMode Mode) {
  const TBatch Batch(*this);
  if (Mode < dmMonth || Mode > dmDecade) return;
  m_DisplayMode = Mode;
  KeepFocusInView();
  ViewChanged();
}

void TCalendarModel::SetFirstDayOfWeek(TDaysOfWeek Day) {
  const TBatch Batch(*this);
  if (Day < dwSunday || Day > dwSaturday) return;
  m_FirstDayOfWeek = Day;
  LocaleChanged();
}

// Both move the cells: what lies under the pointer changes.
void TCalendarModel::SetNumberOfWeeksInView(int Weeks) {
  const TBatch Batch(*this);
  m_Weeks = std::clamp(Weeks, 1, kMaxWeekCount);
  ViewChanged();
}

void TCalendarModel::SetShowDayOfWeek(bool Show) {
  const TBatch Batch(*this);
  m_ShowDayOfWeek = Show;
  ViewChanged();
}
void TCalendarModel::SetHighlightToday(bool Highlight) { m_HighlightToday = Highlight; Invalidate(); }
void TCalendarModel::SetTodayColor(TColor Color) { m_TodayColor = Color; Invalidate(); }
void TCalendarModel::SetSelectionMode(TSelectionMode Mode) {
  const TBatch Batch(*this);
  m_SelectionMode = Mode;
  if (Mode == smNone) Select(std::nullopt);
}
void TCalendarModel::SetColor(TColor Color) {
  m_Color = Color;
  SetSystemColors(m_SystemColors);
}
void TCalendarModel::SetDisabledColor(TColor Color) { m_DisabledColor = Color; Invalidate(); }
void TCalendarModel::SetMinYear(int Year) {
  const TBatch Batch(*this);
  m_MinYear = Year;
  ShowMonth(m_Month);
}
void TCalendarModel::SetMaxYear(int Year) {
  const TBatch Batch(*this);
  m_MaxYear = Year;
  ShowMonth(m_Month);
}

void TCalendarModel::SetFont(const TFont& Font) {
  m_Font = Font;
  FitNames();
  Invalidate();
}
void TCalendarModel::SetHeaderInfo(const THeaderInfo& Info) {
  const TBatch Batch(*this);
  m_HeaderInfo = Info;
  FitNames();
  ViewChanged();
}

void TCalendarModel::SetToday(TTodayFunction Today) {
  m_Today = Today ? std::move(Today) : TTodayFunction([] { return TDaySerial{0}; });
  Invalidate();
}

bool TCalendarModel::TodayChanged() {
  if (!m_PaintedToday || *m_PaintedToday == m_Today()) return false;
  m_PaintedToday.reset();  // once: the repaint sets it again
  Invalidate();
  return true;
}

void TCalendarModel::SetSize(int Width, int Height) {
  const TBatch Batch(*this);
  Width = std::max(Width, 0);
  Height = std::max(Height, 0);
  if (Width == m_Width && Height == m_Height) return;
  m_Width = Width;
  m_Height = Height;
  FitNames();
  ViewChanged();
}

void TCalendarModel::SetSystemColors(const TSystemColors& Colors) {
  m_SystemColors = Colors;
  m_DrawColors = ReadableOn(Colors, ResolveColor(m_Color, Colors));
  Invalidate();
}

void TCalendarModel::SetHasFocus(bool Focus) {
  if (Focus == m_HasFocus) return;
  m_HasFocus = Focus;
  Invalidate();
}

void TCalendarModel::LocaleChanged() {
  const TBatch Batch(*this);
  FitNames();
  ViewChanged();
}

TColor TCalendarModel::Resolve(TColor Color) const { return ResolveColor(Color, m_DrawColors); }

year_month TCalendarModel::LowestMonth() const {
  const int Y = std::clamp(m_MinYear > 0 ? m_MinYear : kFirstYear, kFirstYear, kLastYear);
  return std::chrono::year{Y} / std::chrono::January;
}

year_month TCalendarModel::HighestMonth() const {
  const int Y = std::clamp(m_MaxYear > 0 ? m_MaxYear : kLastYear, kFirstYear, kLastYear);
  const year_month High = std::chrono::year{Y} / std::chrono::December;
  return High < LowestMonth() ? LowestMonth() : High;
}

void TCalendarModel::ShowMonth(year_month Month) {
  MoveTo(Month);
  ViewChanged();
}

// ShowMonth short of telling the view.
void TCalendarModel::MoveTo(year_month Month) {
  const year_month Lo = LowestMonth(), Hi = HighestMonth();
  m_Month = Month < Lo ? Lo : Hi < Month ? Hi : Month;
  KeepFocusInView();
}

// The focus marker stays on the shown period: paged along, it keeps its day
// of the month (clamped to the month's length), its month of the year and
// its place in the decade (kept within the years 1 to 9999).
void TCalendarModel::KeepFocusInView() {
  const long long Shift = PeriodOf(m_DisplayMode, m_Month) - PeriodOf(m_DisplayMode, m_Focused);
  if (Shift == 0) return;
  const auto F = ToYmd(m_Focused);
  year_month To = m_Month;
  if (m_DisplayMode != dmMonth) {
    const long long Year = static_cast<int>(F.year()) + Shift * (PageMonths(m_DisplayMode) / 12);
    To = std::chrono::year{static_cast<int>(std::clamp<long long>(Year, kFirstYear, kLastYear))} /
         F.month();
  }
  m_Focused = SameDayIn(To, m_Focused);
}

std::string TCalendarModel::CaptionOf(TDisplayMode View, year_month Month) const {
  const int Y = static_cast<int>(Month.year());
  switch (View) {
    case dmMonth: return m_Text.MonthCaption(Month);
    case dmYear: return m_Text.YearCaption(Y);
    case dmDecade: {
      const int D = DecadeStart(Y);
      return std::to_string(std::max(D, kFirstYear)) + " – " + std::to_string(D + 9);
    }
  }
  return {};
}

std::string TCalendarModel::PageCaption(bool Forward) const {
  if (!(Forward ? CanPageNext() : CanPagePrevious())) return {};
  const int Months = PageMonths(m_DisplayMode);
  const year_month To = AddMonths(m_Month, Forward ? Months : -Months);
  const year_month Lo = LowestMonth(), Hi = HighestMonth();
  return CaptionOf(m_DisplayMode, To < Lo ? Lo : Hi < To ? Hi : To);
}

void TCalendarModel::ViewChanged() {
  m_Caption = CaptionOf(m_DisplayMode, m_Month);
  FitCaption();
  UpdateHover();
  Invalidate();
}


bool TCalendarModel::CanPagePrevious() const {
  return PeriodOf(m_DisplayMode, LowestMonth()) < PeriodOf(m_DisplayMode, m_Month);
}

bool TCalendarModel::CanPageNext() const {
  return PeriodOf(m_DisplayMode, m_Month) < PeriodOf(m_DisplayMode, HighestMonth());
}

void TCalendarModel::PagePrevious() {
  const TBatch Batch(*this);
  PageBy(-1);
}
void TCalendarModel::PageNext() {
  const TBatch Batch(*this);
  PageBy(1);
}

// Pages forward (Pages > 0) or back one page at a time, the focus marker
// clamped at each, as far as the limits allow; the view is told once, so a
// turn across the whole range stays cheap. The pages not made.
long long TCalendarModel::PageBy(long long Pages) {
  const int Months = PageMonths(m_DisplayMode);
  const long long Asked = Pages;
  for (; Pages < 0 && CanPagePrevious(); ++Pages) MoveTo(AddMonths(m_Month, -Months));
  for (; Pages > 0 && CanPageNext(); --Pages) MoveTo(AddMonths(m_Month, Months));
  if (Pages != Asked) ViewChanged();
  return Pages;
}

void TCalendarModel::ZoomOut() {
  const TBatch Batch(*this);
  if (m_DisplayMode == dmDecade) return;
  m_DisplayMode = m_DisplayMode == dmMonth ? dmYear : dmDecade;
  ViewChanged();
}

void TCalendarModel::ZoomIn() {
  const TBatch Batch(*this);
  if (m_DisplayMode == dmMonth) return;
  // The focus marker always lies in the shown year or decade: zooming in
  // shows its month or year, as a click on its cell does.
  m_DisplayMode = m_DisplayMode == dmDecade ? dmYear : dmMonth;
  ShowMonth(MonthOf(m_Focused));
}

int TCalendarModel::FocusedCell() const {
  switch (m_DisplayMode) {
    case dmMonth: return MonthCellOf(m_Month, m_Focused, m_FirstDayOfWeek, CellCount());
    case dmYear: return YearCellOf(ToYmd(m_Focused).month());
    case dmDecade:
      return DecadeCellOf(DecadeStart(static_cast<int>(m_Month.year())), YearOf(m_Focused));
  }
  return -1;
}

void TCalendarModel::Select(std::optional<TDaySerial> Day) {
  if (m_SelectionMode == smNone) Day.reset();
  if (Day == m_Selected) return;
  m_Selected = Day;
  Invalidate();
  if (OnChange) OnChange(m_Sender);
}

void TCalendarModel::MoveFocus(TDaySerial Day) {
  m_Focused = ClampDay(Day);
  if (PeriodOf(m_DisplayMode, m_Focused) != PeriodOf(m_DisplayMode, m_Month))
    ShowMonth(MonthOf(m_Focused));
  Invalidate();
}

}  // namespace koyomi
