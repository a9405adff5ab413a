// The main form: one month calendar whose day numbers are coloured by
// weekday and by the Japanese holidays.
#pragma once

#include "platform/calendar_view.h"
#include "platform/forms.h"

// The signal and slot signatures of the stored form's connections name these
// types unqualified.
using koyomi::platform::TCellItemViewInfo;
using koyomi::platform::TDrawViewInfoParams;

class TForm1 : public koyomi::platform::TForm {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* Parent = nullptr);

  koyomi::platform::TCalendarView* CalendarView1;

 public slots:
  void FormShow(QObject* Sender);
  // Sunday red, Saturday blue, then red for a holiday; any other day keeps
  // the colour the control prepared.
  void CalendarView1DrawDayItem(QObject* Sender, TDrawViewInfoParams& DrawParams,
                                TCellItemViewInfo& CalendarViewViewInfo);
  // A holiday's name, with its English name when the window's language is not
  // Japanese.
  void CalendarView1DayHint(QObject* Sender, koyomi::platform::TDate Date, QString& Hint);
};

extern TForm1* Form1;
