// The core's own words (English or Japanese tables) and its rough measure
// of text, for faces that give no better.
#include "control/face.h"

#include <cmath>
#include <optional>
#include <string_view>

namespace koyomi {

using std::chrono::year_month;

namespace {

// The year and month counters of the languages that write the year first.
struct TCounters {
  // Views of string literals, which outlive any copy of the struct.
  std::string_view Year, Month;
};

// Matches the bare language code exactly. No value means the caption puts the month's name before
// the year.
std::optional<TCounters> CountersOf(std::string_view Language) {
  if (Language == "ja" || Language == "zh") return TCounters{"年", "月"};
  if (Language == "ko") return TCounters{"년", "월"};
  return std::nullopt;
}

}  // namespace

// March 2021 gives "2021年3月" for Japanese or Chinese, and the month's name, a space and "2021" for
// languages without counters.
std::string LocaleMonthCaption(const TLocaleNames& Names, year_month Month) {
  const unsigned M = static_cast<unsigned>(Month.month());
  const std::string Year = std::to_string(static_cast<int>(Month.year()));
  if (const auto Counters = CountersOf(Names.Language)) {
    // Korean sets the month apart: "2021년 3월".
    const std::string_view Gap = Names.Language == "ko" ? " " : "";
    return Year + std::string(Counters->Year) + std::string(Gap) + std::to_string(M) +
           std::string(Counters->Month);
  }
  // Month 3 gives index 14 % 12 = 2. The remainder keeps even a month of 0 inside the table, at
  // index 11.
  return Names.Months[(M + 11) % 12] + ' ' + Year;
}

std::string LocaleYearCaption(const TLocaleNames& Names, int Year) {
  const auto Counters = CountersOf(Names.Language);
  return std::to_string(Year) + std::string(Counters ? Counters->Year : "");
}

// Fills in the locale's date pattern, run by run of equal characters. With English names, "dddd, d
// MMMM yyyy" turns 5 March 2021 into "Friday, 5 March 2021". The weekday index counts from Sunday
// as 0, so the day tables must start there.
std::string LocaleLongDate(const TLocaleNames& Names, std::chrono::year_month_day Day) {
  const unsigned Month = static_cast<unsigned>(Day.month());
  const unsigned Weekday = std::chrono::weekday(std::chrono::sys_days(Day)).c_encoding();
  const std::string_view Format = Names.LongDate;
  std::string Text;
  for (std::size_t I = 0; I < Format.size();) {
    const char C = Format[I];
    if (C == '\'') {  // quoted text; '' is a quote
      std::size_t J = I + 1;
      for (; J < Format.size(); ++J) {
        if (Format[J] != '\'') Text += Format[J];
        else if (J + 1 < Format.size() && Format[J + 1] == '\'') Text += Format[++J];
        else break;
      }
      if (J == I + 1 && J < Format.size()) Text += '\'';  // '' outside quotes
      // Steps past the closing quote. If the quote is never closed, J is at the end and the loop
      // stops.
      I = J + 1;
      continue;
    }
    std::size_t Run = 1;
    while (I + Run < Format.size() && Format[I + Run] == C) ++Run;
    // Three letters take the short name, four or more the full one; fewer give the number.
    const bool Long = Run >= 4;
    if (C == 'd')
      Text += Run >= 3 ? (Long ? Names.Days : Names.ShortDays)[Weekday]
                       : std::to_string(static_cast<unsigned>(Day.day()));
    else if (C == 'M')
      Text += Run >= 3 ? (Long ? Names.Months : Names.ShortMonths)[(Month + 11) % 12]
                       : std::to_string(Month);
    else if (C == 'y')
      Text += std::to_string(static_cast<int>(Day.year()));
    else
      Text.append(Run, C);
    // Characters other than d, M, y and quotes were copied as they stand. The bytes of a UTF-8
    // character pass through in order, so it comes out whole.
    I += Run;
  }
  return Text;
}

bool TCalendarText::IsJapanese() const {
  const TLocaleNames* N = Names();
  return N ? N->Language == "ja" : m_Japanese;
}

// True when the core's own tables serve the language. Without locale names that is so by
// definition, as those tables are then the source.
bool TCalendarText::IsCoreLanguage() const {
  const TLocaleNames* N = Names();
  return !N || N->Language.empty() || N->Language == "C" || N->Language == "en" ||
         N->Language == "ja";
}

// As in the methods below, the locale's names win when Names() gives any; a null pointer means the
// core's English or Japanese words.
std::string TCalendarText::MonthCaption(year_month Month) const {
  if (const TLocaleNames* N = Names()) return LocaleMonthCaption(*N, Month);
  return MonthOfYearName(Language(), Month);
}

std::string TCalendarText::YearCaption(int Year) const {
  if (const TLocaleNames* N = Names()) return LocaleYearCaption(*N, Year);
  return YearName(Language(), Year);
}

std::string TCalendarText::SpokenDay(TDaySerial Day) const {
  if (const TLocaleNames* N = Names()) return LocaleLongDate(*N, ToYmd(Day));
  return DateName(Language(), ToYmd(Day));
}

std::string TCalendarText::ShortDayName(std::chrono::weekday Weekday) const {
  if (const TLocaleNames* N = Names()) return N->ShortDays[Weekday.c_encoding()];
  return std::string(ShortWeekdayName(Language(), Weekday));
}

std::string TCalendarText::NarrowDayName(std::chrono::weekday Weekday) const {
  if (const TLocaleNames* N = Names()) return N->NarrowDays[Weekday.c_encoding()];
  const std::string Short = ShortDayName(Weekday);
  // A Japanese name is kept whole, because cutting UTF-8 after one byte would split its first
  // character.
  if (IsJapanese() || Short.empty()) return Short;
  return Short.substr(0, 1);  // the English table's names are ASCII
}

std::string TCalendarText::ShortMonthName(unsigned Month) const {
  // The locale's table is indexed only for months 1 to 12; any other number goes to the core's
  // function.
  if (const TLocaleNames* N = Names(); N && Month >= 1 && Month <= 12)
    return N->ShortMonths[Month - 1];
  return std::string(koyomi::ShortMonthName(Language(), Month));
}

int TCalendarText::TextWidth(const TFont&, int Pixels, std::string_view Text) const {
  // Latin letters take about 0.6 of the character height, CJK a whole one.
  double Width = 0;
  // Counts characters by their first byte in UTF-8; continuation bytes, 0x80 to 0xBF, add nothing.
  // At 12 pixels "Mon" takes 3 * 7.2 = 21.6, rounded up to 22, and "六曜" takes 24.
  for (unsigned char C : Text) {
    if (C < 0x80) Width += 0.6 * Pixels;
    else if (C >= 0xC0) Width += Pixels;  // lead byte of a wider character
  }
  return static_cast<int>(std::ceil(Width));
}

}  // namespace koyomi
