// Where each part of the control lies for its size and fonts, what lies
// under a point, and the names' forms and sizes that fit their cells.
#include "control/calendar_layout.h"

#include <algorithm>

#include "calendar/almanac_text.h"
#include "control/calendar_model.h"

namespace koyomi {

TRect TCalendarLayout::Cell(int Index) const {
  const int W = Grid.Width / Columns, H = Grid.Height / Rows;
  const int X0 = Grid.Left + (Grid.Width - W * Columns) / 2;
  return {X0 + Index % Columns * W, Grid.Top + Index / Columns * H, W, H};
}

TRect TCalendarLayout::WeekNumberCell(int Row) const {
  if (WeekNumbers.IsEmpty() || Row < 0 || Row >= Rows) return {};
  const int H = Grid.Height / Rows;
  return {WeekNumbers.Left, Grid.Top + Row * H, WeekNumbers.Width, H};
}

int TCalendarLayout::WeekNumberAt(TPoint Point) const {
  const int H = Grid.Height / std::max(Rows, 1);
  if (H <= 0 || !WeekNumbers.Contains(Point)) return -1;
  const int Row = (Point.Y - Grid.Top) / H;  // Point lies in the column: no overflow
  return Row < Rows ? Row : -1;
}

TRect TCalendarLayout::NumberRect(const TRect& Cell) const {
  return {Cell.Left, Cell.Top, Cell.Width, std::max(0, Cell.Height - RokuyoLine)};
}

TRect TCalendarLayout::RokuyoRect(const TRect& Cell) const {
  // Up from the cell's foot by the selection frame, the focus marker and a
  // clear pixel: the line ends above them.
  constexpr int kFoot = 4;
  const int Line = std::min(RokuyoLine, Cell.Height);
  return {Cell.Left, std::max(Cell.Top, Cell.Bottom() - Line - kFoot), Cell.Width, Line};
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

}  // namespace

int WeekColumnWidth(const TCalendarModel& Model) {
  return Model.ShowWeekNumbers() ? 2 * FontPixels(Model.HeaderInfo().DaysOfWeekFont) : 0;
}

namespace {

// A 六曜 line: its font's height and two pixels above and below.
int RokuyoLineHeight(const TCalendarModel& Model) {
  return Model.ShowRokuyo() ? FontPixels(Model.RokuyoFont()) + 4 : 0;
}

}  // namespace

TExtraSize ExtraSizeFor(const TCalendarModel& Model) {
  return {WeekColumnWidth(Model), RokuyoLineHeight(Model) * Model.NumberOfWeeksInView()};
}

TCalendarLayout LayOut(const TCalendarModel& Model) {
  const int Width = Model.Width(), Height = Model.Height();
  const THeaderInfo& Header = Model.HeaderInfo();
  TCalendarLayout L = HeaderLayout(Width, FontPixels(Header.Font));
  const int Top = L.Header.Bottom();
  if (Model.DisplayMode() == TCalendarModel::dmMonth) {
    const int NamesHeight = Model.ShowDayOfWeek() ? FontPixels(Header.DaysOfWeekFont) + 11 : 0;
    const int Week = std::min(WeekColumnWidth(Model), Width);
    L.DayNames = {Week, Top, Width - Week, NamesHeight};
    L.Grid = {Week, Top + NamesHeight, Width - Week, std::max(0, Height - Top - NamesHeight)};
    L.WeekNumbers = {0, L.Grid.Top, Week, L.Grid.Height};
    L.Rows = Model.NumberOfWeeksInView();
    L.Columns = kColumnCount;
    L.RokuyoLine = RokuyoLineHeight(Model);
  } else {
    L.Grid = {0, Top, Width, std::max(0, Height - Top)};
    L.Rows = kYearRowCount;
    L.Columns = kYearColumnCount;
  }
  // A control smaller than the header (or than the buttons beside the
  // caption) keeps every part within it.
  for (TRect* R : {&L.Header, &L.Caption, &L.PrevButton, &L.NextButton, &L.DayNames, &L.Grid,
                   &L.WeekNumbers})
    *R = ClipTo(*R, Width, Height);

  // The caption at the header font's size, or smaller where it would not
  // fit beside the buttons.
  int Pixels = FontPixels(Header.Font);
  while (Pixels > kMinCaptionPixels &&
         Model.Text().TextWidth(Header.Font, Pixels, Model.Caption()) > L.Caption.Width)
    --Pixels;
  L.CaptionPixels = Pixels;
  L.CaptionFont = Header.Font;
  L.CaptionFont.Height = -Pixels;
  return L;
}

TCalendarModel::THit TCalendarModel::HitTest(TPoint Point) const { return HitIn(m_Layout, Point); }

TCalendarModel::THit TCalendarModel::HitIn(const TCalendarLayout& L, TPoint Point) {
  if (L.PrevButton.Contains(Point)) return {TPart::PrevButton};
  if (L.NextButton.Contains(Point)) return {TPart::NextButton};
  if (L.Caption.Contains(Point)) return {TPart::Caption};
  const int Cell = L.CellAt(Point);
  if (Cell >= 0) return {TPart::Cell, Cell};
  const int Row = L.WeekNumberAt(Point);
  if (Row >= 0) return {TPart::WeekNumber, Row};
  return {};
}

std::optional<TDayCell> TCalendarModel::DayAt(TPoint Point) const {
  return DayIn(m_Layout, m_Layout.CellAt(Point));
}

std::optional<TDayCell> TCalendarModel::DayIn(const TCalendarLayout& L, int Cell) const {
  if (m_DisplayMode != dmMonth) return std::nullopt;
  const TCellState S = CellState(Cell);
  if (!S.Enabled) return std::nullopt;
  return TDayCell{S.Day, L.Cell(Cell)};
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
  TFittedNames& N = m_Names;
  const int DayPixels = FontPixels(m_HeaderInfo.DaysOfWeekFont);
  const int DayColumn = (m_Width - WeekColumnWidth(*this)) / kColumnCount;
  const int Column = std::max(0, DayColumn - kSpare);
  for (int C = 0; C < kColumnCount; ++C)
    N.DayNames[C] = m_Text.ShortDayName(m_FirstDayOfWeek + std::chrono::days{C});
  int Pixels = FittingPixels(m_Text, m_HeaderInfo.DaysOfWeekFont, DayPixels, DayPixels - 1,
                             N.DayNames, Column);
  if (Pixels < DayPixels) {
    for (int C = 0; C < kColumnCount; ++C)
      N.DayNames[C] = m_Text.NarrowDayName(m_FirstDayOfWeek + std::chrono::days{C});
    Pixels = FittingPixels(m_Text, m_HeaderInfo.DaysOfWeekFont, DayPixels,
                           std::min(DayPixels, kMinCaptionPixels), N.DayNames, Column);
  }
  N.DayNamesFont = WithPixels(m_HeaderInfo.DaysOfWeekFont, Pixels);

  // The 六曜, when shown, two pixels under the day names' size: their full
  // names where all six fit a cell within its frames (two pixels of frame
  // and one clear on either side), else their short forms.
  if (m_ShowRokuyo) {
    constexpr int kFrames = 6;
    const int RokuyoPixels = std::max(DayPixels - 2, std::min(DayPixels, kMinCaptionPixels));
    N.RokuyoFont = WithPixels(m_HeaderInfo.DaysOfWeekFont, RokuyoPixels);
    const TLanguage Language = m_Text.Language();
    bool Fits = true;
    for (std::size_t R = 0; R < N.RokuyoNames.size(); ++R) {
      N.RokuyoNames[R] = RokuyoText(Language, static_cast<TRokuyo>(R));
      Fits = Fits && m_Text.TextWidth(N.RokuyoFont, RokuyoPixels, N.RokuyoNames[R]) <=
                         DayColumn - kFrames;
    }
    if (!Fits)
      for (std::size_t R = 0; R < N.RokuyoNames.size(); ++R)
        N.RokuyoNames[R] = RokuyoShortText(Language, static_cast<TRokuyo>(R));
  }

  const int MonthPixels = FontPixels(m_Font);
  const int Smallest = std::min(MonthPixels, kMinCaptionPixels);
  const int MonthCell = std::max(0, m_Width / kYearColumnCount - kSpare);
  for (int M = 0; M < kYearCellCount; ++M)
    N.MonthNames[M] = m_Text.ShortMonthName(static_cast<unsigned>(M + 1));
  Pixels = FittingPixels(m_Text, m_Font, MonthPixels, Smallest, N.MonthNames, MonthCell);
  if (Pixels == Smallest &&
      FittingPixels(m_Text, m_Font, Smallest, Smallest - 1, N.MonthNames, MonthCell) < Smallest) {
    // Names too long for any readable size: the months' numbers.
    for (int M = 0; M < kYearCellCount; ++M) N.MonthNames[M] = std::to_string(M + 1);
    Pixels = MonthPixels;
  }
  N.MonthNamesFont = WithPixels(m_Font, Pixels);
}

}  // namespace koyomi
