// The month calendar control's properties and state without a toolkit: what
// it shows (the month, year and decade views), the selection and the focus
// marker, and what the pointer, the wheel, the keys and a screen reader's
// requests do to them. Where each part lies is its layout
// (control/calendar_layout.h), how it is drawn its painting
// (control/calendar_paint.h).
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "calendar/calendar_grid.h"
#include "control/calendar_layout.h"
#include "koyomi/almanac.h"
#include "control/face.h"
#include "control/graphics.h"
#include "control/object.h"

namespace koyomi {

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

// One cell of the shown view, as the picture, what a screen reader is told
// and every request about a cell take it.
struct TCellState {
  // The cell holds a day, month or year of the years 1 to 9999. A cell
  // beyond them is drawn blank, offered to no reader and does nothing; the
  // rest of its state is then false and 0.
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

// The day and month names, in forms and sizes that fit their cells.
struct TFittedNames {
  std::array<std::string, kColumnCount> DayNames;  // first column first
  TFont DayNamesFont;
  // By TRokuyo: each day's 六曜 under its number, its full name where every
  // one fits a cell ("先負"), else its short form ("SB").
  std::array<std::string, 6> RokuyoNames;
  TFont RokuyoFont;
  // January first: the locale's short names, or the months' numbers where
  // those would not fit even at the smallest size.
  std::array<std::string, kYearCellCount> MonthNames;
  TFont MonthNamesFont;
};

class TCalendarModel {
 public:
  enum TDisplayMode { dmMonth, dmYear, dmDecade };
  enum TSelectionMode { smNone, smSingle, smMultiple };
  // The keys the control answers. Home and End go to the first and last
  // day of the shown month (the first and last month or year of the shown
  // year or decade); ZoomOut and ZoomIn are Ctrl+Up and Ctrl+Down. Menu (the
  // context-menu key) and F10 are the control's (TCalendarControl): the
  // model uses neither.
  enum class TKey {
    Left, Right, Up, Down, PageUp, PageDown, Enter, Space, Home, End, ZoomOut, ZoomIn, Menu, F10
  };
  enum class TPart { None, Caption, PrevButton, NextButton, Cell, WeekNumber };
  struct THit {
    TPart Part = TPart::None;
    int Cell = -1;  // for TPart::Cell; the row for TPart::WeekNumber
    // A paging button, which pages again while held (PointerRepeat).
    bool IsPagingButton() const { return Part == TPart::PrevButton || Part == TPart::NextButton; }
    bool operator==(const THit&) const = default;
  };

  // One notch of a common mouse wheel, in eighths of a degree.
  static constexpr int kWheelNotch = 120;
  // The control's size until a face sets another, in pixels.
  static constexpr int kDefaultWidth = 209;
  static constexpr int kDefaultHeight = 236;

  // Text must outlive the model. Today defaults to the epoch's day.
  explicit TCalendarModel(const TCalendarText& Text, TTodayFunction Today = {});
  TCalendarModel(const TCalendarModel&) = delete;
  TCalendarModel& operator=(const TCalendarModel&) = delete;

  // Groups calls into one input. While one lives the model only notes what
  // changed; the outermost, as it goes, lays the view out again if need be,
  // finds what lies under the resting pointer, then raises
  // OnHoverDayChanged and OnInvalidate, each once and only if need be. Every
  // public call holds one; a face holds one over calls that make one input
  // together (a press that takes the keyboard focus first).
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

  // The selected day, none when none. SetDate selects a day of the years 1
  // to 9999, puts the focus marker on it and shows its month; any other day
  // is ignored.
  std::optional<TDaySerial> Selected() const { return m_Selected; }
  void SetDate(TDaySerial Day);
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
  // A column of ISO 8601 week numbers before the first weekday column of the
  // month view, in grey: each row's is that of its Monday. Default false.
  bool ShowWeekNumbers() const { return m_ShowWeekNumbers; }
  void SetShowWeekNumbers(bool Show);
  // Each day's 六曜 small under its number in the month view, in the
  // number's colour; each row is taller by a line for it. Default false.
  bool ShowRokuyo() const { return m_ShowRokuyo; }
  void SetShowRokuyo(bool Show);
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
  // Today for a paint beginning: TodayChanged compares the clock with it
  // from then on.
  TDaySerial StartPaint();

  // The selection changed.
  TNotifyEvent OnChange;
  // Something shown changed: the face repaints (and tells screen readers).
  // Raised once for each input, setter or request that changed anything,
  // after it is done and after OnChange, and never for one that changed
  // nothing; a handler must not throw. The default does nothing.
  std::function<void()> OnInvalidate;
  // What events name as their Sender; default none.
  TObject* Sender() const { return m_Sender; }
  void SetSender(TObject* Sender) { m_Sender = Sender; }

  // The face's surroundings: the control's size in pixels (default
  // kDefaultWidth x kDefaultHeight), the desktop's colours, whether the
  // control has the keyboard focus (the focus marker shows only then). The
  // locale's words may have changed when LocaleChanged is called.
  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  void SetSize(int Width, int Height);
  void SetSystemColors(const TSystemColors& Colors);
  bool HasFocus() const { return m_HasFocus; }
  void SetHasFocus(bool Focus);
  void LocaleChanged();
  // Drawn in the desktop's dark or high-contrast scheme when it has one
  // (SchemeFor), rather than in the control's own colours; default false.
  bool FollowDesktopColours() const { return m_FollowDesktopColours; }
  void SetFollowDesktopColours(bool Follow);
  // The colours the control is drawn in, from the desktop's colours, Color
  // and FollowDesktopColours; made anew when one of them changes.
  const TColorScheme& Scheme() const { return m_Scheme; }
  // The fixed colour Color draws with on this control (Scheme().Draw): in
  // its own scheme the desktop's colours, or the light set where those
  // would not read on Color.
  TColor Resolve(TColor Color) const { return m_Scheme.Draw(Color); }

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
  // Today's month in the month view, the focus marker on today (within the
  // year limits); the selection stays as it is.
  void GoToToday();
  // Nothing selected; the focus marker stays.
  void ClearSelection();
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
  // something they could act on (a cell that is not Enabled, a month or
  // year to select, or selection off: false, nothing done).
  bool FocusCell(int Cell);
  bool SelectCell(int Cell, bool Selected = true);
  // The grid index of the focus marker's cell in the shown view, -1 when no
  // cell shows it (a month view of fewer weeks).
  int FocusedCell() const;
  // The state of cell Cell (grid index) of the shown view, today being
  // Today (without it, no cell is today's): the one answer to which day a
  // cell holds and whether it may be used. A Cell outside [0,
  // Layout().CellCount()) gives a cell that is not Enabled.
  TCellState CellState(int Cell, std::optional<TDaySerial> Today = std::nullopt) const;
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
  void PointerRepeat();
  void PointerUp();
  void PointerMove(TPoint Point);
  void PointerLeave();
  // Wheel turned by Delta eighths of a degree, away from the user positive.
  // Partial deltas add up; each whole notch pages once, away = back.
  void Wheel(int Delta);
  // Whether the key was used.
  bool KeyDown(TKey Key);

  // Where the parts lie now: made anew when an input has changed what it
  // depends on (the size, the header fonts, the view, the caption).
  const TCalendarLayout& Layout() const { return m_Layout; }
  THit HitTest(TPoint Point) const;
  // The day under Point in the month view and its cell (where a tooltip for
  // it goes); none elsewhere and for a cell that is not Enabled.
  std::optional<TDayCell> DayAt(TPoint Point) const;
  // The locale's words the model was given.
  const TCalendarText& Text() const { return m_Text; }
  // The header's text.
  const std::string& Caption() const { return m_Caption; }
  // The day-name row and the year view's month names, in forms and sizes
  // that fit their cells: fitted again when the size, the fonts or the
  // words change.
  const std::array<std::string, kColumnCount>& DayNames() const { return m_Names.DayNames; }
  const TFont& DayNamesFont() const { return m_Names.DayNamesFont; }
  const std::array<std::string, kYearCellCount>& MonthNames() const { return m_Names.MonthNames; }
  const TFont& MonthNamesFont() const { return m_Names.MonthNamesFont; }
  // A 六曜 as the month view writes it under a day's number, and its font.
  const std::string& RokuyoName(TRokuyo Value) const {
    return m_Names.RokuyoNames[static_cast<std::size_t>(Value)];
  }
  const TFont& RokuyoFont() const { return m_Names.RokuyoFont; }
  // The ISO week number row Row of the month view shows, none for a row
  // whose Monday lies outside the years 1 to 9999.
  std::optional<int> WeekNumberOf(int Row) const;
  // The cell the pointer rests on, -1 for none, and the part.
  int HoverCell() const { return m_HoverCell; }
  TPart HoverPart() const { return m_HoverPart; }
  // The paging button held down, TPart::None when none.
  TPart PressedButton() const { return m_PressedButton; }
  // The day under the resting pointer in the month view and its cell, none
  // elsewhere: DayAt the pointer. It changes when the pointer moves and
  // when the view changes under it (paging, zooming, resizing);
  // OnHoverDayChanged is raised then, once an input is done and before
  // OnInvalidate, so that a face hides or renews what it shows for the day
  // (a tooltip).
  std::optional<TDayCell> HoverDay() const { return m_HoverDay; }
  std::function<void()> OnHoverDayChanged;

 private:
  void Invalidate() { m_Invalid = true; }
  void TakeScheme();
  void Settle();
  static THit HitIn(const TCalendarLayout& L, TPoint Point);
  std::optional<TDayCell> DayIn(const TCalendarLayout& L, int Cell) const;
  int CellCount() const;  // Layout().CellCount(), as the view now stands
  void Select(std::optional<TDaySerial> Day);
  void SetFocused(TDaySerial Day);
  void ShowMonth(std::chrono::year_month Month);
  void MoveTo(std::chrono::year_month Month);
  long long PageBy(long long Pages);
  void MoveFocus(TDaySerial Day);
  TDaySerial PeriodEnd(bool Last) const;
  void KeepFocusInView();
  void ViewChanged();
  void FitNames();
  void UpdateHover();
  std::chrono::year_month LowestMonth() const;
  std::chrono::year_month HighestMonth() const;

  const TCalendarText& m_Text;
  TTodayFunction m_Today;
  TObject* m_Sender = nullptr;

  TDisplayMode m_DisplayMode = dmMonth;
  TDaysOfWeek m_FirstDayOfWeek = dwSunday;
  int m_Weeks = kMaxWeekCount;
  bool m_ShowDayOfWeek = true;
  bool m_ShowWeekNumbers = false;
  bool m_ShowRokuyo = false;
  bool m_HighlightToday = true;
  TColor m_TodayColor = clTodayFill;
  TSelectionMode m_SelectionMode = smSingle;
  TColor m_Color = clWhite;
  TColor m_DisabledColor = clBtnFace;
  bool m_ShowFirstOfGroupLabel = false;
  int m_FirstYear = 0, m_LastYear = 0, m_MinYear = 0, m_MaxYear = 0;
  TFont m_Font;
  THeaderInfo m_HeaderInfo;

  int m_Width = kDefaultWidth, m_Height = kDefaultHeight;
  TSystemColors m_SystemColors;    // as the face gave them
  bool m_FollowDesktopColours = false;
  TColorScheme m_Scheme;
  bool m_HasFocus = false;

  std::chrono::year_month m_Month;
  std::optional<TDaySerial> m_Selected;
  TDaySerial m_Focused;
  std::optional<TDaySerial> m_PaintedToday;
  int m_HoverCell = -1;
  std::optional<TPoint> m_Pointer;  // where the pointer rests, none when it left
  std::optional<TDayCell> m_HoverDay;
  TPart m_HoverPart = TPart::None;
  TPart m_PressedButton = TPart::None;
  int m_WheelRemainder = 0;  // angle delta short of a whole notch

  // What the batches alive noted: a repaint is due, the layout is to be
  // made anew, what lies under the pointer is to be found again.
  int m_Batches = 0;
  bool m_Invalid = false;
  bool m_Relayout = false;
  bool m_Rehover = false;

  std::string m_Caption;
  TFittedNames m_Names;
  TCalendarLayout m_Layout;
};

}  // namespace koyomi
