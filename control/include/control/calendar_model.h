// The month calendar control's behaviour without a toolkit: what it shows
// (the month, year and decade views), what it does with the pointer, the
// wheel and the keys, where each part lies for its size and fonts, and how
// each cell is drawn, in a written order. A face feeds it input, supplies
// locale text, text measuring and the desktop's colours, and draws what
// Paint tells its canvas.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/calendar_grid.h"
#include "control/face.h"
#include "control/graphics.h"

namespace koyomi {

// The base of whatever raises an event; the face's controls derive from it.
class TObject {
 public:
  virtual ~TObject() = default;
};

// The cell the draw-day-item event is raised for.
struct TCellItemViewInfo {
  TDate Date = 0;  // the cell's day, a whole-day serial
  TRect Rect;      // where the cell is drawn
};

// How a day cell is about to be drawn. The handler may change BkColor,
// ForegroundColor and Text, or draw the whole cell itself on Canvas and set
// Handled, after which the control draws nothing of it.
struct TDrawViewInfoParams {
  TColor BkColor = clWhite;
  TColor ForegroundColor = clWindowText;
  std::string Text;
  TCanvas* Canvas = nullptr;
  bool Handled = false;
};

using TDrawViewInfoEvent = std::function<void(TObject* Sender, TDrawViewInfoParams& DrawParams,
                                              TCellItemViewInfo& CalendarViewViewInfo)>;
using TNotifyEvent = std::function<void(TObject* Sender)>;

struct THeaderInfo {
  TFont DaysOfWeekFont;
  TFont Font;
  TColor FontColor = clBlack;  // caption, paging buttons and day names
  bool operator==(const THeaderInfo&) const = default;
};

// A day of the month view and where its cell lies, in the control's pixels.
struct TDayCell {
  TDaySerial Day = 0;
  TRect Rect;
  bool operator==(const TDayCell&) const = default;
};

// Today as a whole-day serial; asked at every paint.
using TTodayFunction = std::function<TDaySerial()>;

// Where the parts of a view lie for the model's size and fonts.
struct TCalendarLayout {
  TRect Header, Caption, PrevButton, NextButton, DayNames, Grid;
  int Rows = kMaxWeekCount;
  int Columns = kColumnCount;

  TRect Cell(int Index) const;
  int CellAt(TPoint Point) const;  // -1 outside every cell
  int CellCount() const { return Rows * Columns; }
};

// One cell of the shown view, as both the picture and what a screen reader
// is told take it.
struct TCellState {
  // The cell holds a day, month or year of the years 1 to 9999. A cell
  // beyond them is drawn blank and offered to no reader; the rest of its
  // state is then false and 0.
  bool Enabled = false;
  // The cell's day (month view), or the first day of its month or year.
  TDaySerial Day = 0;
  // False for a grey cell: a day of another month, a year outside the
  // decade. Every month of the year view lies in the shown year.
  bool InShownPeriod = false;
  // Today's day, month or year, whether or not HighlightToday paints it.
  bool Today = false;
  bool Selected = false;  // the selected day (month view only)
  // The focus marker is on it, whether or not the control has the keyboard
  // focus.
  bool Focused = false;
  bool operator==(const TCellState&) const = default;
};

class TCalendarModel {
 public:
  enum TDisplayMode { dmMonth, dmYear, dmDecade };
  enum TSelectionMode { smNone, smSingle, smMultiple };
  // The keys the control answers. Home and End go to the first and last
  // day of the shown month (the first and last month or year of the shown
  // year or decade); ZoomOut and ZoomIn are what faces give Ctrl+Up and
  // Ctrl+Down.
  enum class TKey { Left, Right, Up, Down, PageUp, PageDown, Enter, Space, Home, End, ZoomOut, ZoomIn };
  enum class TPart { None, Caption, PrevButton, NextButton, Cell };
  struct THit {
    TPart Part = TPart::None;
    int Cell = -1;  // for TPart::Cell
    // A paging button, which pages again while held (PointerRepeat).
    bool IsPagingButton() const { return Part == TPart::PrevButton || Part == TPart::NextButton; }
    bool operator==(const THit&) const = default;
  };

  // One notch of a common mouse wheel, in eighths of a degree.
  static constexpr int kWheelNotch = 120;
  // The smallest character height a caption shrinks to before it is cut.
  static constexpr int kMinCaptionPixels = 8;
  // The pace of PointerRepeat while a paging button is held: the first
  // repeat after kRepeatDelayMs, then every kRepeatMs.
  static constexpr int kRepeatDelayMs = 300;
  static constexpr int kRepeatMs = 100;
  // How often a face asks TodayChanged: today's mark moves within a minute
  // of midnight.
  static constexpr int kTodayPollMs = 60'000;
  // The control's size until a face sets another, in pixels.
  static constexpr int kDefaultWidth = 209;
  static constexpr int kDefaultHeight = 236;

  // Text must outlive the model. Today defaults to the epoch's day; faces
  // give the system clock.
  explicit TCalendarModel(const TCalendarText& Text, TTodayFunction Today = {});

  // The selected day, 0 when none. Setting a day of the years 1 to 9999
  // selects it, puts the focus marker on it and shows its month; any other
  // value (a date outside that range, NaN) is ignored.
  TDate Date() const;
  void SetDate(TDate Value);
  std::optional<TDaySerial> Selected() const { return m_Selected; }
  TDaySerial Focused() const { return m_Focused; }

  // The month the month view shows, and the year and decade of the others.
  std::chrono::year_month ShownMonth() const { return m_Month; }
  void SetShownMonth(std::chrono::year_month Month);

  // Default dmMonth.
  TDisplayMode DisplayMode() const { return m_DisplayMode; }
  void SetDisplayMode(TDisplayMode Mode);
  // Default dwSunday.
  TDaysOfWeek FirstDayOfWeek() const { return m_FirstDayOfWeek; }
  void SetFirstDayOfWeek(TDaysOfWeek Day);
  // Rows of the month view, 1 to 6; default 6.
  int NumberOfWeeksInView() const { return m_Weeks; }
  void SetNumberOfWeeksInView(int Weeks);
  // Default true.
  bool ShowDayOfWeek() const { return m_ShowDayOfWeek; }
  void SetShowDayOfWeek(bool Show);
  // Default true: today's cell on TodayColor, its number in clHighlightText.
  bool HighlightToday() const { return m_HighlightToday; }
  void SetHighlightToday(bool Highlight);
  // Default $D77800.
  TColor TodayColor() const { return m_TodayColor; }
  void SetTodayColor(TColor Color);
  // Default smSingle; smMultiple behaves as smSingle here.
  TSelectionMode SelectionMode() const { return m_SelectionMode; }
  void SetSelectionMode(TSelectionMode Mode);
  // Background of the days of the shown month; default clWhite.
  TColor Color() const { return m_Color; }
  void SetColor(TColor Color);
  // Background of the days of the previous and next month; default clBtnFace.
  TColor DisabledColor() const { return m_DisabledColor; }
  void SetDisabledColor(TColor Color);
  // Default false; no month label is drawn either way.
  bool ShowFirstOfGroupLabel() const { return m_ShowFirstOfGroupLabel; }
  void SetShowFirstOfGroupLabel(bool Show) { m_ShowFirstOfGroupLabel = Show; }
  // Year limits, 0 for none (the default). FirstYear and LastYear are
  // stored only; MinYear and MaxYear bound paging within the years 1 to 9999.
  int FirstYear() const { return m_FirstYear; }
  void SetFirstYear(int Year) { m_FirstYear = Year; }
  int LastYear() const { return m_LastYear; }
  void SetLastYear(int Year) { m_LastYear = Year; }
  int MinYear() const { return m_MinYear; }
  void SetMinYear(int Year);
  int MaxYear() const { return m_MaxYear; }
  void SetMaxYear(int Year);

  // Day numbers and the year and decade cells; default "Segoe UI" -12,
  // clWindowText.
  const TFont& Font() const { return m_Font; }
  void SetFont(const TFont& Font);
  // Default "Segoe UI" -12 for both fonts, FontColor clBlack.
  const THeaderInfo& HeaderInfo() const { return m_HeaderInfo; }
  void SetHeaderInfo(const THeaderInfo& Info);

  // Default: the epoch's day. Faces give the system clock.
  void SetToday(TTodayFunction Today);
  // The day the clock gives now.
  TDaySerial Today() const { return m_Today(); }
  // True once after the day Today gives has changed since the last paint
  // (midnight, a clock change, a resume); the model then invalidates.
  bool TodayChanged();

  // Raised in the month view for each day of the years 1 to 9999 in the
  // grid, before the cell is drawn.
  TDrawViewInfoEvent OnDrawDayItem;
  // The selection changed.
  TNotifyEvent OnChange;
  // Something shown changed: the face repaints (and describes the view
  // anew to a screen reader). Raised once for each input, setter or
  // request that changed anything, after it is done and after OnChange; a
  // handler must not throw. The default does nothing.
  std::function<void()> OnInvalidate;
  // What events name as their Sender; default none.
  void SetSender(TObject* Sender) { m_Sender = Sender; }

  // The face's surroundings: the control's size in pixels (default
  // kDefaultWidth x kDefaultHeight), the desktop's colours, whether the control has the keyboard focus
  // (the focus marker shows only then). The locale's words may have changed
  // when LocaleChanged is called.
  void SetSize(int Width, int Height);
  void SetSystemColors(const TSystemColors& Colors);
  void SetHasFocus(bool Focus);
  void LocaleChanged();

  // Paging by the buttons, the wheel and Page Up / Page Down: a month, a year
  // or a decade, by the view. The focus marker pages along (same day of the
  // month, clamped to its length).
  void PagePrevious();
  void PageNext();
  bool CanPagePrevious() const;
  bool CanPageNext() const;
  // From the month to the year view, from the year to the decade view.
  void ZoomOut();
  // From the decade view to the focus marker's year, from the year view to
  // its month; nothing in the month view.
  void ZoomIn();
  // As a click on cell Cell of the shown view.
  void ClickCell(int Cell);
  // What pressing Part does, however it is pressed (a click, Enter or
  // Space on the focused cell, a screen reader's action): the caption zooms
  // out, the buttons page, a cell is clicked (Cell is its grid index).
  // Nothing for a part that does nothing now (a button at the limit).
  void Activate(TPart Part, int Cell = -1);
  // A screen reader's requests about cell Cell (grid index) of the shown
  // view. FocusCell puts the focus marker on its day, month or year, as the
  // keys would move it there (a day of another month shows that month).
  // SelectCell selects the day of a month view's cell and puts the marker
  // on it, as a click does, but never clears it; with Selected false it
  // clears the selection if it is that day. Both say whether the cell holds
  // something they could act on (no cell, a cell past the years 1 to 9999,
  // a month or year to select, or selection off: false, nothing done).
  bool FocusCell(int Cell);
  bool SelectCell(int Cell, bool Selected = true);
  // The grid index of the focus marker's cell in the shown view, -1 when no
  // cell shows it (a month view of fewer weeks).
  int FocusedCell() const;
  // The state of cell Cell (grid index) of the shown view, today being
  // Today; Paint and the screen-reader description both read it. A Cell
  // outside [0, Layout().CellCount()) gives a cell that is not Enabled.
  TCellState CellState(int Cell, TDaySerial Today) const;
  // The page of View that Month or Day lies on, numbered from year 0 and
  // one more a page: its month (dmMonth), its year (dmYear) or its decade
  // (dmDecade). Two days show on the same page exactly when these are equal.
  static long long PeriodOf(TDisplayMode View, std::chrono::year_month Month);
  static long long PeriodOf(TDisplayMode View, TDaySerial Day) {
    return PeriodOf(View, MonthOf(Day));
  }
  // The caption of View showing Month ("March 2021", "2021", "2020 – 2029"),
  // and the one after paging back (Forward false) or on; empty when the
  // view cannot page that way.
  std::string CaptionOf(TDisplayMode View, std::chrono::year_month Month) const;
  std::string PageCaption(bool Forward) const;

  // Input from the face, in the control's pixels. PointerDown says what it
  // pressed: a paging button (IsPagingButton) pages again at each
  // PointerRepeat while it stays down.
  THit PointerDown(TPoint Point);
  // While the pointer stays down on a paging button the face calls this at
  // its key-repeat pace; it pages again.
  void PointerRepeat();
  void PointerUp();
  void PointerMove(TPoint Point);
  void PointerLeave();
  // Wheel turned by Delta eighths of a degree, away from the user positive.
  // Partial deltas add up; each whole notch pages once, away = back.
  void Wheel(int Delta);
  // Whether the key was used.
  bool KeyDown(TKey Key);

  TCalendarLayout Layout() const;
  THit HitTest(TPoint Point) const;
  // The day under Point in the month view and its cell (where a tooltip for
  // it goes); none elsewhere and for a cell beyond the years 1 to 9999.
  std::optional<TDayCell> DayAt(TPoint Point) const;
  // The locale's words the model was given.
  const TCalendarText& Text() const { return m_Text; }
  // The header's text and font (shrunk only when the text would not fit
  // beside the buttons), and the day-name row, first column first.
  const std::string& Caption() const { return m_Caption; }
  const TFont& CaptionFont() const { return m_CaptionFont; }
  int CaptionPixels() const { return m_CaptionPixels; }
  const std::array<std::string, kColumnCount>& DayNames() const { return m_DayNames; }
  // The fonts of the day-name row and of the year view's month names: the
  // stored ones, shrunk only when a name would not fit its cell.
  const TFont& DayNamesFont() const { return m_DayNamesFont; }
  const TFont& MonthNamesFont() const { return m_MonthNamesFont; }
  // The year view's month names, January first: the locale's short names,
  // or the months' numbers where those would not fit even at the smallest
  // size.
  const std::array<std::string, kYearCellCount>& MonthNames() const { return m_MonthNames; }
  // The cell the pointer rests on, -1 for none.
  int HoverCell() const { return m_HoverCell; }
  // The day under the resting pointer in the month view and its cell, none
  // elsewhere: DayAt the pointer. It changes when the pointer moves and
  // when the view changes under it (paging, zooming, resizing);
  // OnHoverDayChanged is raised then, once an input is done and before
  // OnInvalidate, so that a face hides or renews what it shows for the day
  // (a tooltip).
  std::optional<TDayCell> HoverDay() const { return m_HoverDay; }
  std::function<void()> OnHoverDayChanged;

  // Draws the whole control on Canvas, raising OnDrawDayItem for each day
  // cell before it is drawn. Each cell is decided in this order:
  //   background: TodayColor for today (HighlightToday), else Color for the
  //     shown period, DisabledColor for the days of other months and the
  //     years outside the decade; the handler may replace it; a selected
  //     day not today is tinted a fifth towards TodayColor;
  //   number colour: clHighlightText for today, else the font's; the
  //     handler's choice wins;
  //   frames: selected: 2 pixels of TodayColor, or 1 pixel of the number's
  //     colour inside today's cell; focus marker (with the keyboard focus
  //     only): dotted, in clWindowText, or the number's colour on today,
  //     3 pixels in or nearer the cell's edge as the text needs, so that a
  //     pixel stays clear between it and the text;
  //     hover: 1 pixel of TodayColor half-mixed with the background, so it
  //     never reads as another month's day.
  void Paint(TCanvas& Canvas);

 private:
  // While one lives, Invalidate only notes that something changed, and the
  // day under the pointer may change unannounced; the outermost, as it goes,
  // raises OnHoverDayChanged and OnInvalidate once each if need be. Every
  // public call that may change more than one thing holds one, so that an
  // input repaints (and rebuilds a screen reader's description) once.
  class TBatch {
   public:
    explicit TBatch(TCalendarModel& Model);
    ~TBatch();
    TBatch(const TBatch&) = delete;
    TBatch& operator=(const TBatch&) = delete;

   private:
    TCalendarModel& m_Model;
    std::optional<TDayCell> m_HoverDay;  // as the outermost found it
  };

  void Invalidate();
  static THit HitIn(const TCalendarLayout& L, TPoint Point);
  std::optional<TDayCell> DayIn(const TCalendarLayout& L, int Cell) const;
  int CellCount() const;  // Layout().CellCount(), without the layout
  void Select(std::optional<TDaySerial> Day);
  void ShowMonth(std::chrono::year_month Month);
  void MoveTo(std::chrono::year_month Month);
  long long PageBy(long long Pages);
  void MoveFocus(TDaySerial Day);
  TDaySerial PeriodEnd(bool Last) const;
  void KeepFocusInView();
  void ViewChanged();
  void FitCaption();
  void FitNames();
  void UpdateHover();
  TRect FocusMarker(const TRect& Cell, std::string_view Text, const TFont& Font) const;
  void PaintMonth(TCanvas& Canvas, const TCalendarLayout& L, TDaySerial Today);
  void PaintYearOrDecade(TCanvas& Canvas, const TCalendarLayout& L, TDaySerial Today);
  void PaintButton(TCanvas& Canvas, const TRect& Rect, bool Up, bool Enabled, bool Hot);
  void PaintFrames(TCanvas& Canvas, const TRect& Rect, TColor Background, bool Today,
                   bool Selected, bool Focused, bool Hover, TColor Ink,
                   std::string_view Text, const TFont& Font);
  TColor Resolve(TColor Color) const;
  // An enabled cell's background before the draw event: TodayColor for
  // today (HighlightToday), Color in the shown period, else DisabledColor.
  TColor CellBackground(const TCellState& S) const;
  std::chrono::year_month LowestMonth() const;
  std::chrono::year_month HighestMonth() const;

  const TCalendarText& m_Text;
  TTodayFunction m_Today;
  TObject* m_Sender = nullptr;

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

  int m_Width = kDefaultWidth, m_Height = kDefaultHeight;
  TSystemColors m_SystemColors;    // as the face gave them
  TSystemColors m_DrawColors;      // readable on Color
  bool m_HasFocus = false;

  std::chrono::year_month m_Month;
  std::optional<TDaySerial> m_Selected;
  TDaySerial m_Focused;
  std::optional<TDaySerial> m_PaintedToday;
  int m_HoverCell = -1;
  std::optional<TPoint> m_Pointer;  // where the pointer rests, none when it left
  std::optional<TDayCell> m_HoverDay;
  int m_Batches = 0;       // TBatch objects alive
  bool m_Invalid = false;  // Invalidate was called under them
  TPart m_HoverPart = TPart::None;
  TPart m_PressedButton = TPart::None;
  int m_WheelRemainder = 0;  // angle delta short of a whole notch

  std::string m_Caption;
  TFont m_CaptionFont;
  int m_CaptionPixels = 12;
  std::array<std::string, kColumnCount> m_DayNames;
  std::array<std::string, kYearCellCount> m_MonthNames;
  TFont m_DayNamesFont;
  TFont m_MonthNamesFont;
};

}  // namespace koyomi
