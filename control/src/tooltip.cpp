#include "control/tooltip.h"

#include <algorithm>

#include "calendar/almanac_text.h"

namespace koyomi {

using std::chrono::year_month;

namespace {

// A date followed by its holiday: in Japanese the Japanese name, in any
// other language the English one with the Japanese after it (it is what the
// calendar prints and what the user may search for).
std::string WithHoliday(std::string Date, TLanguage Language, const THolidayNames& Holiday) {
  if (Holiday.Japanese.empty()) return Date;
  if (Language == TLanguage::Japanese) return Date + " " + Holiday.Japanese;
  return Date + ", " +
         (Holiday.English.empty() ? Holiday.Japanese
                                  : Holiday.English + " (" + Holiday.Japanese + ")");
}

}  // namespace

TDayWords DayWords(TDaySerial Day, TLanguage Language, const THolidayNames& Holiday,
                   TDayWordsFor For, std::string_view Separator,
                   const std::optional<std::string>& SpokenDate) {
  const auto Date = ToYmd(Day);
  const TAlmanacDay Almanac = AlmanacDay(Date);
  TDayWords Words;
  if (For == TDayWordsFor::Tooltip) {
    Words.Tip = WithHoliday(ShortDateName(Language, Date), Language, Holiday);
    Words.Tip += kAlmanacSeparator;
    Words.Tip += AlmanacDayText(Language, Almanac);
  } else {
    Words.Name =
        WithHoliday(SpokenDate ? *SpokenDate : DateName(Language, Date), Language, Holiday);
    Words.Almanac = AlmanacDayText(Language, Almanac, Separator);
  }
  return Words;
}

std::string DayName(TDaySerial Day, TLanguage Language, const THolidayNames& Holiday) {
  return WithHoliday(DateName(Language, ToYmd(Day)), Language, Holiday);
}

std::string DayTip(TDaySerial Day, TLanguage Language, const THolidayNames& Holiday) {
  return DayWords(Day, Language, Holiday, TDayWordsFor::Tooltip).Tip;
}

std::string EraTip(const TCalendarModel& Model, TLanguage Language) {
  using namespace std::chrono;
  const year_month Shown = Model.ShownMonth();
  const int Year = static_cast<int>(Shown.year());
  year_month_day First = Shown / 1, Last = Shown / last;
  if (Model.DisplayMode() == TCalendarModel::dmYear) {
    First = Shown.year() / January / 1;
    Last = Shown.year() / December / 31;
  } else if (Model.DisplayMode() == TCalendarModel::dmDecade) {
    const int From = std::max(DecadeStart(Year), kFirstYear);
    First = year{From} / January / 1;
    Last = year{DecadeStart(Year) + 9} / December / 31;
  }
  const std::optional<TEraYear> A = EraYearOf(First), B = EraYearOf(Last);
  if (!A && !B) return {};
  if (!A || !B) return EraYearText(Language, A ? *A : *B);
  const std::string From = EraYearText(Language, *A), To = EraYearText(Language, *B);
  return From == To ? From : From + " – " + To;
}

TTip TipFor(std::string Text, const TRect& Rect, const TCalendarModel& Model,
            const TScale& Scale, double PixelRatio) {
  TTip Tip;
  Tip.Text = std::move(Text);
  Tip.At = Scale.Point({Rect.Left, Rect.Bottom() + 2});
  Tip.Area = Scale.Rect(Rect);
  Tip.Font = TScale(Scale.Factor() / (PixelRatio > 0 ? PixelRatio : 1))
                 .Font(Model.HeaderInfo().DaysOfWeekFont);
  return Tip;
}

}  // namespace koyomi
