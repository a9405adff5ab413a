// The parts of TCalendarView every face shares: what screen readers are told.
#include "platform/calendar_view.h"

namespace koyomi::platform {

TLanguage TCalendarView::Language() const {
  return LocaleText().Language();
}

TAccessibleView TCalendarView::Describe() const {
  return DescribeCalendar(*this, Today(), Language(), OnHolidayNames);
}

}  // namespace koyomi::platform
