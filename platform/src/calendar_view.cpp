// The parts of TCalendarView every face shares: its size and clock handed to
// the model, and what screen readers are told.
#include "platform/calendar_view.h"

#include <utility>

namespace koyomi::platform {

void TCalendarView::SetBounds(int Left, int Top, int Width, int Height) {
  TControl::SetBounds(Left, Top, Width, Height);
  SetSize(Width, Height);
}

// The model repaints and tells screen readers through OnInvalidate.
void TCalendarView::SetToday(TTodayFunction Today) {
  TCalendarModel::SetToday(Today ? std::move(Today) : TTodayFunction(SystemToday));
}

std::string TCalendarView::HintFor(const std::optional<TDayCell>& Day) {
  std::string Hint;
  if (Day && OnDayHint) OnDayHint(this, Day->Day, Hint);
  return Hint;
}

TLanguage TCalendarView::Language() const {
  return LocaleText().Language();
}

TAccessibleView TCalendarView::Describe() const {
  return DescribeCalendar(*this, Today(), Language(), OnHolidayNames);
}

}  // namespace koyomi::platform
