// The main form: one month calendar whose day numbers are coloured by
// weekday and by the Japanese holidays. Written against the platform's
// face-neutral classes, so every face builds this one form.
#pragma once

#include <string>

#include "platform/calendar_view.h"
#include "platform/forms.h"

using koyomi::TObject;
using koyomi::platform::TCellItemViewInfo;
using koyomi::platform::TDrawViewInfoParams;

class TForm1 : public koyomi::platform::TForm {
 public:
  // Builds the form and its calendar with their values, and binds the
  // handlers to their events.
  TForm1();

  koyomi::platform::TCalendarView* CalendarView1;

  void FormShow(TObject* Sender);
  // Sunday red, Saturday blue, then red for a holiday; any other day keeps
  // the colour the control prepared.
  void CalendarView1DrawDayItem(TObject* Sender, TDrawViewInfoParams& DrawParams,
                                TCellItemViewInfo& CalendarViewViewInfo);
  // A day's holiday names, Japanese and English: the calendar's tooltip and
  // screen readers name the day's holiday by them.
  koyomi::THolidayNames CalendarView1HolidayNames(koyomi::TDaySerial Day);
};

extern TForm1* Form1;
