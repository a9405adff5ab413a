// The calendar control as a face shows it: the model, what screen readers
// are told, the tooltip, and the one path from each kind of input into the
// model. Every input is one layout, one repaint and at most one announcement
// pass. A face maps its toolkit's events onto the calls here and does what
// TCalendarFace asks; it decides nothing of its own.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "control/calendar_paint.h"
#include "control/reader_session.h"
#include "control/tooltip.h"

namespace koyomi {

class TCalendarControl;

// An item of the context menu, as whoever fills the menu makes it.
struct TMenuItem {
  // 0 or more, the filler's own; none: a submenu when Items holds its items,
  // else a separator.
  std::optional<int> Command;
  std::string Text;  // UTF-8, in the window's language
  bool Checkable = false;
  bool Checked = false;
  // One of a group of items of which one is checked (a radio mark): the
  // items of one submenu, or those between two separators.
  bool Radio = false;
  std::vector<TMenuItem> Items = {};  // a submenu's, in order
  bool operator==(const TMenuItem&) const = default;
};

// What the control asks of the face that shows it.
class TCalendarFace {
 public:
  enum class TTimer {
    Repeat,     // a held paging button pages again
    TodayPoll,  // today's mark follows the clock
  };

  // A face that goes first leaves its control without one.
  virtual ~TCalendarFace();
  // Paint the whole control (TCalendarControl::Paint) when the toolkit next
  // paints.
  virtual void Repaint() = 0;
  // Call TCalendarControl::Settle once the current input is handled, after
  // whatever the toolkit itself tells readers of it.
  virtual void SettleLater() = 0;
  // Call TCalendarControl::TimerFired(Timer) in Ms milliseconds, and every
  // Ms after: a timer started again starts afresh.
  virtual void StartTimer(TTimer Timer, int Ms) = 0;
  virtual void StopTimer(TTimer Timer) = 0;
  // Give the control the keyboard focus (FocusChanged follows).
  virtual void TakeFocus() = 0;
  // Show Tip (control/tooltip.h) as it says, until HideTip: the control
  // decides how long it stays, the face's toolkit should not take it away
  // earlier; a tip shown again replaces the one shown.
  virtual void ShowTip(const TTip& Tip) = 0;
  virtual void HideTip() = 0;
  // Show Items as the toolkit's own context menu at At (the control's
  // pixels), run it as the toolkit runs its menus (the mouse, the keys, a
  // screen reader), and say which item's command was chosen: none when it
  // was dismissed.
  virtual std::optional<int> ShowMenu(const std::vector<TMenuItem>& Items, TPoint At) = 0;
  // The monitor's scale the control is shown at, as the face's own pixels
  // go: 1 at 96 dots per inch, 2 at 192 (what Follow the Screen zooms to).
  // The face calls TCalendarControl::ScreenChanged when it changes (the
  // window moved to another monitor, the desktop's scale changed).
  virtual double ScreenScale() const { return 1; }
  // Device pixels to one of the face's own (a toolkit's logical pixels):
  // 1 where the face works in device pixels.
  virtual double PixelRatio() const { return 1; }
  // Whether a screen reader hears the face's events now.
  virtual bool ReaderListening() const = 0;
  // One announcement as the face's accessibility events.
  virtual void Announce(const TAnnouncement& Announcement) = 0;

 protected:
  // The control this face shows, from SetFace on; nullptr before and after:
  // the face passes its toolkit's input on only while there is one.
  TCalendarControl* Control() const { return m_Control; }

 private:
  friend class TCalendarControl;
  TCalendarControl* m_Control = nullptr;
};

class TCalendarControl {
 public:
  // The pace of a held paging button: the first repeat after
  // kRepeatDelayMs, then every kRepeatMs.
  static constexpr int kRepeatDelayMs = 300;
  static constexpr int kRepeatMs = 100;
  // How often the clock is asked: today's mark moves within a minute of
  // midnight.
  static constexpr int kTodayPollMs = 60'000;

  // Text must outlive the control.
  TCalendarControl(const TCalendarText& Text, TTodayFunction Today, TReaderCells Cells);
  TCalendarControl(const TCalendarControl&) = delete;
  TCalendarControl& operator=(const TCalendarControl&) = delete;

  TCalendarModel& Model() { return m_Model; }
  const TCalendarModel& Model() const { return m_Model; }
  TReaderSession& Reader() { return m_Reader; }

  // The face that shows the control, from when it can do what TCalendarFace
  // asks until it goes (nullptr): the clock's poll starts with it.
  void SetFace(TCalendarFace* Face);
  ~TCalendarControl() { SetFace(nullptr); }

  // The context menu: its items as it opens (no function, no menu), and
  // what is done with the command chosen from it, within the same input.
  std::function<std::vector<TMenuItem>()> MenuItems;
  std::function<void(int Command)> OnMenuCommand;

  // What the form supplies: the day cells' draw event and the holiday names
  // of a day, which its tooltip shows and readers hear. A day's tooltip is
  // its DayWords' Tip unless HintOf is given, whose text replaces it (empty:
  // no tooltip for that day).
  TDrawViewInfoEvent OnDrawDayItem;
  std::function<std::string(TDaySerial Day)> HintOf;
  THolidayLookup& Holidays() { return m_Reader.Holidays; }
  // The tooltip a day has, as the control would show it: empty for none.
  std::string TipOf(TDaySerial Day) const;
  // Raised after each poll of the clock (the face's TodayPoll timer), once
  // the model has taken a new day: whatever else shows today follows it.
  std::function<void()> OnClockPolled;

  // Input, as the face's toolkit reports it. A press takes the keyboard
  // focus; a paging button pressed pages again while held (the face's
  // Repeat timer). Key Up and Down with Control zoom out and in; the Menu
  // key and Shift+F10 open the context menu (where the toolkit turns the
  // Menu key into its own request for it, the face passes that on as
  // ContextMenu; Shift+F10 is always passed as a key).
  void Press(TPoint At);
  void Release();
  void Move(TPoint At);
  void Leave();
  void Wheel(int Delta);
  bool Key(TCalendarModel::TKey Key, bool Control = false, bool Shift = false);
  void FocusChanged(bool Focus);
  void TimerFired(TCalendarFace::TTimer Timer);
  // The toolkit's moment for a tooltip at At (the pointer has rested
  // there): the day's, as for a move onto it, or the caption's.
  void TipWanted(TPoint At);
  // The user asked for the context menu: with the mouse at At (a right
  // click, which takes the keyboard focus as a press does), or from the
  // keyboard (the Menu key, Shift+F10), none: the menu opens at the focus
  // marker's cell. What is chosen is passed on (OnMenuCommand).
  void ContextMenu(std::optional<TPoint> At);
  // The face's surroundings changed. Points and sizes from the face, and
  // those given to it (ShowTip, ShowMenu), are its device pixels: the
  // model's are those of the 100 % picture, mapped by Scale.
  void Resize(int Width, int Height);
  // The factor from the model's pixels to the face's device pixels; 1 by
  // default. The face repaints; a tooltip shown goes, its place and font
  // being the old factor's.
  void SetScale(double Factor);
  const TScale& Scale() const { return m_Scale; }
  // The face's ScreenScale or PixelRatio changed: OnScreenChanged is raised
  // for whoever decides the zoom.
  void ScreenChanged();
  std::function<void()> OnScreenChanged;
  void ColorsChanged(const TSystemColors& Colors);
  // Raised after the desktop's colours changed what the model is drawn in
  // (its Scheme), within the same call.
  std::function<void()> OnSchemeChanged;
  void LocaleChanged();
  // A notice for the user (a settings problem: its lines apart by '\n', in
  // the words given), drawn over the control's foot on a pale band, each
  // line wrapped to the control's width, until the next click or key, which
  // then does what it does (a click on the band itself only dismisses it);
  // empty: none.
  void SetNotice(std::string Text);
  const std::string& Notice() const { return m_Notice; }
  // The band's lines as drawn, and where it lies; none and empty without a
  // notice. At most the height below the header: lines beyond are cut.
  std::vector<std::string> NoticeLines() const;
  TRect NoticeRect() const;
  // What SettleLater asked for: the one announcement pass.
  void Settle();
  // The control drawn on Canvas, as the face paints it.
  void Paint(TCanvas& Canvas);

 private:
  friend class TCalendarFace;
  void Invalidated();
  void HoverDayChanged();
  void ShowTipFor(const std::optional<TDayCell>& Day);
  void ShowCaptionTip(bool Hovered);
  void HideTips();
  void Show(std::string Text, const TRect& Rect);
  void HideShown();
  void DismissTip();

  TCalendarModel m_Model;
  TScale m_Scale;
  // The size the face last gave, in its device pixels.
  int m_DeviceWidth = TCalendarModel::kDefaultWidth;
  int m_DeviceHeight = TCalendarModel::kDefaultHeight;
  TReaderSession m_Reader;
  TCalendarFace* m_Face = nullptr;
  bool m_Pressed = false;           // the pointer went down on the control
  bool m_SettlePending = false;     // SettleLater asked, Settle not yet run
  std::optional<TDaySerial> m_Tip;  // the day whose tooltip shows
  // The caption whose era shows in the tooltip, none when it shows none.
  std::optional<std::string> m_CaptionTip;
  std::optional<TTip> m_Shown;  // the tip the face shows
  bool m_InMenu = false;  // the face runs the context menu
  std::string m_Notice;
  void DismissNotice();
  void PaintNotice(TCanvas& Canvas) const;
};

}  // namespace koyomi
