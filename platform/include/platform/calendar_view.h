// TCalendarView: the month calendar control. It holds the calendar core's
// control (its model, what readers are told, the tooltip and the paths of
// input) and the face that shows it: the face maps its toolkit's events
// onto the control and does what the control asks.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "control/calendar_control.h"
#include "platform/forms.h"
#include "platform/notification_area.h"
#include "platform/settings.h"
#include "settings/notification_area.h"

namespace koyomi::platform {

using koyomi::TCalendarControl;
using koyomi::TCalendarFace;
using koyomi::TCalendarModel;
using koyomi::TCalendarText;
using koyomi::TCellItemViewInfo;
using koyomi::TDrawViewInfoEvent;
using koyomi::TDrawViewInfoParams;
using koyomi::THeaderInfo;
using koyomi::THolidayLookup;
using koyomi::THolidayNames;
using koyomi::TWindowOptions;

// What a face makes for its calendar control: its side of the control (the
// window), the locale's words, the face the control talks to, how its
// readers' tree holds the cells, the desktop's colours.
struct TCalendarFaceParts {
  std::unique_ptr<TControl::TImpl> Impl;
  std::unique_ptr<TCalendarText> Text;
  std::unique_ptr<TCalendarFace> Face;
  koyomi::TReaderCells Cells = koyomi::TReaderCells::BySlot;
  TSystemColors Colors;
};

// Defined by the face: its parts of a new calendar control of Owner.
TCalendarFaceParts NewCalendarFace(TComponent* Owner);
// Defined by the face: the date now on the system's clock, in the user's
// time zone. The control's today follows it unless the form sets its own.
std::chrono::year_month_day SystemLocalDate();

class TCalendarView : public TControl {
 public:
  // The face's parts (NewCalendarFace), then the rest here. Defined by the
  // face, where its side of the control is a complete type.
  explicit TCalendarView(TComponent* Owner);
  ~TCalendarView() override;

  void SetBounds(int Left, int Top, int Width, int Height) override;

  // The control's state and behaviour (its properties, paging, selection,
  // layout), and the control the face shows.
  TCalendarModel& Model() { return m_Control.Model(); }
  const TCalendarModel& Model() const { return m_Control.Model(); }
  TCalendarControl& Control() { return m_Control; }

  // The properties the form sets, held by the model. Date: the selected
  // day, 0 when none; setting a date of the years 1 to 9999 (its time of
  // day dropped) selects it and shows its month, any other is ignored.
  TDate Date() const;
  void SetDate(TDate Value);
  const TFont& Font() const { return Model().Font(); }
  void SetFont(const TFont& Font) { Model().SetFont(Font); }
  const THeaderInfo& HeaderInfo() const { return Model().HeaderInfo(); }
  void SetHeaderInfo(const THeaderInfo& Info) { Model().SetHeaderInfo(Info); }

  // The locale's words, as the control shows them.
  const TCalendarText& LocaleText() const { return *m_Text; }

  // Raised for each day cell of the month view before it is drawn (see
  // PaintCalendar), with this control as Sender.
  TDrawViewInfoEvent OnDrawDayItem;
  // The holiday names of a day, which its tooltip shows and a screen reader
  // hears with it; default none.
  THolidayLookup OnHolidayNames;

  // Default: the system clock in local time (also for an empty function).
  void SetToday(TTodayFunction Today);

  // The options the user sets through the control's context menu (see
  // settings/window_options.h); default none. The control grows by its
  // week-number column and 六曜 lines (ExtraSizeFor) beyond the bounds
  // set, and the form it lies in grows with it and stays on top
  // (fsStayOnTop) for AlwaysOnTop.
  TWindowOptions Options() const { return m_Menu.Options(); }
  void SetOptions(const TWindowOptions& Options);
  // Raised after the user changed an option through the menu, once the
  // control and its form have taken it and the user's settings kept it.
  TNotifyEvent OnOptionsChanged;
  // The user's settings the view starts from and keeps each change in, for
  // as long as it lives; none by default. Nothing to apply when they set
  // nothing: the form stays as stored. Each problem with them shows in the
  // control as a notice too (TCalendarControl::SetNotice).
  void KeepSettings(std::unique_ptr<TUserSettings> Settings);

  // The zoom the options and the face's monitor give (ZoomFactor): every
  // size of the control and of its form, in the face's pixels, is the
  // stored one times this; 1 until options are taken.
  double Zoom() const { return m_Zoom; }

  // The icon in the notification area, while ShowInNotificationArea holds
  // (nullptr otherwise): today's number and tip, renewed with the clock.
  TNotificationIcon* NotificationIcon() const { return m_Icon.get(); }

  // The bounds set, without the options' growth and the zoom.
  int StoredWidth() const { return m_StoredWidth; }
  int StoredHeight() const { return m_StoredHeight; }

 protected:
  TCalendarView(TComponent* Owner, TCalendarFaceParts&& Parts);

 private:
  void TakeOptions();
  void PlaceControl();
  void TakeNotificationArea();
  void TakeStartAtSignIn();
  void RenewIcon();
  void Do(koyomi::TWindowAction Action);

  std::unique_ptr<TCalendarText> m_Text;
  TTodayFunction m_Clock;
  TCalendarControl m_Control;
  koyomi::TWindowMenu m_Menu;
  std::unique_ptr<TCalendarFace> m_Face;
  std::unique_ptr<TUserSettings> m_Settings;
  int m_StoredLeft = 0, m_StoredTop = 0, m_StoredWidth = 0, m_StoredHeight = 0;
  double m_Zoom = 1;
  // The form's client size at 100 % without the options' growth, as first
  // found; -1 before.
  int m_FormWidth = -1, m_FormHeight = -1;
  koyomi::TExtraSize m_Grown;  // by the options, as last taken
  std::unique_ptr<TNotificationIcon> m_Icon;
  TDaySerial m_IconDay = 0;  // the day the icon shows
  bool m_StartsAtSignIn = false;  // as last set
  bool m_Hidden = false;          // in the notification area, by the user
};

}  // namespace koyomi::platform
