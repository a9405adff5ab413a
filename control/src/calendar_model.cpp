// The control's state: its properties, the shown period, paging and
// zooming, the selection and the focus marker, and each cell's state.
#include "control/calendar_model.h"

#include <algorithm>
#include <utility>

namespace koyomi {

using std::chrono::year_month;

namespace {

// Months one page moves in each view: 1, 12 or 120. KeepFocusInView divides it by 12 to get years,
// so the year and decade values must stay multiples of 12.
int PageMonths(TCalendarModel::TDisplayMode Mode) {
  return Mode == TCalendarModel::dmMonth ? 1 : Mode == TCalendarModel::dmYear ? 12 : 120;
}

int YearOf(TDaySerial Day) { return static_cast<int>(ToYmd(Day).year()); }

// An empty function is replaced by one giving day 0, so m_Today can be called anywhere without a
// check.
TTodayFunction OrEpoch(TTodayFunction Today) {
  return Today ? std::move(Today) : TTodayFunction([] { return TDaySerial{0}; });
}

}  // namespace

// Numbers the periods of a view in unbroken order, so that two dates share a period when the
// numbers match, and a difference counts pages. In the month view December 2023 is 2023 * 12 + 11
// = 24287 and January 2024 is 24288.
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

// A cell outside the grid, or one whose date falls outside the supported range, returns early with
// the defaults, before Enabled is set; the painter then fills it blank.
TCellState TCalendarModel::CellState(int Cell, std::optional<TDaySerial> Today) const {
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
    // The cell's Day is the first of its month or year, so days can't be compared directly. In the
    // year view 17 May 2024 and the cell's 1 May 2024 both give month number 24292.
    S.Today = Today && InRange(*Today) && PeriodOf(Unit, *Today) == PeriodOf(Unit, S.Day);
    S.Focused = PeriodOf(Unit, m_Focused) == PeriodOf(Unit, S.Day);
  }
  return S;
}

// Members are initialised in the order the class declares them, not the order written here:
// m_Today must be declared before m_Month and m_Focused, and the two colours before m_Scheme. The
// batch inside LocaleChanged then makes the first caption and layout.
TCalendarModel::TCalendarModel(const TCalendarText& Text, TTodayFunction Today)
    : m_Text(Text),
      m_Today(OrEpoch(std::move(Today))),
      m_Scheme(SchemeFor(false, m_SystemColors, ResolveColor(m_Color, m_SystemColors))),
      m_Month(MonthOf(ClampDay(m_Today()))),
      m_Focused(ClampDay(m_Today())) {
  LocaleChanged();
}

// Batches nest: the outermost alone notes the hovered day, and its end alone settles the model and
// tells the view, however many setters ran inside.
TCalendarModel::TBatch::TBatch(TCalendarModel& Model) : m_Model(Model) {
  if (Model.m_Batches++ == 0) m_HoverDay = Model.m_HoverDay;
}

TCalendarModel::TBatch::~TBatch() {
  if (--m_Model.m_Batches > 0) return;
  m_Model.Settle();
  if (m_Model.m_HoverDay != m_HoverDay && m_Model.OnHoverDayChanged) m_Model.OnHoverDayChanged();
  // The flag is cleared before the call, so a handler that changes the model starts a fresh
  // request. It comes last to take in whatever settling and the hover handler have invalidated.
  if (std::exchange(m_Model.m_Invalid, false) && m_Model.OnInvalidate) m_Model.OnInvalidate();
}

// The end of an input: the layout made anew and what lies under the
// pointer found again, each once, when the input has touched them.
void TCalendarModel::Settle() {
  if (std::exchange(m_Relayout, false)) {
    m_Layout = LayOut(*this);
    // The pointer may lie over another cell of the new layout, so the layout has to come before
    // the hover search.
    m_Rehover = true;
  }
  if (std::exchange(m_Rehover, false)) UpdateHover();
}

// Selects the day, marks it and shows its month; a day out of range changes nothing. With smNone
// the marker and month still move. OnChange runs within Select, so its handler still sees the
// former marker and month.
void TCalendarModel::SetDate(TDaySerial Day) {
  const TBatch Batch(*this);
  if (!InRange(Day)) return;
  Select(Day);
  // Marked before the month is shown, so that ShowMonth can pull the marker back if the limits
  // stop it. With a maximum year of 2020, 17 May 2024 shows December 2020 with the marker on 17
  // December.
  SetFocused(Day);
  ShowMonth(MonthOf(Day));
}

void TCalendarModel::SetShownMonth(year_month Month) {
  const TBatch Batch(*this);
  if (Month.ok()) ShowMonth(Month);
}

void TCalendarModel::SetDisplayMode(TDisplayMode Mode) {
  const TBatch Batch(*this);
  if (Mode < dmMonth || Mode > dmDecade || Mode == m_DisplayMode) return;
  m_DisplayMode = Mode;
  // Measured in the new view, so the mode is set first. Going from year to month with March shown
  // and the marker in July brings the marker to March; ZoomIn instead goes to the marker's month.
  KeepFocusInView();
  ViewChanged();
}

void TCalendarModel::SetFirstDayOfWeek(TDaysOfWeek Day) {
  const TBatch Batch(*this);
  if (!Day.ok() || Day == m_FirstDayOfWeek) return;
  m_FirstDayOfWeek = Day;
  FitNames();
  ViewChanged();
}

// Both move the cells: what lies under the pointer changes.
void TCalendarModel::SetNumberOfWeeksInView(int Weeks) {
  const TBatch Batch(*this);
  // Clamped before the comparison, so a value beyond the limit makes no new layout when the limit
  // is already in force.
  Weeks = std::clamp(Weeks, 1, kMaxWeekCount);
  if (Weeks == m_Weeks) return;
  m_Weeks = Weeks;
  ViewChanged();
}

void TCalendarModel::SetShowDayOfWeek(bool Show) {
  const TBatch Batch(*this);
  if (Show == m_ShowDayOfWeek) return;
  m_ShowDayOfWeek = Show;
  ViewChanged();
}

// Both reshape the month view: a column more, or taller rows.
void TCalendarModel::SetShowWeekNumbers(bool Show) {
  const TBatch Batch(*this);
  if (Show == m_ShowWeekNumbers) return;
  m_ShowWeekNumbers = Show;
  FitNames();  // the day columns may narrow
  ViewChanged();
}

void TCalendarModel::SetShowRokuyo(bool Show) {
  const TBatch Batch(*this);
  if (Show == m_ShowRokuyo) return;
  m_ShowRokuyo = Show;
  FitNames();
  ViewChanged();
}

// Each row of seven days holds exactly one Monday, whatever day the week starts on, and the row
// takes that Monday's ISO week. No number is given in the other views or when the Monday is out of
// range.
std::optional<int> TCalendarModel::WeekNumberOf(int Row) const {
  if (m_DisplayMode != dmMonth || Row < 0 || Row >= m_Weeks) return std::nullopt;
  const TDaySerial Monday = MonthRowMonday(m_Month, Row, m_FirstDayOfWeek);
  if (!InRange(Monday)) return std::nullopt;
  return IsoWeekOf(Monday);
}

void TCalendarModel::SetHighlightToday(bool Highlight) {
  const TBatch Batch(*this);
  if (Highlight == m_HighlightToday) return;
  m_HighlightToday = Highlight;
  Invalidate();
}

void TCalendarModel::SetTodayColor(TColor Color) {
  const TBatch Batch(*this);
  if (Color == m_TodayColor) return;
  m_TodayColor = Color;
  Invalidate();
}

void TCalendarModel::SetSelectionMode(TSelectionMode Mode) {
  const TBatch Batch(*this);
  m_SelectionMode = Mode;
  // Raises OnChange if a day was selected.
  if (Mode == smNone) Select(std::nullopt);
}

void TCalendarModel::SetColor(TColor Color) {
  const TBatch Batch(*this);
  if (Color == m_Color) return;
  m_Color = Color;
  TakeScheme();
  Invalidate();
}

void TCalendarModel::SetDisabledColor(TColor Color) {
  const TBatch Batch(*this);
  if (Color == m_DisabledColor) return;
  m_DisabledColor = Color;
  Invalidate();
}

// The limits move the shown period into them, and which buttons page.
void TCalendarModel::SetMinYear(int Year) {
  const TBatch Batch(*this);
  if (Year == m_MinYear) return;
  m_MinYear = Year;
  // MoveTo rather than ShowMonth, because the view must be told even if the month stays: the new
  // limit may turn a paging button on or off.
  MoveTo(m_Month);
  ViewChanged();
}

void TCalendarModel::SetMaxYear(int Year) {
  const TBatch Batch(*this);
  if (Year == m_MaxYear) return;
  m_MaxYear = Year;
  MoveTo(m_Month);
  ViewChanged();
}

void TCalendarModel::SetFont(const TFont& Font) {
  const TBatch Batch(*this);
  if (Font == m_Font) return;
  m_Font = Font;
  FitNames();
  Invalidate();
}

void TCalendarModel::SetHeaderInfo(const THeaderInfo& Info) {
  const TBatch Batch(*this);
  if (Info == m_HeaderInfo) return;
  m_HeaderInfo = Info;
  FitNames();
  ViewChanged();
}

void TCalendarModel::SetToday(TTodayFunction Today) {
  const TBatch Batch(*this);
  m_Today = OrEpoch(std::move(Today));
  Invalidate();
}

// Tells whether the day has changed since the last paint, and asks for a repaint if so. Before the
// first paint there is nothing to compare, so the answer is false.
bool TCalendarModel::TodayChanged() {
  const TBatch Batch(*this);
  if (!m_PaintedToday || *m_PaintedToday == m_Today()) return false;
  m_PaintedToday.reset();  // once: the repaint sets it again
  Invalidate();
  return true;
}

// Reads the clock function once for a whole paint, so every cell is judged against the same day
// even if midnight passes meanwhile, and keeps that day for TodayChanged.
TDaySerial TCalendarModel::StartPaint() {
  const TDaySerial Today = m_Today();
  m_PaintedToday = Today;
  return Today;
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
  const TBatch Batch(*this);
  if (Colors == m_SystemColors) return;
  m_SystemColors = Colors;
  TakeScheme();
  Invalidate();
}

void TCalendarModel::SetFollowDesktopColours(bool Follow) {
  const TBatch Batch(*this);
  if (Follow == m_FollowDesktopColours) return;
  m_FollowDesktopColours = Follow;
  TakeScheme();
  Invalidate();
}

void TCalendarModel::TakeScheme() {
  m_Scheme = SchemeFor(m_FollowDesktopColours, m_SystemColors,
                       ResolveColor(m_Color, m_SystemColors));
}

void TCalendarModel::SetHasFocus(bool Focus) {
  const TBatch Batch(*this);
  if (Focus == m_HasFocus) return;
  m_HasFocus = Focus;
  Invalidate();
}

void TCalendarModel::LocaleChanged() {
  const TBatch Batch(*this);
  FitNames();
  ViewChanged();
}

// A year of 0 or less means no limit of its own; others are held within the supported years. The
// property keeps the value as given, since the clamping is done at each reading.
year_month TCalendarModel::LowestMonth() const {
  const int Y = std::clamp(m_MinYear > 0 ? m_MinYear : kFirstYear, kFirstYear, kLastYear);
  return std::chrono::year{Y} / std::chrono::January;
}

year_month TCalendarModel::HighestMonth() const {
  const int Y = std::clamp(m_MaxYear > 0 ? m_MaxYear : kLastYear, kFirstYear, kLastYear);
  const year_month High = std::chrono::year{Y} / std::chrono::December;
  // Keeps the highest month from falling below the lowest. With a minimum of 2030 and a maximum of
  // 2020 both limits are January 2030, and that month alone can be shown.
  return High < LowestMonth() ? LowestMonth() : High;
}

void TCalendarModel::ShowMonth(year_month Month) {
  const year_month Before = m_Month;
  MoveTo(Month);
  // Compares the month reached, not the one asked for: a request past a limit already shown makes
  // no new layout.
  if (m_Month != Before) ViewChanged();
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
    // Shift counts periods, turned here into years. In the decade view a marker in 2024 with 2031
    // shown has a shift of 1 and goes to 2034; one in year 10 paged back would reach year 0 and is
    // held at 1.
    const long long Year = static_cast<int>(F.year()) + Shift * (PageMonths(m_DisplayMode) / 12);
    To = std::chrono::year{static_cast<int>(std::clamp<long long>(Year, kFirstYear, kLastYear))} /
         F.month();
  }
  SetFocused(SameDayIn(To, m_Focused));
}

std::string TCalendarModel::CaptionOf(TDisplayMode View, year_month Month) const {
  const int Y = static_cast<int>(Month.year());
  switch (View) {
    case dmMonth: return m_Text.MonthCaption(Month);
    case dmYear: return m_Text.YearCaption(Y);
    case dmDecade: {
      const int D = DecadeStart(Y);
      // The decade starting at year 0 is written "1 – 9", as there is no cell for year 0.
      return std::to_string(std::max(D, kFirstYear)) + " – " + std::to_string(D + 9);
    }
  }
  return {};
}

// Names the period a page turn would lead to, clamped to the limits as MoveTo does; empty when
// that way is closed.
std::string TCalendarModel::PageCaption(bool Forward) const {
  if (!(Forward ? CanPageNext() : CanPagePrevious())) return {};
  const int Months = PageMonths(m_DisplayMode);
  const year_month To = AddMonths(m_Month, Forward ? Months : -Months);
  const year_month Lo = LowestMonth(), Hi = HighestMonth();
  return CaptionOf(m_DisplayMode, To < Lo ? Lo : Hi < To ? Hi : To);
}

// Another period, view or grid is shown: the caption is written again, the
// layout made anew once the input is done.
void TCalendarModel::ViewChanged() {
  m_Caption = CaptionOf(m_DisplayMode, m_Month);
  m_Relayout = true;
  Invalidate();
}

// Periods are compared, not months: in the year view, March of the lowest year can't page back
// although January is earlier.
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

// The marker needs no move: the wider period contains the one it was in.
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
  // The limits still hold here: zooming from a decade with the marker in 2001 and a minimum year
  // of 2005 shows 2005 and moves the marker there.
  MoveTo(MonthOf(m_Focused));
  ViewChanged();
}

// Shows and marks today without selecting it. The view is told of a mode change separately, since
// ShowMonth stays silent when today's month is already the shown one.
void TCalendarModel::GoToToday() {
  const TBatch Batch(*this);
  const TDaySerial Today = ClampDay(m_Today());
  if (m_DisplayMode != dmMonth) {
    m_DisplayMode = dmMonth;
    ViewChanged();
  }
  SetFocused(Today);
  ShowMonth(MonthOf(Today));
}

void TCalendarModel::ClearSelection() {
  const TBatch Batch(*this);
  Select(std::nullopt);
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

// The one place the selection changes. Under smNone any day becomes no day, and selecting the same
// day again raises no OnChange. The event is raised at once, not at the batch's end, so setters
// called by its handler join the open batch.
void TCalendarModel::Select(std::optional<TDaySerial> Day) {
  if (m_SelectionMode == smNone) Day.reset();
  if (Day == m_Selected) return;
  m_Selected = Day;
  Invalidate();
  if (OnChange) OnChange(m_Sender);
}

void TCalendarModel::SetFocused(TDaySerial Day) {
  if (Day == m_Focused) return;
  m_Focused = Day;
  Invalidate();
}

// The shown month follows only when the marker leaves the period; moving from March to May in the
// year view leaves it alone. At a limit the marker is pulled back: with December 2024 the last
// month, a move to 3 January 2025 ends on 3 December 2024.
void TCalendarModel::MoveFocus(TDaySerial Day) {
  SetFocused(ClampDay(Day));
  if (PeriodOf(m_DisplayMode, m_Focused) != PeriodOf(m_DisplayMode, m_Month))
    ShowMonth(MonthOf(m_Focused));
}

}  // namespace koyomi
