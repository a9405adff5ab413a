// The core's own words (English or Japanese tables) and its rough measure
// of text, for faces that give no better.
#include "control/face.h"

#include <cmath>

namespace koyomi {

using std::chrono::year_month;

std::string TCalendarText::MonthCaption(year_month Month) const {
  return MonthOfYearName(Language(), Month);
}

std::string TCalendarText::YearCaption(int Year) const {
  return YearName(Language(), Year);
}

std::string TCalendarText::SpokenDay(TDaySerial Day) const {
  return DateName(Language(), ToYmd(Day));
}

std::string TCalendarText::ShortDayName(std::chrono::weekday Weekday) const {
  return std::string(ShortWeekdayName(Language(), Weekday));
}

std::string TCalendarText::NarrowDayName(std::chrono::weekday Weekday) const {
  const std::string Short = ShortDayName(Weekday);
  if (IsJapanese() || Short.empty()) return Short;
  return Short.substr(0, 1);  // the English table's names are ASCII
}

std::string TCalendarText::ShortMonthName(unsigned Month) const {
  return std::string(koyomi::ShortMonthName(Language(), Month));
}

int TCalendarText::TextWidth(const TFont&, int Pixels, std::string_view Text) const {
  // Latin letters take about 0.6 of the character height, CJK a whole one.
  double Width = 0;
  for (unsigned char C : Text) {
    if (C < 0x80) Width += 0.6 * Pixels;
    else if (C >= 0xC0) Width += Pixels;  // lead byte of a wider character
  }
  return static_cast<int>(std::ceil(Width));
}

}  // namespace koyomi
