#include "control/calendar_model.h"

#include <algorithm>
#include <cmath>

namespace koyomi {

using std::chrono::year_month;

// ---- the default words and measure

std::string TCalendarText::MonthCaption(year_month Month) const {
  return MonthOfYearName(Language(), Month);
}

std::string TCalendarText::YearCaption(int Year) const {
  return YearName(Language(), Year);
}

std::string TCalendarText::SpokenDay(TDaySerial Day) const {
  return DateName(Language(), ToYmd(Day));
}

std::string TCalendarText::ShortDayName(TWeekday Weekday) const {
  return std::string(ShortWeekdayName(Language(), Weekday));
}

std::string TCalendarText::NarrowDayName(TWeekday Weekday) const {
  const std::string Short = ShortDayName(Weekday);
  if (IsJapanese() || Short.empty()) return Short;
  return Short.substr(0, 1);  // the English table's names are ASCII
}

std::string TCalendarText::ShortMonthName(unsigned Month) const {
  return std::string(koyomi::ShortMonthName(Language(), Month));
}

int TCalendarText::TextWidth(const TFont&, int Pixels, std::string_view Text) const {
  // Latin letters take about 0.6 of the character height, CJK a whole one.
  double Width = 0;
  for (unsigned char C : Text) {
    if (C < 0x80) Width += 0.6 * Pixels;
    else if (C >= 0xC0) Width += Pixels;  // lead byte of a wider character
  }
  return static_cast<int>(std::ceil(Width));
}

// ---- layout

TRect TCalendarLayout::Cell(int Index) const {
  const int W = Grid.Width / Columns, H = Grid.Height / Rows;
  const int X0 = Grid.Left + (Grid.Width - W * Columns) / 2;
  return {X0 + Index % Columns * W, Grid.Top + Index / Columns * H, W, H};
}

int TCalendarLayout::CellAt(TPoint Point) const {
  const int W = Grid.Width / Columns, H = Grid.Height / Rows;
  if (W <= 0 || H <= 0) return -1;
  const int X0 = Grid.Left + (Grid.Width - W * Columns) / 2;
  // Any point is asked for (a reader's INT_MIN): the offsets in 64 bits.
  const long long Dx = static_cast<long long>(Point.X) - X0;
  const long long Dy = static_cast<long long>(Point.Y) - Grid.Top;
  if (Dx < 0 || Dy < 0 || Dx >= W * Columns || Dy >= H * Rows) return -1;
  return static_cast<int>(Dy / H * Columns + Dx / W);  // [0, CellCount)
}

namespace {

TCalendarLayout HeaderLayout(int Width, int HeaderPixels) {
  TCalendarLayout L;
  const int HeaderHeight = std::max(24, HeaderPixels * 2);  // [24, ...]
  // Buttons of 24 pixels leave a 20-pixel "September 2021" its 147 pixels
  // in a control 209 wide.
  const int Button = std::min(HeaderHeight - 8, 24);
  L.Header = {0, 0, Width, HeaderHeight};
  const int Top = (HeaderHeight - Button) / 2;
  L.NextButton = {Width - 4 - Button, Top, Button, Button};
  L.PrevButton = {L.NextButton.Left - Button, Top, Button, Button};
  L.Caption = {4, 0, std::max(0, L.PrevButton.Left - 4), HeaderHeight};
  return L;
}

// R cut to a control of Width x Height; what lies wholly outside becomes an
// empty rectangle at the nearest edge.
TRect ClipTo(const TRect& R, int Width, int Height) {
  const int Left = std::clamp(R.Left, 0, Width), Top = std::clamp(R.Top, 0, Height);
  const int Right = std::clamp(R.Right(), Left, Width);
  const int Bottom = std::clamp(R.Bottom(), Top, Height);
  return {Left, Top, Right - Left, Bottom - Top};
}

int PageMonths(TCalendarModel::TDisplayMode Mode) {
  return Mode == TCalendarModel::dmMonth ? 1 : Mode == TCalendarModel::dmYear ? 12 : 120;
}

int YearOf(TDaySerial Day) { return static_cast<int>(ToYmd(Day).year()); }

}  // namespace

TCalendarLayout TCalendarModel::Layout() const {
  TCalendarLayout L = HeaderLayout(m_Width, FontPixels(m_HeaderInfo.Font));
  const int Top = L.Header.Bottom();
  if (m_DisplayMode == dmMonth) {
    const int NamesHeight = m_ShowDayOfWeek ? FontPixels(m_HeaderInfo.DaysOfWeekFont) + 11 : 0;
    L.DayNames = {0, Top, m_Width, NamesHeight};
    L.Grid = {0, Top + NamesHeight, m_Width, std::max(0, m_Height - Top - NamesHeight)};
    L.Rows = m_Weeks;
    L.Columns = kColumnCount;
  } else {
    L.Grid = {0, Top, m_Width, std::max(0, m_Height - Top)};
    L.Rows = kYearRowCount;
    L.Columns = kYearColumnCount;
  }
  // A control smaller than the header (or than the buttons beside the
  // caption) keeps every part within it.
  for (TRect* R : {&L.Header, &L.Caption, &L.PrevButton, &L.NextButton, &L.DayNames, &L.Grid})
    *R = ClipTo(*R, m_Width, m_Height);
  return L;
}

TCalendarModel::THit TCalendarModel::HitTest(TPoint Point) const {
  const TCalendarLayout L = Layout();
  if (L.PrevButton.Contains(Point)) return {TPart::PrevButton};
  if (L.NextButton.Contains(Point)) return {TPart::NextButton};
  if (L.Caption.Contains(Point)) return {TPart::Caption};
  const int Cell = L.CellAt(Point);
  if (Cell >= 0) return {TPart::Cell, Cell};
  return {};
}

std::optional<TDaySerial> TCalendarModel::DayAt(TPoint Point) const {
  if (m_DisplayMode != dmMonth) return std::nullopt;
  const int Cell = Layout().CellAt(Point);
  if (Cell < 0) return std::nullopt;
  const TDaySerial Day = MonthCellDate(m_Month, Cell, m_FirstDayOfWeek);
  if (!InRange(Day)) return std::nullopt;
  return Day;
}

// ---- state

TCalendarModel::TCalendarModel(const TCalendarText& Text, TTodayFunction Today)
    : m_Text(Text),
      m_Today(Today ? std::move(Today) : TTodayFunction([] { return TDaySerial{0}; })),
      m_DrawColors(ReadableOn(m_SystemColors, ResolveColor(m_Color, m_SystemColors))),
      m_Month(MonthOf(ClampDay(m_Today()))),
      m_Focused(ClampDay(m_Today())) {
  LocaleChanged();
}

void TCalendarModel::Invalidate() {
  if (OnInvalidate) OnInvalidate();
}

TDate TCalendarModel::Date() const { return m_Selected ? *m_Selected : 0; }

void TCalendarModel::SetDate(TDate Value) {
  if (!std::isfinite(Value)) return;
  const double Whole = std::trunc(Value);
  if (Whole < kFirstDay || Whole > kLastDay) return;
  const auto Day = static_cast<TDaySerial>(Whole);
  m_Selected = Day;
  m_Focused = Day;
  ShowMonth(MonthOf(Day));
}

void TCalendarModel::SetShownMonth(year_month Month) {
  if (Month.ok()) ShowMonth(Month);
}

void TCalendarModel::SetDisplayMode(TDisplayMode Mode) {
  if (Mode < dmMonth || Mode > dmDecade) return;
  m_DisplayMode = Mode;
  KeepFocusInView();
  ViewChanged();
}

void TCalendarModel::SetFirstDayOfWeek(TDaysOfWeek Day) {
  if (Day < dwSunday || Day > dwSaturday) return;
  m_FirstDayOfWeek = Day;
  LocaleChanged();
}

// Both move the cells: what lies under the pointer changes.
void TCalendarModel::SetNumberOfWeeksInView(int Weeks) {
  m_Weeks = std::clamp(Weeks, 1, kMaxWeekCount);
  ViewChanged();
}

void TCalendarModel::SetShowDayOfWeek(bool Show) { m_ShowDayOfWeek = Show; ViewChanged(); }
void TCalendarModel::SetHighlightToday(bool Highlight) { m_HighlightToday = Highlight; Invalidate(); }
void TCalendarModel::SetTodayColor(TColor Color) { m_TodayColor = Color; Invalidate(); }
void TCalendarModel::SetSelectionMode(TSelectionMode Mode) {
  m_SelectionMode = Mode;
  if (Mode == smNone) Select(std::nullopt);
}
void TCalendarModel::SetColor(TColor Color) {
  m_Color = Color;
  SetSystemColors(m_SystemColors);
}
void TCalendarModel::SetDisabledColor(TColor Color) { m_DisabledColor = Color; Invalidate(); }
void TCalendarModel::SetMinYear(int Year) { m_MinYear = Year; ShowMonth(m_Month); }
void TCalendarModel::SetMaxYear(int Year) { m_MaxYear = Year; ShowMonth(m_Month); }

void TCalendarModel::SetFont(const TFont& Font) {
  m_Font = Font;
  FitNames();
  Invalidate();
}
void TCalendarModel::SetHeaderInfo(const THeaderInfo& Info) {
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
  return true;
}

void TCalendarModel::SetSize(int Width, int Height) {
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
// of the month (clamped to the month's length) and its month of the year.
void TCalendarModel::KeepFocusInView() {
  const auto F = ToYmd(m_Focused);
  const int ShownYear = static_cast<int>(m_Month.year());
  switch (m_DisplayMode) {
    case dmMonth:
      if (MonthOf(m_Focused) != m_Month) m_Focused = SameDayIn(m_Month, m_Focused);
      break;
    case dmYear:
      if (F.year() != m_Month.year()) m_Focused = SameDayIn(m_Month.year() / F.month(), m_Focused);
      break;
    case dmDecade: {
      const int FocusYear = static_cast<int>(F.year());
      const int Shift = DecadeStart(ShownYear) - DecadeStart(FocusYear);
      if (Shift == 0) break;
      const int Year = std::clamp(FocusYear + Shift, kFirstYear, kLastYear);
      m_Focused = SameDayIn(std::chrono::year{Year} / F.month(), m_Focused);
      break;
    }
  }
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

// What lies under the resting pointer after it moved or the view changed.
void TCalendarModel::UpdateHover() {
  const THit Hit = m_Pointer ? HitTest(*m_Pointer) : THit{};
  m_HoverCell = Hit.Part == TPart::Cell ? Hit.Cell : -1;
  m_HoverPart = Hit.Part;
  const std::optional<TDaySerial> Day = m_Pointer ? DayAt(*m_Pointer) : std::nullopt;
  if (Day == m_HoverDay) return;
  m_HoverDay = Day;
  if (OnHoverDayChanged) OnHoverDayChanged();
}

namespace {

// The largest size from Pixels down to Smallest at which every name fits
// Space; Smallest when none does.
template <class TNames>
int FittingPixels(const TCalendarText& Text, const TFont& Font, int Pixels, int Smallest,
                  const TNames& Names, int Space) {
  for (; Pixels > Smallest; --Pixels) {
    bool Fits = true;
    for (const std::string& Name : Names)
      if (Text.TextWidth(Font, Pixels, Name) > Space) { Fits = false; break; }
    if (Fits) break;
  }
  return Pixels;
}

TFont WithPixels(TFont Font, int Pixels) {
  Font.Height = -Pixels;
  return Font;
}

}  // namespace

// The day names and the year view's month names in a form and size that
// fit their cells with a pixel to spare on either side, so that no two
// touch: the short day names at the stored size, else their narrow form,
// smaller if need be; the month names smaller if need be, else the months'
// numbers.
void TCalendarModel::FitNames() {
  constexpr int kSpare = 2;
  const int DayPixels = FontPixels(m_HeaderInfo.DaysOfWeekFont);
  const int Column = std::max(0, m_Width / kColumnCount - kSpare);
  std::array<std::string, kColumnCount> Names;
  for (int C = 0; C < kColumnCount; ++C)
    Names[C] = m_Text.ShortDayName(WeekdayAfter(m_FirstDayOfWeek, C));
  int Pixels = FittingPixels(m_Text, m_HeaderInfo.DaysOfWeekFont, DayPixels, DayPixels - 1,
                             Names, Column);
  if (Pixels < DayPixels) {
    for (int C = 0; C < kColumnCount; ++C)
      Names[C] = m_Text.NarrowDayName(WeekdayAfter(m_FirstDayOfWeek, C));
    Pixels = FittingPixels(m_Text, m_HeaderInfo.DaysOfWeekFont, DayPixels,
                           std::min(DayPixels, kMinCaptionPixels), Names, Column);
  }
  m_DayNames = Names;
  m_DayNamesFont = WithPixels(m_HeaderInfo.DaysOfWeekFont, Pixels);

  const int MonthPixels = FontPixels(m_Font);
  const int Smallest = std::min(MonthPixels, kMinCaptionPixels);
  const int MonthCell = std::max(0, m_Width / kYearColumnCount - kSpare);
  for (int M = 0; M < kYearCellCount; ++M)
    m_MonthNames[M] = m_Text.ShortMonthName(static_cast<unsigned>(M + 1));
  Pixels = FittingPixels(m_Text, m_Font, MonthPixels, Smallest, m_MonthNames, MonthCell);
  if (Pixels == Smallest &&
      FittingPixels(m_Text, m_Font, Smallest, Smallest - 1, m_MonthNames, MonthCell) < Smallest) {
    // Names too long for any readable size: the months' numbers.
    for (int M = 0; M < kYearCellCount; ++M) m_MonthNames[M] = std::to_string(M + 1);
    Pixels = MonthPixels;
  }
  m_MonthNamesFont = WithPixels(m_Font, Pixels);
}

void TCalendarModel::FitCaption() {
  const int Space = Layout().Caption.Width;
  int Pixels = FontPixels(m_HeaderInfo.Font);
  while (Pixels > kMinCaptionPixels &&
         m_Text.TextWidth(m_HeaderInfo.Font, Pixels, m_Caption) > Space)
    --Pixels;
  m_CaptionPixels = Pixels;
  m_CaptionFont = m_HeaderInfo.Font;
  m_CaptionFont.Height = -Pixels;
}

// ---- paging, zoom, selection, focus

bool TCalendarModel::CanPagePrevious() const {
  const int Y = static_cast<int>(m_Month.year());
  const int Lo = static_cast<int>(LowestMonth().year());
  switch (m_DisplayMode) {
    case dmMonth: return LowestMonth() < m_Month;
    case dmYear: return Y > Lo;
    case dmDecade: return DecadeStart(Y) > DecadeStart(Lo);
  }
  return false;
}

bool TCalendarModel::CanPageNext() const {
  const int Y = static_cast<int>(m_Month.year());
  const int Hi = static_cast<int>(HighestMonth().year());
  switch (m_DisplayMode) {
    case dmMonth: return m_Month < HighestMonth();
    case dmYear: return Y < Hi;
    case dmDecade: return DecadeStart(Y) < DecadeStart(Hi);
  }
  return false;
}

void TCalendarModel::PagePrevious() { PageBy(-1); }
void TCalendarModel::PageNext() { PageBy(1); }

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
  if (m_DisplayMode == dmDecade) return;
  m_DisplayMode = m_DisplayMode == dmMonth ? dmYear : dmDecade;
  ViewChanged();
}

void TCalendarModel::ZoomIn() {
  if (m_DisplayMode == dmMonth) return;
  // The focus marker always lies in the shown year or decade: zooming in
  // shows its month or year, as a click on its cell does.
  m_DisplayMode = m_DisplayMode == dmDecade ? dmYear : dmMonth;
  ShowMonth(MonthOf(m_Focused));
}

int TCalendarModel::FocusedCell() const {
  switch (m_DisplayMode) {
    case dmMonth: return MonthCellOf(m_Month, m_Focused, m_FirstDayOfWeek, Layout().CellCount());
    case dmYear: return YearCellOf(ToYmd(m_Focused).month());
    case dmDecade:
      return DecadeCellOf(DecadeStart(static_cast<int>(m_Month.year())), YearOf(m_Focused));
  }
  return -1;
}

void TCalendarModel::Activate(TPart Part, int Cell) {
  switch (Part) {
    case TPart::Caption: ZoomOut(); break;
    case TPart::PrevButton: PagePrevious(); break;
    case TPart::NextButton: PageNext(); break;
    case TPart::Cell: ClickCell(Cell); break;
    case TPart::None: break;
  }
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
  const year_month M = MonthOf(m_Focused);
  const int Y = static_cast<int>(M.year()), Shown = static_cast<int>(m_Month.year());
  if ((m_DisplayMode == dmMonth && M != m_Month) ||
      (m_DisplayMode == dmYear && Y != Shown) ||
      (m_DisplayMode == dmDecade && DecadeStart(Y) != DecadeStart(Shown)))
    ShowMonth(M);
  Invalidate();
}

void TCalendarModel::ClickCell(int Cell) {
  if (Cell < 0 || Cell >= Layout().CellCount()) return;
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
  if (Cell < 0 || Cell >= Layout().CellCount()) return false;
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
  if (m_DisplayMode != dmMonth || m_SelectionMode == smNone || Cell < 0 ||
      Cell >= Layout().CellCount())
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

// ---- input

void TCalendarModel::PointerDown(TPoint Point) {
  // A press need not follow a move (a touch, a synthesised click).
  PointerMove(Point);
  const THit Hit = HitTest(Point);
  switch (Hit.Part) {
    case TPart::Caption:
    case TPart::Cell: Activate(Hit.Part, Hit.Cell); break;
    case TPart::PrevButton:
    case TPart::NextButton:
      m_PressedButton = Hit.Part;
      m_HoverPart = Hit.Part;
      PointerRepeat();
      Invalidate();
      break;
    case TPart::None: break;
  }
}

void TCalendarModel::PointerRepeat() {
  if (m_PressedButton == TPart::None || m_HoverPart != m_PressedButton) return;
  Activate(m_PressedButton);
}

void TCalendarModel::PointerUp() {
  if (m_PressedButton == TPart::None) return;
  m_PressedButton = TPart::None;
  Invalidate();
}

void TCalendarModel::PointerMove(TPoint Point) {
  m_Pointer = Point;
  const int Cell = m_HoverCell;
  const TPart Part = m_HoverPart;
  UpdateHover();
  if (m_HoverCell != Cell || m_HoverPart != Part) Invalidate();
}

void TCalendarModel::PointerLeave() {
  m_Pointer.reset();
  UpdateHover();
  Invalidate();
}

void TCalendarModel::Wheel(int Delta) {
  // Any delta may come (a message's INT_MIN): summed in 64 bits, and the
  // turn past the first or last page dropped rather than counted out.
  const long long Sum = static_cast<long long>(m_WheelRemainder) + Delta;
  const long long Notches = Sum / kWheelNotch;  // rounded towards zero
  m_WheelRemainder = static_cast<int>(Sum - Notches * kWheelNotch);  // (-120, 120)
  // Away from the user pages back.
  if (PageBy(-Notches) != 0) m_WheelRemainder = 0;  // at the limit: a turn back pages at once
}

bool TCalendarModel::KeyDown(TKey Key) {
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

// ---- painting

void TCalendarModel::Paint(TCanvas& Canvas) {
  const TCalendarLayout L = Layout();
  const TDaySerial Today = m_Today();
  m_PaintedToday = Today;
  Canvas.FillRect({0, 0, m_Width, m_Height}, Resolve(m_Color));
  const TColor HeaderInk = Resolve(m_HeaderInfo.FontColor);
  Canvas.DrawText(L.Caption, m_Caption, m_CaptionFont, HeaderInk, TTextAlign::Left);
  PaintButton(Canvas, L.PrevButton, true, CanPagePrevious(), m_HoverPart == TPart::PrevButton);
  PaintButton(Canvas, L.NextButton, false, CanPageNext(), m_HoverPart == TPart::NextButton);
  if (m_DisplayMode == dmMonth) PaintMonth(Canvas, L, Today);
  else PaintYearOrDecade(Canvas, L, Today);
}

void TCalendarModel::PaintButton(TCanvas& Canvas, const TRect& Rect, bool Up, bool Enabled,
                                 bool Hot) {
  const TColor Background = Resolve(m_Color);
  if (Enabled && Hot) {
    const bool Pressed = m_PressedButton != TPart::None;
    Canvas.FillRect(Rect, MixColors(Background, clBlack, Pressed ? 40 / 255.0 : 20 / 255.0));
  }
  const TColor Ink = Resolve(m_HeaderInfo.FontColor);
  Canvas.DrawChevron(Rect, Up, Enabled ? Ink : MixColors(Background, Ink, 70 / 255.0));
}

// The focus marker's outline: 3 pixels inside the cell, or nearer its edge
// as far as the text needs (its measured width, the font's character
// height, centred) to keep a pixel clear of it.
TRect TCalendarModel::FocusMarker(const TRect& Cell, std::string_view Text,
                                  const TFont& Font) const {
  const int Pixels = FontPixels(Font);
  const int Width = m_Text.TextWidth(Font, Pixels, Text);
  // The marker's line plus one clear pixel must fit in the margin.
  const int Across = (Cell.Width - Width) / 2 - 2;
  const int Down = (Cell.Height - Pixels) / 2 - 2;
  return Cell.Inset(std::clamp(std::min(Across, Down), 0, 3));
}

void TCalendarModel::PaintFrames(TCanvas& Canvas, const TRect& R, TColor Background, bool Today,
                                 bool Selected, bool Focused, bool Hover, TColor Ink,
                                 std::string_view Text, const TFont& Font) {
  const TColor TodayInk = Resolve(m_TodayColor);
  if (Hover && !Today) Canvas.DrawFrame(R, MixColors(Background, TodayInk, 0.5), 1, false);
  if (Selected) {
    if (Today) Canvas.DrawFrame(R.Inset(2), Ink, 1, false);
    else Canvas.DrawFrame(R.Inset(1), TodayInk, 2, false);
  }
  if (Focused && m_HasFocus)
    Canvas.DrawFrame(FocusMarker(R, Text, Font), Today ? Ink : Resolve(clWindowText), 1, true);
}

namespace {

// The day numbers "1" to "31", built once.
const std::string& DayNumberText(unsigned Day) {
  static const auto Texts = [] {
    std::array<std::string, 32> T;
    for (unsigned I = 1; I < 32; ++I) T[I] = std::to_string(I);
    return T;
  }();
  return Texts[Day];
}

}  // namespace

void TCalendarModel::PaintMonth(TCanvas& Canvas, const TCalendarLayout& L, TDaySerial Today) {
  const TColor HeaderInk = Resolve(m_HeaderInfo.FontColor);
  if (m_ShowDayOfWeek) {
    for (int C = 0; C < kColumnCount; ++C) {
      TRect R = L.Cell(C);
      R.Top = L.DayNames.Top;
      R.Height = L.DayNames.Height;
      Canvas.DrawText(R, m_DayNames[C], m_DayNamesFont, HeaderInk, TTextAlign::Center);
    }
  }
  const TDaySerial Start = MonthGridStart(m_Month, m_FirstDayOfWeek);
  const TDaySerial FirstOfMonth = ToDaySerial(m_Month / 1);
  const TDaySerial LastOfMonth = ToDaySerial(m_Month / std::chrono::last);
  const TColor TodayBackground = Resolve(m_TodayColor);
  TDrawViewInfoParams Params;
  TCellItemViewInfo Info;
  for (int Cell = 0; Cell < L.CellCount(); ++Cell) {
    const TDaySerial Day = Start + Cell;
    const TRect R = L.Cell(Cell);
    if (!InRange(Day)) {
      Canvas.FillRect(R, Resolve(m_DisabledColor));
      continue;
    }
    const bool InMonth = Day >= FirstOfMonth && Day <= LastOfMonth;
    const bool IsToday = m_HighlightToday && Day == Today;
    const bool Selected = m_Selected == Day;
    Params.BkColor = IsToday ? m_TodayColor : InMonth ? m_Color : m_DisabledColor;
    Params.ForegroundColor = IsToday ? clHighlightText : m_Font.Color;
    Params.Text = DayNumberText(static_cast<unsigned>(ToYmd(Day).day()));
    Params.Canvas = &Canvas;
    Params.Handled = false;
    Info.Date = Day;
    Info.Rect = R;
    if (OnDrawDayItem) OnDrawDayItem(m_Sender, Params, Info);
    if (Params.Handled) continue;
    TColor Background = Resolve(Params.BkColor);
    if (Selected && !IsToday) Background = MixColors(Background, TodayBackground, 0.2);
    Canvas.FillRect(R, Background);
    const TColor Ink = Resolve(Params.ForegroundColor);
    Canvas.DrawText(R, Params.Text, m_Font, Ink, TTextAlign::Center);
    PaintFrames(Canvas, R, Background, IsToday, Selected, Day == m_Focused,
                Cell == m_HoverCell, Ink, Params.Text, m_Font);
  }
}

void TCalendarModel::PaintYearOrDecade(TCanvas& Canvas, const TCalendarLayout& L,
                                       TDaySerial Today) {
  const auto TodayYmd = ToYmd(Today);
  const int Decade = DecadeStart(static_cast<int>(m_Month.year()));
  const auto FocusYmd = ToYmd(m_Focused);
  const TColor Ink = Resolve(m_Font.Color);
  const TColor TodayInk = Resolve(clHighlightText);
  std::string YearText;
  for (int Cell = 0; Cell < kYearCellCount; ++Cell) {
    const TRect R = L.Cell(Cell);
    bool IsToday, Focused, Inside = true;
    const std::string* Text;
    const TFont* Font = &m_Font;
    if (m_DisplayMode == dmYear) {
      Font = &m_MonthNamesFont;
      const auto M = YearCellMonth(Cell);
      IsToday = TodayYmd.year() == m_Month.year() && TodayYmd.month() == M;
      Focused = FocusYmd.year() == m_Month.year() && FocusYmd.month() == M;
      Text = &m_MonthNames[Cell];
    } else {
      const int CellYear = DecadeCellYear(Decade, Cell);
      if (CellYear < kFirstYear || CellYear > kLastYear) {
        Canvas.FillRect(R, Resolve(m_DisabledColor));
        continue;
      }
      Inside = Cell != 0 && Cell != kYearCellCount - 1;
      IsToday = static_cast<int>(TodayYmd.year()) == CellYear;
      Focused = YearOf(m_Focused) == CellYear;
      YearText = std::to_string(CellYear);
      Text = &YearText;
    }
    const bool Lit = IsToday && m_HighlightToday;
    const TColor Background =
        Resolve(Lit ? m_TodayColor : Inside ? m_Color : m_DisabledColor);
    Canvas.FillRect(R, Background);
    Canvas.DrawText(R, *Text, *Font, Lit ? TodayInk : Ink, TTextAlign::Center);
    PaintFrames(Canvas, R, Background, Lit, false, Focused, Cell == m_HoverCell,
                Lit ? TodayInk : Ink, *Text, *Font);
  }
}

}  // namespace koyomi
