#include "platform/calendar_view.h"

#include <QAbstractButton>
#include <QDate>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace koyomi::platform {

namespace {

using std::chrono::year_month;

// One notch of a common mouse wheel, in eighths of a degree.
constexpr int kWheelNotch = 120;

// The day numbers "1" to "31", built once so that painting allocates none.
const QString& DayNumberText(unsigned Day) {
  static const auto Texts = [] {
    std::array<QString, 32> T;
    for (int I = 1; I < 32; ++I) T[I] = QString::number(I);
    return T;
  }();
  return Texts[Day];
}

// "March 2021"; in Japanese, Chinese and Korean the year comes first with
// its counter ("2021年3月"), a form QLocale keeps only in full dates.
QString MonthCaption(const QLocale& Locale, year_month Month) {
  const QDate D(static_cast<int>(Month.year()), static_cast<int>(static_cast<unsigned>(Month.month())), 1);
  switch (Locale.language()) {
    case QLocale::Japanese:
    case QLocale::Chinese:
      return Locale.toString(D, QStringLiteral("yyyy年M月"));
    case QLocale::Korean:
      return Locale.toString(D, QStringLiteral("yyyy년 M월"));
    default:
      return Locale.toString(D, QStringLiteral("MMMM yyyy"));
  }
}

QString YearCaption(const QLocale& Locale, int Year) {
  switch (Locale.language()) {
    case QLocale::Japanese:
    case QLocale::Chinese:
      return QString::number(Year) + u'年';
    case QLocale::Korean:
      return QString::number(Year) + u'년';
    default:
      return QString::number(Year);
  }
}

// A paging button: a chevron in the header's font colour.
class TPageButton final : public QAbstractButton {
 public:
  TPageButton(bool Up, QWidget* Parent) : QAbstractButton(Parent), m_Up(Up) {
    setFocusPolicy(Qt::NoFocus);
    setAutoRepeat(true);
  }
  QColor Ink = Qt::black;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter P(this);
    P.setRenderHint(QPainter::Antialiasing);
    if (isDown() || underMouse()) {
      P.fillRect(rect(), isDown() ? QColor(0, 0, 0, 40) : QColor(0, 0, 0, 20));
    }
    QColor C = Ink;
    if (!isEnabled()) C.setAlpha(70);
    P.setPen(QPen(C, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF M = QRectF(rect()).center();
    const double W = 5, H = m_Up ? -2.5 : 2.5;
    QPainterPath Path;
    Path.moveTo(M.x() - W, M.y() - H);
    Path.lineTo(M.x(), M.y() + H);
    Path.lineTo(M.x() + W, M.y() - H);
    P.drawPath(Path);
  }
  void enterEvent(QEnterEvent*) override { update(); }
  void leaveEvent(QEvent*) override { update(); }

 private:
  bool m_Up;
};

int Pixels(const TFont& Font) { return Font.Height < 0 ? -Font.Height : Font.Height * 4 / 5; }

}  // namespace

TDaySerial SystemToday() {
  const QDate D = QDate::currentDate();
  return ToDaySerial(std::chrono::year{D.year()} / D.month() / D.day());
}

// ---- layout

QRect TCalendarLayout::Cell(int Index) const {
  const int W = Grid.width() / Columns, H = Grid.height() / Rows;
  const int X0 = Grid.left() + (Grid.width() - W * Columns) / 2;
  return {X0 + Index % Columns * W, Grid.top() + Index / Columns * H, W, H};
}

int TCalendarLayout::CellAt(QPoint Point) const {
  const int W = Grid.width() / Columns, H = Grid.height() / Rows;
  if (W <= 0 || H <= 0) return -1;
  const int X0 = Grid.left() + (Grid.width() - W * Columns) / 2;
  const int Dx = Point.x() - X0, Dy = Point.y() - Grid.top();
  if (Dx < 0 || Dy < 0 || Dx >= W * Columns || Dy >= H * Rows) return -1;
  return Dy / H * Columns + Dx / W;
}

namespace {

TCalendarLayout HeaderLayout(QSize Size, int HeaderPixels) {
  TCalendarLayout L;
  const int HeaderHeight = std::max(24, HeaderPixels * 2);  // [24, ...]
  const int Button = std::min(HeaderHeight - 8, 28);
  L.Header = {0, 0, Size.width(), HeaderHeight};
  const int Top = (HeaderHeight - Button) / 2;
  L.NextButton = {Size.width() - 4 - Button, Top, Button, Button};
  L.PrevButton = L.NextButton.translated(-Button, 0);
  L.Caption = {8, 0, std::max(0, L.PrevButton.left() - 8), HeaderHeight};
  return L;
}

}  // namespace

TCalendarLayout MonthViewLayout(QSize Size, int Weeks, bool ShowDayOfWeek,
                                int HeaderPixels, int DayNamesPixels) {
  TCalendarLayout L = HeaderLayout(Size, HeaderPixels);
  const int NamesHeight = ShowDayOfWeek ? DayNamesPixels + 11 : 0;
  L.DayNames = {0, L.Header.bottom() + 1, Size.width(), NamesHeight};
  L.Grid = QRect(QPoint(0, L.DayNames.top() + NamesHeight),
                 QPoint(Size.width() - 1, Size.height() - 1));
  L.Rows = std::clamp(Weeks, 1, kMaxWeekCount);
  L.Columns = kColumnCount;
  return L;
}

TCalendarLayout YearViewLayout(QSize Size, int HeaderPixels) {
  TCalendarLayout L = HeaderLayout(Size, HeaderPixels);
  L.Grid = QRect(QPoint(0, L.Header.bottom() + 1),
                 QPoint(Size.width() - 1, Size.height() - 1));
  L.Rows = kYearRowCount;
  L.Columns = kYearColumnCount;
  return L;
}

// ---- the control

TCalendarView::TCalendarView(QWidget* Parent)
    : QWidget(Parent),
      m_Month(MonthOf(m_Today())),
      m_Focused(m_Today()),
      m_PrevButton(new TPageButton(true, this)),
      m_NextButton(new TPageButton(false, this)) {
  m_PrevButton->setObjectName(QStringLiteral("PrevButton"));
  m_NextButton->setObjectName(QStringLiteral("NextButton"));
  connect(m_PrevButton, &QAbstractButton::clicked, this, &TCalendarView::PagePrevious);
  connect(m_NextButton, &QAbstractButton::clicked, this, &TCalendarView::PageNext);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  FontsChanged();
  ColorsChanged();
  LocaleChanged();
}

TCalendarView::~TCalendarView() = default;

TDate TCalendarView::Date() const { return m_Selected ? *m_Selected : 0; }

void TCalendarView::setDate(TDate Value) {
  if (!std::isfinite(Value)) return;
  const double Whole = std::trunc(Value);
  if (Whole < kFirstDay || Whole > kLastDay) return;
  const auto Day = static_cast<TDaySerial>(Whole);
  m_Selected = Day;
  m_Focused = Day;
  ShowMonth(MonthOf(Day));
  update();
}

void TCalendarView::setShownMonth(year_month Month) {
  if (!Month.ok()) return;
  ShowMonth(Month);
}

void TCalendarView::setDisplayMode(TDisplayMode Mode) {
  if (Mode < dmMonth || Mode > dmDecade) return;
  m_DisplayMode = Mode;
  ViewChanged();
}

void TCalendarView::setFirstDayOfWeek(TDaysOfWeek Day) {
  if (Day < dwSunday || Day > dwSaturday) return;
  m_FirstDayOfWeek = Day;
  LocaleChanged();
}

void TCalendarView::setNumberOfWeeksInView(int Weeks) {
  m_Weeks = std::clamp(Weeks, 1, kMaxWeekCount);
  update();
}

void TCalendarView::setShowDayOfWeek(bool Show) { m_ShowDayOfWeek = Show; update(); }
void TCalendarView::setHighlightToday(bool Highlight) { m_HighlightToday = Highlight; update(); }
void TCalendarView::setTodayColor(TColor Color) { m_TodayColor = Color; update(); }
void TCalendarView::setSelectionMode(TSelectionMode Mode) {
  m_SelectionMode = Mode;
  if (Mode == smNone) Select(std::nullopt);
}
void TCalendarView::setColor(TColor Color) { m_Color = Color; ColorsChanged(); }
void TCalendarView::setDisabledColor(TColor Color) { m_DisabledColor = Color; update(); }
void TCalendarView::setShowFirstOfGroupLabel(bool Show) { m_ShowFirstOfGroupLabel = Show; }
void TCalendarView::setFirstYear(int Year) { m_FirstYear = Year; }
void TCalendarView::setLastYear(int Year) { m_LastYear = Year; }
void TCalendarView::setMinYear(int Year) { m_MinYear = Year; ShowMonth(m_Month); }
void TCalendarView::setMaxYear(int Year) { m_MaxYear = Year; ShowMonth(m_Month); }

void TCalendarView::setFont(const TFont& Font) { m_Font = Font; FontsChanged(); }
void TCalendarView::setHeaderInfo(const THeaderInfo& Info) {
  m_HeaderInfo = Info;
  FontsChanged();
}

void TCalendarView::setToday(TTodayFunction Today) {
  m_Today = Today ? std::move(Today) : TTodayFunction(SystemToday);
  update();
}

year_month TCalendarView::LowestMonth() const {
  const int Y = std::clamp(m_MinYear > 0 ? m_MinYear : kFirstYear, kFirstYear, kLastYear);
  return std::chrono::year{Y} / std::chrono::January;
}

year_month TCalendarView::HighestMonth() const {
  const int Y = std::clamp(m_MaxYear > 0 ? m_MaxYear : kLastYear, kFirstYear, kLastYear);
  const year_month High = std::chrono::year{Y} / std::chrono::December;
  return High < LowestMonth() ? LowestMonth() : High;
}

void TCalendarView::ShowMonth(year_month Month) {
  const year_month Lo = LowestMonth(), Hi = HighestMonth();
  m_Month = Month < Lo ? Lo : Hi < Month ? Hi : Month;
  ViewChanged();
}

bool TCalendarView::CanPagePrevious() const {
  const int Y = static_cast<int>(m_Month.year());
  const int Lo = static_cast<int>(LowestMonth().year());
  switch (m_DisplayMode) {
    case dmMonth: return LowestMonth() < m_Month;
    case dmYear: return Y > Lo;
    case dmDecade: return DecadeStart(Y) > DecadeStart(Lo);
  }
  return false;
}

bool TCalendarView::CanPageNext() const {
  const int Y = static_cast<int>(m_Month.year());
  const int Hi = static_cast<int>(HighestMonth().year());
  switch (m_DisplayMode) {
    case dmMonth: return m_Month < HighestMonth();
    case dmYear: return Y < Hi;
    case dmDecade: return DecadeStart(Y) < DecadeStart(Hi);
  }
  return false;
}

namespace {
int PageMonths(TCalendarView::TDisplayMode Mode) {
  return Mode == TCalendarView::dmMonth ? 1 : Mode == TCalendarView::dmYear ? 12 : 120;
}
}  // namespace

void TCalendarView::PagePrevious() {
  if (CanPagePrevious()) ShowMonth(AddMonths(m_Month, -PageMonths(m_DisplayMode)));
}

void TCalendarView::PageNext() {
  if (CanPageNext()) ShowMonth(AddMonths(m_Month, PageMonths(m_DisplayMode)));
}

void TCalendarView::ZoomOut() {
  if (m_DisplayMode == dmDecade) return;
  m_DisplayMode = m_DisplayMode == dmMonth ? dmYear : dmDecade;
  ViewChanged();
}

void TCalendarView::Select(std::optional<TDaySerial> Day) {
  if (m_SelectionMode == smNone) Day.reset();
  if (Day == m_Selected) return;
  m_Selected = Day;
  update();
  emit OnChange(this);
}

void TCalendarView::MoveFocus(TDaySerial Day) {
  m_Focused = ClampDay(Day);
  const year_month M = MonthOf(m_Focused);
  if (m_DisplayMode == dmMonth && M != m_Month) ShowMonth(M);
  else if (m_DisplayMode == dmYear && M.year() != m_Month.year()) ShowMonth(M);
  else if (m_DisplayMode == dmDecade &&
           DecadeStart(static_cast<int>(M.year())) != DecadeStart(static_cast<int>(m_Month.year())))
    ShowMonth(M);
  update();
}

void TCalendarView::ClickCell(int Cell) {
  const TCalendarLayout L = Layout();
  if (Cell < 0 || Cell >= L.CellCount()) return;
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
      update();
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

TCalendarLayout TCalendarView::Layout() const {
  const int HeaderPixels = Pixels(m_HeaderInfo.Font);
  if (m_DisplayMode == dmMonth)
    return MonthViewLayout(size(), m_Weeks, m_ShowDayOfWeek, HeaderPixels,
                           Pixels(m_HeaderInfo.DaysOfWeekFont));
  return YearViewLayout(size(), HeaderPixels);
}

QSize TCalendarView::sizeHint() const { return {209, 236}; }

void TCalendarView::FontsChanged() {
  m_DayQFont = ToQFont(m_Font);
  m_HeaderQFont = ToQFont(m_HeaderInfo.Font);
  m_DayNamesQFont = ToQFont(m_HeaderInfo.DaysOfWeekFont);
  const QColor Ink = ResolveColor(m_HeaderInfo.FontColor, m_DrawPalette);
  static_cast<TPageButton*>(m_PrevButton)->Ink = Ink;
  static_cast<TPageButton*>(m_NextButton)->Ink = Ink;
  ViewChanged();
}

void TCalendarView::ColorsChanged() {
  m_DrawPalette = PaletteForBackground(palette(), ResolveColor(m_Color, palette()));
  update();
}

void TCalendarView::LocaleChanged() {
  const QLocale L = locale();
  for (int C = 0; C < kColumnCount; ++C) {
    const int Qt = (m_FirstDayOfWeek + C + 6) % 7 + 1;  // Monday = 1 ... Sunday = 7
    m_DayNames[C] = L.dayName(Qt, QLocale::ShortFormat);
  }
  for (int M = 0; M < kYearCellCount; ++M)
    m_MonthNames[M] = L.monthName(M + 1, QLocale::ShortFormat);
  FontsChanged();
}

void TCalendarView::ViewChanged() {
  const QLocale L = locale();
  const int Y = static_cast<int>(m_Month.year());
  switch (m_DisplayMode) {
    case dmMonth: m_Caption = MonthCaption(L, m_Month); break;
    case dmYear: m_Caption = YearCaption(L, Y); break;
    case dmDecade: {
      const int D = DecadeStart(Y);
      m_Caption = QString::number(std::max(D, kFirstYear)) + QStringLiteral(" – ") +
                  QString::number(D + 9);
      break;
    }
  }
  const TCalendarLayout Lay = Layout();
  m_PrevButton->setGeometry(Lay.PrevButton);
  m_NextButton->setGeometry(Lay.NextButton);
  m_PrevButton->setEnabled(CanPagePrevious());
  m_NextButton->setEnabled(CanPageNext());
  m_HoverCell = -1;
  update();
}

// ---- painting

void TCalendarView::paintEvent(QPaintEvent*) {
  QPainter P(this);
  const TCalendarLayout L = Layout();
  P.fillRect(rect(), ResolveColor(m_Color, m_DrawPalette));
  const QColor HeaderInk = ResolveColor(m_HeaderInfo.FontColor, m_DrawPalette);
  P.setPen(HeaderInk);
  P.setFont(m_HeaderQFont);
  P.drawText(L.Caption, Qt::AlignVCenter | Qt::AlignLeft, m_Caption);
  if (m_DisplayMode == dmMonth) PaintMonth(P, L);
  else PaintYearOrDecade(P, L);
}

void TCalendarView::PaintCellFrame(QPainter& P, QRect R, bool Today, bool Selected,
                                   bool Focused, const QColor& Foreground) {
  const QColor TodayQ = ResolveColor(m_TodayColor, m_DrawPalette);
  if (Selected) {
    P.setPen(QPen(Today ? Foreground : TodayQ, Today ? 1 : 2));
    P.setBrush(Qt::NoBrush);
    P.drawRect(Today ? R.adjusted(2, 2, -3, -3) : R.adjusted(1, 1, -1, -1));
  }
  if (Focused && hasFocus()) {
    P.setPen(QPen(Today ? Foreground : ResolveColor(clWindowText, m_DrawPalette), 1, Qt::DotLine));
    P.setBrush(Qt::NoBrush);
    P.drawRect(R.adjusted(3, 3, -4, -4));
  }
}

void TCalendarView::PaintMonth(QPainter& P, const TCalendarLayout& L) {
  if (m_ShowDayOfWeek) {
    P.setFont(m_DayNamesQFont);
    for (int C = 0; C < kColumnCount; ++C) {
      QRect R = L.Cell(C);
      R.setTop(L.DayNames.top());
      R.setHeight(L.DayNames.height());
      P.drawText(R, Qt::AlignCenter, m_DayNames[C]);
    }
  }
  const TDaySerial Today = m_Today();
  const TDaySerial Start = MonthGridStart(m_Month, m_FirstDayOfWeek);
  const QColor Background = ResolveColor(m_Color, m_DrawPalette);
  const QColor Disabled = ResolveColor(m_DisabledColor, m_DrawPalette);
  const auto FirstOfMonth = ToDaySerial(m_Month / 1);
  const auto LastOfMonth = ToDaySerial(m_Month / std::chrono::last);
  P.setFont(m_DayQFont);
  TDrawViewInfoParams Params;
  TCellItemViewInfo Info;
  for (int Cell = 0; Cell < L.CellCount(); ++Cell) {
    const TDaySerial Day = Start + Cell;
    const QRect R = L.Cell(Cell);
    const bool InMonth = Day >= FirstOfMonth && Day <= LastOfMonth;
    if (!InRange(Day)) {
      P.fillRect(R, Disabled);
      continue;
    }
    const bool IsToday = m_HighlightToday && Day == Today;
    const bool Selected = m_Selected == Day;
    Params.BkColor = IsToday ? m_TodayColor : InMonth ? m_Color : m_DisabledColor;
    Params.ForegroundColor = IsToday ? clHighlightText : m_Font.Color;
    Params.Text = DayNumberText(static_cast<unsigned>(ToYmd(Day).day()));
    Params.Canvas = &P;
    Params.Handled = false;
    Info.Date = Day;
    Info.Rect = R;
    QColor Bk = IsToday ? ResolveColor(m_TodayColor, m_DrawPalette) : InMonth ? Background : Disabled;
    if (Selected && !IsToday) Bk = QColor::fromRgbF(
        0.8 * Bk.redF() + 0.2 * ResolveColor(m_TodayColor, m_DrawPalette).redF(),
        0.8 * Bk.greenF() + 0.2 * ResolveColor(m_TodayColor, m_DrawPalette).greenF(),
        0.8 * Bk.blueF() + 0.2 * ResolveColor(m_TodayColor, m_DrawPalette).blueF());
    else if (Cell == m_HoverCell && !IsToday) Bk = Bk.darker(108);
    P.fillRect(R, Bk);
    emit OnDrawDayItem(this, Params, Info);
    if (Params.Handled) continue;
    const QColor Ink = ResolveColor(Params.ForegroundColor, m_DrawPalette);
    P.setPen(Ink);
    P.drawText(R, Qt::AlignCenter, Params.Text);
    PaintCellFrame(P, R, IsToday, Selected, Day == m_Focused, Ink);
  }
}

void TCalendarView::PaintYearOrDecade(QPainter& P, const TCalendarLayout& L) {
  const auto TodayYmd = ToYmd(m_Today());
  const int Y = static_cast<int>(m_Month.year());
  const int Decade = DecadeStart(Y);
  const auto FocusYmd = ToYmd(m_Focused);
  const QColor Background = ResolveColor(m_Color, m_DrawPalette);
  const QColor Disabled = ResolveColor(m_DisabledColor, m_DrawPalette);
  const QColor Ink = ResolveColor(m_Font.Color, m_DrawPalette);
  const QColor TodayQ = ResolveColor(m_TodayColor, m_DrawPalette);
  const QColor TodayInk = ResolveColor(clHighlightText, m_DrawPalette);
  P.setFont(m_DayQFont);
  for (int Cell = 0; Cell < kYearCellCount; ++Cell) {
    const QRect R = L.Cell(Cell);
    bool Today, Focused, Inside = true;
    const QString* Text;
    QString YearText;
    if (m_DisplayMode == dmYear) {
      const auto M = YearCellMonth(Cell);
      Today = TodayYmd.year() == m_Month.year() && TodayYmd.month() == M;
      Focused = FocusYmd.year() == m_Month.year() && FocusYmd.month() == M;
      Text = &m_MonthNames[Cell];
    } else {
      const int CellYear = DecadeCellYear(Decade, Cell);
      if (CellYear < kFirstYear || CellYear > kLastYear) {
        P.fillRect(R, Disabled);
        continue;
      }
      Inside = Cell != 0 && Cell != kYearCellCount - 1;
      Today = static_cast<int>(TodayYmd.year()) == CellYear;
      Focused = static_cast<int>(FocusYmd.year()) == CellYear;
      YearText = QString::number(CellYear);
      Text = &YearText;
    }
    const bool Lit = Today && m_HighlightToday;
    QColor Bk = Lit ? TodayQ : Inside ? Background : Disabled;
    if (Cell == m_HoverCell && !Lit) Bk = Bk.darker(108);
    P.fillRect(R, Bk);
    P.setPen(Lit ? TodayInk : Ink);
    P.drawText(R, Qt::AlignCenter, *Text);
    PaintCellFrame(P, R, Lit, false, Focused, Lit ? TodayInk : Ink);
  }
}

// ---- input

void TCalendarView::resizeEvent(QResizeEvent*) { ViewChanged(); }

void TCalendarView::mousePressEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton) return QWidget::mousePressEvent(Event);
  const TCalendarLayout L = Layout();
  const QPoint Pos = Event->position().toPoint();
  if (L.Caption.contains(Pos)) {
    ZoomOut();
  } else {
    ClickCell(L.CellAt(Pos));
  }
  Event->accept();
}

void TCalendarView::mouseMoveEvent(QMouseEvent* Event) {
  const int Cell = Layout().CellAt(Event->position().toPoint());
  if (Cell != m_HoverCell) {
    m_HoverCell = Cell;
    update();
  }
}

void TCalendarView::leaveEvent(QEvent*) {
  m_HoverCell = -1;
  update();
}

void TCalendarView::wheelEvent(QWheelEvent* Event) {
  m_WheelRemainder += Event->angleDelta().y();
  while (m_WheelRemainder >= kWheelNotch) {
    m_WheelRemainder -= kWheelNotch;
    PagePrevious();
  }
  while (m_WheelRemainder <= -kWheelNotch) {
    m_WheelRemainder += kWheelNotch;
    PageNext();
  }
  Event->accept();
}

void TCalendarView::keyPressEvent(QKeyEvent* Event) {
  // Steps of the arrow keys and Page Up / Page Down, in each view.
  const int Across = 1, Down = m_DisplayMode == dmMonth ? kColumnCount : kYearColumnCount;
  const int Key = Event->key();
  int Step = 0;
  switch (Key) {
    case Qt::Key_Left: Step = -Across; break;
    case Qt::Key_Right: Step = Across; break;
    case Qt::Key_Up: Step = -Down; break;
    case Qt::Key_Down: Step = Down; break;
    case Qt::Key_PageUp: Step = -PageMonths(m_DisplayMode) * (m_DisplayMode == dmMonth ? 1 : 0); break;
    case Qt::Key_PageDown: Step = PageMonths(m_DisplayMode) * (m_DisplayMode == dmMonth ? 1 : 0); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: {
      const auto F = ToYmd(m_Focused);
      if (m_DisplayMode == dmMonth)
        ClickCell(MonthCellOf(m_Month, m_Focused, m_FirstDayOfWeek, Layout().CellCount()));
      else if (m_DisplayMode == dmYear)
        ClickCell(YearCellOf(F.month()));
      else
        ClickCell(DecadeCellOf(DecadeStart(static_cast<int>(m_Month.year())),
                               static_cast<int>(F.year())));
      return Event->accept();
    }
    default:
      return QWidget::keyPressEvent(Event);
  }
  Event->accept();
  if (m_DisplayMode == dmMonth && (Key == Qt::Key_PageUp || Key == Qt::Key_PageDown)) {
    MoveFocus(SameDayIn(AddMonths(MonthOf(m_Focused), Key == Qt::Key_PageUp ? -1 : 1), m_Focused));
    return;
  }
  if (m_DisplayMode == dmMonth) return MoveFocus(ClampDay(static_cast<long>(m_Focused) + Step));
  if (Step == 0) return;
  // Year view steps months, the decade view years.
  const int Months = m_DisplayMode == dmYear ? Step : Step * 12;
  MoveFocus(SameDayIn(AddMonths(MonthOf(m_Focused), Months), m_Focused));
}

void TCalendarView::changeEvent(QEvent* Event) {
  switch (Event->type()) {
    case QEvent::PaletteChange: ColorsChanged(); FontsChanged(); break;
    case QEvent::LocaleChange: LocaleChanged(); break;
    default: break;
  }
  QWidget::changeEvent(Event);
}

bool TCalendarView::event(QEvent* Event) {
  if (Event->type() == QEvent::ToolTip && m_DisplayMode == dmMonth) {
    auto* Help = static_cast<QHelpEvent*>(Event);
    const TCalendarLayout L = Layout();
    const int Cell = L.CellAt(Help->pos());
    const TDaySerial Day = MonthCellDate(m_Month, Cell, m_FirstDayOfWeek);
    QString Hint;
    if (Cell >= 0 && InRange(Day)) emit OnDayHint(this, Day, Hint);
    if (Hint.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(Help->globalPos(), Hint, this, L.Cell(Cell));
    return true;
  }
  if (Event->type() == QEvent::FocusIn || Event->type() == QEvent::FocusOut) update();
  return QWidget::event(Event);
}

}  // namespace koyomi::platform
