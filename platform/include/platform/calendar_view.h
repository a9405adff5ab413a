// TCalendarView: a month calendar control with year and decade views and a
// hook raised before each day cell is drawn.
#pragma once

#include <QPalette>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <chrono>
#include <functional>
#include <optional>

#include "calendar/calendar_grid.h"
#include "platform/graphics.h"

class QAbstractButton;

namespace koyomi::platform {

using namespace ::koyomi;  // the grid arithmetic

using TDate = double;  // a date serial holding a whole day

// Where the parts of a view lie in a control of a given size.
struct TCalendarLayout {
  QRect Header, Caption, PrevButton, NextButton, DayNames, Grid;
  int Rows = kMaxWeekCount;
  int Columns = kColumnCount;

  QRect Cell(int Index) const;
  int CellAt(QPoint Point) const;  // -1 outside every cell
  int CellCount() const { return Rows * Columns; }
};

// The month view's layout (Weeks rows of days under an optional day-name
// row) and the year and decade views' layout (4 x 3 cells). HeaderPixels
// and DayNamesPixels are the pixel heights of their fonts.
TCalendarLayout MonthViewLayout(QSize Size, int Weeks, bool ShowDayOfWeek,
                                int HeaderPixels, int DayNamesPixels);
TCalendarLayout YearViewLayout(QSize Size, int HeaderPixels);

// The cell the draw-day-item event is raised for.
struct TCellItemViewInfo {
  TDate Date = 0;  // the cell's day
  QRect Rect;      // where the cell is drawn
};

// How a day cell is about to be drawn. The handler may change the colours
// and text, or set Handled after drawing the cell itself on Canvas.
struct TDrawViewInfoParams {
  TColor BkColor = clWhite;
  TColor ForegroundColor = clWindowText;
  QString Text;
  QPainter* Canvas = nullptr;
  bool Handled = false;
};

// The draw-day-item event's handler: the OnDrawDayItem signal's arguments.
using TDrawViewInfoEvent = void(QObject* Sender, TDrawViewInfoParams& DrawParams,
                                TCellItemViewInfo& CalendarViewViewInfo);

struct THeaderInfo {
  TFont DaysOfWeekFont;
  TFont Font;
  TColor FontColor = clBlack;  // caption, paging buttons and day names
};

// Today as a date serial; the control asks it at every paint.
using TTodayFunction = std::function<TDaySerial()>;

// Today from the system clock in local time, the default TTodayFunction.
TDaySerial SystemToday();

class TCalendarView : public QWidget {
  Q_OBJECT

 public:
  enum TDisplayMode { dmMonth, dmYear, dmDecade };
  Q_ENUM(TDisplayMode)
  enum TSelectionMode { smNone, smSingle, smMultiple };
  Q_ENUM(TSelectionMode)

  explicit TCalendarView(QWidget* Parent = nullptr);
  ~TCalendarView() override;

  // The selected day, 0 when none. Setting a day of the years 1 to 9999
  // selects it, puts the focus marker on it and shows its month; any other
  // value (a date outside that range, NaN) is ignored.
  TDate Date() const;
  void setDate(TDate Value);
  std::optional<TDaySerial> Selected() const { return m_Selected; }
  TDaySerial Focused() const { return m_Focused; }

  // The month the month view shows, and the year and decade of the others.
  std::chrono::year_month ShownMonth() const { return m_Month; }
  void setShownMonth(std::chrono::year_month Month);

  // Default dmMonth.
  TDisplayMode DisplayMode() const { return m_DisplayMode; }
  void setDisplayMode(TDisplayMode Mode);
  // Default dwSunday.
  TDaysOfWeek FirstDayOfWeek() const { return m_FirstDayOfWeek; }
  void setFirstDayOfWeek(TDaysOfWeek Day);
  // Rows of the month view, 1 to 6; default 6.
  int NumberOfWeeksInView() const { return m_Weeks; }
  void setNumberOfWeeksInView(int Weeks);
  // Default true.
  bool ShowDayOfWeek() const { return m_ShowDayOfWeek; }
  void setShowDayOfWeek(bool Show);
  // Default true: today's cell on TodayColor, its number in clHighlightText.
  bool HighlightToday() const { return m_HighlightToday; }
  void setHighlightToday(bool Highlight);
  // Default $D77800.
  TColor TodayColor() const { return m_TodayColor; }
  void setTodayColor(TColor Color);
  // Default smSingle; smMultiple behaves as smSingle here.
  TSelectionMode SelectionMode() const { return m_SelectionMode; }
  void setSelectionMode(TSelectionMode Mode);
  // Background of the days of the shown month; default clWhite.
  TColor Color() const { return m_Color; }
  void setColor(TColor Color);
  // Background of the days of the previous and next month; default clBtnFace.
  TColor DisabledColor() const { return m_DisabledColor; }
  void setDisabledColor(TColor Color);
  // Default false; no month label is drawn either way.
  bool ShowFirstOfGroupLabel() const { return m_ShowFirstOfGroupLabel; }
  void setShowFirstOfGroupLabel(bool Show);
  // Year limits, 0 for none (the default); MinYear and MaxYear bound paging
  // within the years 1 to 9999.
  int FirstYear() const { return m_FirstYear; }
  void setFirstYear(int Year);
  int LastYear() const { return m_LastYear; }
  void setLastYear(int Year);
  int MinYear() const { return m_MinYear; }
  void setMinYear(int Year);
  int MaxYear() const { return m_MaxYear; }
  void setMaxYear(int Year);

  // Day numbers and the year and decade cells; default "Segoe UI" -12,
  // clWindowText.
  const TFont& Font() const { return m_Font; }
  using QWidget::setFont;
  void setFont(const TFont& Font);
  const THeaderInfo& HeaderInfo() const { return m_HeaderInfo; }
  void setHeaderInfo(const THeaderInfo& Info);

  void setToday(TTodayFunction Today);

  // What the control does for a click on the header, the paging buttons, a
  // cell, and the keys it takes; also what mouse and keyboard events call.
  void PagePrevious();
  void PageNext();
  bool CanPagePrevious() const;
  bool CanPageNext() const;
  void ZoomOut();
  void ClickCell(int Cell);

  TCalendarLayout Layout() const;
  // The header's text and the day-name row, first column first.
  const QString& Caption() const { return m_Caption; }
  const std::array<QString, kColumnCount>& DayNames() const { return m_DayNames; }

  QSize sizeHint() const override;

 signals:
  // Raised in the month view for each day of the years 1 to 9999 in the
  // grid, before the cell is drawn.
  void OnDrawDayItem(QObject* Sender, TDrawViewInfoParams& DrawParams,
                     TCellItemViewInfo& CalendarViewViewInfo);
  // The selection changed.
  void OnChange(QObject* Sender);
  // The mouse rests on a day; Hint, empty on entry, becomes its tooltip.
  void OnDayHint(QObject* Sender, TDate Date, QString& Hint);

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void wheelEvent(QWheelEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  bool event(QEvent* Event) override;

 private:
  void PaintMonth(QPainter& Painter, const TCalendarLayout& L);
  void PaintYearOrDecade(QPainter& Painter, const TCalendarLayout& L);
  void PaintCellFrame(QPainter& Painter, QRect Rect, bool Today, bool Selected,
                      bool Focused, const QColor& Foreground);
  void Select(std::optional<TDaySerial> Day);
  void ShowMonth(std::chrono::year_month Month);
  void MoveFocus(TDaySerial Day);
  void LocaleChanged();
  void FontsChanged();
  void ColorsChanged();
  void ViewChanged();
  std::chrono::year_month LowestMonth() const;
  std::chrono::year_month HighestMonth() const;

  TDisplayMode m_DisplayMode = dmMonth;
  TDaysOfWeek m_FirstDayOfWeek = dwSunday;
  int m_Weeks = kMaxWeekCount;
  bool m_ShowDayOfWeek = true;
  bool m_HighlightToday = true;
  TColor m_TodayColor = 0xD77800;
  TSelectionMode m_SelectionMode = smSingle;
  TColor m_Color = clWhite;
  TColor m_DisabledColor = clBtnFace;
  bool m_ShowFirstOfGroupLabel = false;
  int m_FirstYear = 0, m_LastYear = 0, m_MinYear = 0, m_MaxYear = 0;
  TFont m_Font;
  THeaderInfo m_HeaderInfo;
  TTodayFunction m_Today = SystemToday;

  std::chrono::year_month m_Month;
  std::optional<TDaySerial> m_Selected;
  TDaySerial m_Focused;
  int m_HoverCell = -1;
  int m_WheelRemainder = 0;  // angle delta short of a whole notch

  // Resolved once per change, so painting allocates nothing.
  QFont m_DayQFont, m_HeaderQFont, m_DayNamesQFont;
  QPalette m_DrawPalette;
  QString m_Caption;
  std::array<QString, kColumnCount> m_DayNames;
  std::array<QString, kYearCellCount> m_MonthNames;
  QAbstractButton* m_PrevButton;
  QAbstractButton* m_NextButton;
};

}  // namespace koyomi::platform
