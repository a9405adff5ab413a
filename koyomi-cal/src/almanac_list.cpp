/*
 * Prints the solar terms, seasonal days and moon phases of a range of years as one list in order
 * of time. EntriesOf gathers and sorts a single year, and WriteAlmanacList writes it before asking
 * for the next, so no more than a year is held at once. Entries keep their Japanese names until
 * they are printed, because those names are the key to the shown name and to the English one in a
 * UID. Text, CSV and JSON show Japan time, while calendar events receive the instant itself.
 */
#include "koyomi-cal/almanac_list.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <optional>
#include <vector>

#include "calendar/almanac_text.h"

namespace koyomi::cal {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::sys_seconds;
using std::chrono::year;
using std::chrono::year_month_day;

// Added to a UTC instant before cutting it to days or minutes: 15:00 UTC becomes 00:00 of the next
// day in Japan.
constexpr std::chrono::hours kJapanOffset{9};

// Kind and Name own no text. What they point to must outlive the lists EntriesOf reads, which are
// gone once its loops end.
struct TEntry {
  year_month_day Date;
  std::optional<sys_seconds> Instant;  // none for the 雑節 counted in days
  std::string_view Kind;               // "solar-term", "seasonal-day", "moon-phase"
  std::string_view Name;               // Japanese
};

year_month_day JapanDate(sys_seconds Instant) {
  return year_month_day{std::chrono::floor<days>(Instant + kJapanOffset)};
}

// The 雑節 that are instants of the Sun's longitude, and their longitudes.
std::optional<sys_seconds> SeasonalInstant(int Year, const TSeasonalDay& Day) {
  // 土用の入り comes once a season, so its name stands here four times and cannot pick the longitude
  // alone.
  static constexpr std::array<std::pair<std::string_view, int>, 6> kAtSun = {{
      {"入梅", 80}, {"半夏生", 100}, {"土用の入り", 297},
      {"土用の入り", 27}, {"土用の入り", 117}, {"土用の入り", 207},
  }};
  for (const auto& [Name, Longitude] : kAtSun)
    if (Day.Name == Name) {
      const sys_seconds Instant = SunLongitudeInstant(year{Year}, Longitude);
      // The date picks among equal names: for the 土用 of July, 297 and 27 give days in January and
      // April and are passed over, and 117 matches. If no longitude gives the listed date, the
      // entry stays without a time.
      if (JapanDate(Instant) == Day.Date) return Instant;
    }
  return std::nullopt;
}

std::vector<TEntry> EntriesOf(int Year) {
  std::vector<TEntry> Entries;
  for (const TSolarTerm& Term : SolarTermsInYear(year{Year}))
    Entries.push_back({Term.Date, Term.Instant, "solar-term", Term.Name});
  for (const TSeasonalDay& Day : SeasonalDaysInYear(year{Year}))
    Entries.push_back({Day.Date, SeasonalInstant(Year, Day), "seasonal-day", Day.Name});
  const year_month_day End = year{Year + 1} / 1 / 1;
  for (const TMoonPhaseEvent& Phase : MoonPhasesBetween(year{Year} / 1 / 1, End))
    Entries.push_back({Phase.Date, Phase.Instant, "moon-phase", MoonPhaseName(Phase.Phase)});
  // By day; on a day, what has no time first, then by time.
  std::stable_sort(Entries.begin(), Entries.end(), [](const TEntry& A, const TEntry& B) {
    if (A.Date != B.Date) return sys_days{A.Date} < sys_days{B.Date};
    // Two entries without a time on the same day compare as equal below, and the stable sort
    // leaves them in the order they were added.
    if (A.Instant.has_value() != B.Instant.has_value()) return !A.Instant.has_value();
    return A.Instant && *A.Instant < *B.Instant;
  });
  return Entries;
}

// "minor-cold" of "Minor Cold": the ASCII part of an event's UID.
std::string Slug(std::string_view English) {
  std::string Out;
  for (const char C : English) {
    // The cast matters: isalnum and tolower are undefined for negative values, which a plain char
    // may hold. Characters that are neither letters, digits, spaces nor hyphens are dropped.
    if (std::isalnum(static_cast<unsigned char>(C)))
      Out += static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    else if (C == ' ' || C == '-')
      Out += '-';
  }
  return Out;
}

}  // namespace

std::string JapanTime(sys_seconds Instant) {
  const sys_seconds Local = Instant + kJapanOffset;
  const sys_seconds Midnight = std::chrono::floor<days>(Local);
  // Rounds to the nearest minute, a half going to the even one: 12:34:30 gives 12:34, and 12:35:30
  // gives 12:36.
  auto Minutes = std::chrono::round<std::chrono::minutes>(Local - Midnight);
  // 23:59:40 would round to 24:00, which belongs to the next date; it stays 23:59 so that the time
  // fits the date printed beside it.
  Minutes = std::min(Minutes, std::chrono::minutes{24 * 60 - 1});
  char Text[8];
  std::snprintf(Text, sizeof Text, "%02d:%02d", static_cast<int>(Minutes.count() / 60),
                static_cast<int>(Minutes.count() % 60));
  return Text;
}

void WriteAlmanacList(std::ostream& Out, const TListRequest& Request) {
  const std::string Stamp = IcsTimestamp(Request.Stamp);
  const bool Japanese = Request.Lang == TLanguage::Japanese;
  WriteListStart(Out, Request.Format, "date,time,kind,name",
                 Japanese ? "暦" : "Japanese almanac");
  // Set after the first entry and kept across years: JSON needs a comma before each later entry,
  // and the closing bracket depends on it.
  bool Any = false;
  // A failed write stops the loop, so a long range is not computed for a reader that has gone.
  for (int Y = Request.FromYear; Y <= Request.ToYear && Out; ++Y) {
    for (const TEntry& Entry : EntriesOf(Y)) {
      const std::string Iso = FormatIsoDate(Entry.Date);
      const std::string Time = Entry.Instant ? JapanTime(*Entry.Instant) : "";
      const std::string_view Shown = AlmanacNameText(Request.Lang, Entry.Name);
      switch (Request.Format) {
        case TListFormat::Text:
          // Five spaces stand in for a missing "hh:mm" and keep the names aligned.
          Out << Iso << " ("
              << ShortWeekdayName(Request.Lang, WeekdayOf(ToDaySerial(Entry.Date))) << ") "
              << (Entry.Instant ? Time : "     ") << ' ' << Shown << '\n';
          break;
        case TListFormat::Csv:
          Out << Iso << ',' << Time << ',' << Entry.Kind << ',' << CsvField(Shown) << '\n';
          break;
        // A missing time is null here, but an empty field in CSV.
        case TListFormat::Json:
          Out << (Any ? ",\n  " : "\n  ") << "{\"date\": \"" << Iso << "\", \"time\": "
              << (Entry.Instant ? JsonString(Time) : "null") << ", \"kind\": \"" << Entry.Kind
              << "\", \"name\": " << JsonString(Shown) << '}';
          break;
        case TListFormat::Ics:
          // The UID takes the English name whatever the list's language, so the same event has the
          // same UID in both.
          WriteIcsEvent(Out,
                        {IcsDate(Entry.Date) + "-" + Slug(AlmanacEnglishName(Entry.Name)),
                         Entry.Date, Entry.Instant, Shown},
                        Stamp);
          break;
      }
      Any = true;
    }
  }
  WriteListEnd(Out, Request.Format, Any);
}

}  // namespace koyomi::cal
