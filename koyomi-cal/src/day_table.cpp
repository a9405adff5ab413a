#include "koyomi-cal/day_table.h"

#include <algorithm>
#include <string>
#include <vector>

#include "calendar/almanac_text.h"
#include "koyomi-cal/holiday_list.h"
#include "koyomi/holidays.h"

namespace koyomi::cal {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

// The 選日 that an event's SUMMARY names after the 六曜; the others go to
// its DESCRIPTION.
constexpr TSelectedDay kSummarySelectedDays[] = {TSelectedDay::Tensha, TSelectedDay::IchiryuManbai,
                                                 TSelectedDay::Fujoju, TSelectedDay::Sanrinbo};

bool InSummary(TSelectedDay Day) {
  return std::find(std::begin(kSummarySelectedDays), std::end(kSummarySelectedDays), Day) !=
         std::end(kSummarySelectedDays);
}

// Every item of a day as it is printed, in the request's language.
struct TRow {
  std::string Date;  // YYYY-MM-DD
  std::string_view Weekday;
  std::string Holiday;
  std::string Lunisolar;
  std::string_view Rokuyo, SolarTerm, SeasonalDay, Sexagenary, Officer, Mansion, YearStar,
      MonthStar;
  std::vector<TSelectedDay> Selected;  // in their TSelectedDay order
};

TRow RowOf(year_month_day Date, TLanguage Lang) {
  const TAlmanacDay Day = AlmanacDay(Date);
  TRow Row{FormatIsoDate(Date),
           ShortWeekdayName(Lang, WeekdayOf(ToDaySerial(Date))),
           {},
           LunisolarText(Lang, Day.Lunisolar),
           RokuyoText(Lang, Day.Rokuyo),
           Day.SolarTerm.empty() ? std::string_view{} : AlmanacNameText(Lang, Day.SolarTerm),
           Day.SeasonalDay.empty() ? std::string_view{} : AlmanacNameText(Lang, Day.SeasonalDay),
           SexagenaryText(Lang, Day.Sexagenary),
           DayOfficerText(Lang, Day.Officer),
           LunarMansionName(Day.Mansion),
           NineStarText(Lang, Day.YearStar),
           NineStarText(Lang, Day.MonthStar),
           {}};
  if (const std::u16string_view Holiday = HolidayName(Date); !Holiday.empty())
    Row.Holiday = DisplayName(Holiday, Lang);
  for (std::size_t I = 0; I < kSelectedDayCount; ++I)
    if (Day.Selected.Has(static_cast<TSelectedDay>(I)))
      Row.Selected.push_back(static_cast<TSelectedDay>(I));
  return Row;
}

std::string Joined(const std::vector<TSelectedDay>& Days, TLanguage Lang,
                   std::string_view Separator) {
  std::string Out;
  for (const TSelectedDay Day : Days) {
    if (!Out.empty()) Out += Separator;
    Out += SelectedDayText(Lang, Day);
  }
  return Out;
}

// The widest text of each fixed column in a language, so that every row of
// any range lines up.
struct TWidths {
  int Lunisolar = 0, Rokuyo = 0, Sexagenary = 0, Officer = 0, Mansion = 0, Star = 0;
};

TWidths WidthsOf(TLanguage Lang) {
  TWidths W;
  W.Lunisolar = DisplayWidth(LunisolarText(Lang, {2000, 12, true, 30}));
  for (int I = 0; I < 6; ++I)
    W.Rokuyo = std::max(W.Rokuyo, DisplayWidth(RokuyoText(Lang, static_cast<TRokuyo>(I))));
  for (unsigned I = 0; I < 60; ++I)
    W.Sexagenary = std::max(W.Sexagenary, DisplayWidth(SexagenaryText(Lang, {I})));
  for (int I = 0; I < 12; ++I)
    W.Officer =
        std::max(W.Officer, DisplayWidth(DayOfficerText(Lang, static_cast<TDayOfficer>(I))));
  W.Mansion = 2;
  for (unsigned I = 1; I <= 9; ++I)
    W.Star = std::max(W.Star, DisplayWidth(NineStarText(Lang, {I})));
  return W;
}

std::string Padded(std::string_view Text, int Width) {
  return std::string(Text) +
         std::string(static_cast<std::size_t>(std::max(0, Width - DisplayWidth(Text))), ' ');
}

// The date and weekday coloured as the calendar colours the day.
std::string DateColumn(const TRow& Row, year_month_day Date, const TDayTableRequest& Request) {
  const std::string Text = Row.Date + " (" + std::string(Row.Weekday) + ")";
  if (!Request.Color) return Text;
  const std::chrono::weekday Weekday = WeekdayOf(ToDaySerial(Date));
  std::string Attributes = !Row.Holiday.empty() || Weekday == std::chrono::Sunday ? "31"
                           : Weekday == std::chrono::Saturday        ? "34"
                                                                      : "";
  if (Date == Request.Today) Attributes += Attributes.empty() ? "7" : ";7";
  if (Attributes.empty()) return Text;
  return "\x1b[" + Attributes + "m" + Text + "\x1b[0m";
}

void WriteText(std::ostream& Out, const TRow& Row, year_month_day Date,
               const TDayTableRequest& Request, const TWidths& W) {
  std::string Line = DateColumn(Row, Date, Request);
  for (const auto& [Text, Width] :
       {std::pair<std::string_view, int>{Row.Lunisolar, W.Lunisolar},
        {Row.Rokuyo, W.Rokuyo},
        {Row.Sexagenary, W.Sexagenary},
        {Row.Officer, W.Officer},
        {Row.Mansion, W.Mansion},
        {Row.YearStar, W.Star},
        {Row.MonthStar, W.Star}})
    (Line += ' ') += Padded(Text, Width);
  // Then what only some days have: the holiday, the solar term and 雑節,
  // the 選日.
  std::string Notes;
  for (const std::string_view Part : {std::string_view{Row.Holiday}, Row.SolarTerm, Row.SeasonalDay})
    if (!Part.empty()) (Notes += Notes.empty() ? "" : " ") += Part;
  if (!Row.Selected.empty())
    (Notes += Notes.empty() ? "" : " ") += Joined(Row.Selected, Request.Lang, " ");
  if (!Notes.empty()) (Line += ' ') += Notes;
  while (!Line.empty() && Line.back() == ' ') Line.pop_back();
  Out << Line << '\n';
}

constexpr std::string_view kCsvHeader =
    "date,weekday,holiday,lunisolar,rokuyo,solar_term,seasonal_day,sexagenary,day_officer,"
    "lunar_mansion,year_star,month_star,selected_days";

void WriteCsv(std::ostream& Out, const TRow& Row, TLanguage Lang) {
  Out << Row.Date << ',' << CsvField(Row.Weekday) << ',' << CsvField(Row.Holiday) << ','
      << CsvField(Row.Lunisolar) << ',' << CsvField(Row.Rokuyo) << ','
      << CsvField(Row.SolarTerm) << ',' << CsvField(Row.SeasonalDay) << ','
      << CsvField(Row.Sexagenary) << ',' << CsvField(Row.Officer) << ','
      << CsvField(Row.Mansion) << ',' << CsvField(Row.YearStar) << ','
      << CsvField(Row.MonthStar) << ',' << CsvField(Joined(Row.Selected, Lang, ";")) << '\n';
}

std::string JsonOrNull(std::string_view Text) {
  return Text.empty() ? "null" : JsonString(Text);
}

void WriteJson(std::ostream& Out, const TRow& Row, TLanguage Lang, bool First) {
  Out << (First ? "\n  " : ",\n  ") << "{\"date\": \"" << Row.Date
      << "\", \"weekday\": " << JsonString(Row.Weekday)
      << ", \"holiday\": " << JsonOrNull(Row.Holiday)
      << ", \"lunisolar\": " << JsonString(Row.Lunisolar)
      << ", \"rokuyo\": " << JsonString(Row.Rokuyo)
      << ", \"solar_term\": " << JsonOrNull(Row.SolarTerm)
      << ", \"seasonal_day\": " << JsonOrNull(Row.SeasonalDay)
      << ", \"sexagenary\": " << JsonString(Row.Sexagenary)
      << ", \"day_officer\": " << JsonString(Row.Officer)
      << ", \"lunar_mansion\": " << JsonString(Row.Mansion)
      << ", \"year_star\": " << JsonString(Row.YearStar)
      << ", \"month_star\": " << JsonString(Row.MonthStar) << ", \"selected_days\": [";
  for (std::size_t I = 0; I < Row.Selected.size(); ++I)
    Out << (I == 0 ? "" : ", ") << JsonString(SelectedDayText(Lang, Row.Selected[I]));
  Out << "]}";
}

void WriteIcs(std::ostream& Out, const TRow& Row, year_month_day Date, TLanguage Lang,
              std::string_view Stamp) {
  const bool Japanese = Lang == TLanguage::Japanese;
  std::string Summary(Row.Rokuyo);
  for (const TSelectedDay Day : kSummarySelectedDays)
    if (std::find(Row.Selected.begin(), Row.Selected.end(), Day) != Row.Selected.end())
      (Summary += kAlmanacSeparator) += SelectedDayText(Lang, Day);
  std::string Description;
  const auto Line = [&Description](std::string_view Label, std::string_view Text) {
    if (Text.empty()) return;
    if (!Description.empty()) Description += '\n';
    ((Description += Label) += ": ") += Text;
  };
  Line(Japanese ? "祝日" : "Holiday", Row.Holiday);
  Line(Japanese ? "旧暦" : "Lunisolar date", Row.Lunisolar);
  Line(Japanese ? "二十四節気" : "Solar term", Row.SolarTerm);
  Line(Japanese ? "雑節" : "Seasonal day", Row.SeasonalDay);
  Line(Japanese ? "干支" : "Sexagenary", Row.Sexagenary);
  Line(Japanese ? "十二直" : "Day officer", Row.Officer);
  Line(Japanese ? "二十八宿" : "Lunar mansion", Row.Mansion);
  Line(Japanese ? "年の九星" : "Year's star", Row.YearStar);
  Line(Japanese ? "月の九星" : "Month's star", Row.MonthStar);
  std::vector<TSelectedDay> Others;
  for (const TSelectedDay Day : Row.Selected)
    if (!InSummary(Day)) Others.push_back(Day);
  Line(Japanese ? "選日" : "Selected days", Joined(Others, Lang, kAlmanacSeparator));
  WriteIcsEvent(Out, {IcsDate(Date) + "-day", Date, std::nullopt, Summary, Description}, Stamp);
}

}  // namespace

void WriteDayTable(std::ostream& Out, const TDayTableRequest& Request) {
  const std::string Stamp = IcsTimestamp(Request.Stamp);
  WriteListStart(Out, Request.Format, kCsvHeader,
                 Request.Lang == TLanguage::Japanese ? "六曜と暦注" : "Rokuyo and almanac");
  const TWidths Widths = WidthsOf(Request.Lang);
  bool Any = false;
  for (sys_days Day{Request.From}; Day <= sys_days{Request.To} && Out; Day += days{1}) {
    const year_month_day Date{Day};
    const TRow Row = RowOf(Date, Request.Lang);
    switch (Request.Format) {
      case TListFormat::Text:
        WriteText(Out, Row, Date, Request, Widths);
        break;
      case TListFormat::Csv:
        WriteCsv(Out, Row, Request.Lang);
        break;
      case TListFormat::Json:
        WriteJson(Out, Row, Request.Lang, !Any);
        break;
      case TListFormat::Ics:
        WriteIcs(Out, Row, Date, Request.Lang, Stamp);
        break;
    }
    Any = true;
  }
  WriteListEnd(Out, Request.Format, Any);
}

}  // namespace koyomi::cal
