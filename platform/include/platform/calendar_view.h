// TCalendarView: the month calendar control. Its behaviour and properties
// are the calendar model's; the face draws it and passes input in.
#pragma once

#include <memory>
#include <string>

#include "control/accessibility.h"
#include "control/calendar_model.h"
#include "platform/forms.h"

namespace koyomi::platform {

using koyomi::TCalendarText;
using koyomi::TCellItemViewInfo;
using koyomi::TDrawViewInfoEvent;
using koyomi::TDrawViewInfoParams;
using koyomi::THeaderInfo;
using koyomi::THolidayLookup;
using koyomi::THolidayNames;

// The words of the desktop's locale and the face's text measure. The first
// base of TCalendarView, so that they exist before the model reads them.
class TLocaleTextHolder {
 protected:
  TLocaleTextHolder();
  ~TLocaleTextHolder();
  std::unique_ptr<TCalendarText> m_LocaleText;
};

// The mouse rests on Day in the month view; Hint (UTF-8), empty on entry,
// becomes its tooltip.
using TDayHintEvent = std::function<void(TObject* Sender, TDaySerial Day, std::string& Hint)>;

// Today from the system clock in local time, the control's default today.
TDaySerial SystemToday();

class TCalendarView : private TLocaleTextHolder, public TControl, public TCalendarModel {
 public:
  explicit TCalendarView(TComponent* Owner);
  ~TCalendarView() override;

  void SetBounds(int Left, int Top, int Width, int Height) override;

  // The locale's words, as the control shows them.
  const TCalendarText& LocaleText() const { return *m_LocaleText; }

  TDayHintEvent OnDayHint;
  // The tooltip for Day (DayAt or HoverDay): what OnDayHint makes of it,
  // empty for none and for no day.
  std::string HintFor(const std::optional<TDayCell>& Day);
  // The holiday names a screen reader hears with each day; default none.
  THolidayLookup OnHolidayNames;

  // Default: the system clock in local time (also for an empty function).
  void SetToday(TTodayFunction Today);

  // The language spoken to screen readers: Japanese when the caption's words
  // are, else English.
  TLanguage Language() const;
  // What a screen reader is told about the shown view. Builds it anew: one
  // holiday look-up per day shown.
  TAccessibleView Describe() const;
};

}  // namespace koyomi::platform
