#include "koyomi-cal/check.h"

#include "calendar/almanac_text.h"
#include "koyomi-cal/holiday_list.h"
#include "koyomi/holidays.h"

namespace koyomi::cal {

TDayReport ReportDay(std::chrono::year_month_day Date, TLanguage Lang) {
  TDayReport Report{false, {}};
  const std::u16string_view Holiday = HolidayName(Date);
  if (!Holiday.empty()) {
    Report.Holiday = true;
    Report.Text = DisplayName(Holiday, Lang) + '\n';
  }
  const TAlmanacDay Day = AlmanacDay(Date);
  for (const std::string_view Name : {Day.SolarTerm, Day.SeasonalDay})
    if (!Name.empty()) (Report.Text += AlmanacNameText(Lang, Name)) += '\n';
  (Report.Text += LunisolarText(Lang, Day.Lunisolar)) += '\n';
  (Report.Text += RokuyoText(Lang, Day.Rokuyo)) += '\n';
  if (Day.Era) (Report.Text += EraYearText(Lang, *Day.Era)) += '\n';
  return Report;
}

}  // namespace koyomi::cal
