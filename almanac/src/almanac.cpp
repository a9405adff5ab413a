/*
 * Answers questions about a date by turning it into a day serial and finding where that serial
 * falls among computed event days. Calls that take a date or a year check it first, and the
 * helpers behind them then work on serials and plain years without checking again. Day look-ups
 * read two sets of tables kept by year: the lunisolar months from SolsticeYear, and the marks in
 * g_YearMarks, which hold the solar terms, the 雑節 and the 節. The calls that list a year or a range
 * do not read the marks. AlmanacDay joins both sets for one day and hands the rest to
 * FillDayNotes.
 */
#include "koyomi/almanac.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "day_notes.h"
#include "events.h"
#include "lunisolar.h"

namespace koyomi {
namespace almanac_detail {
namespace {

using namespace std::chrono_literals;
using std::chrono::year_month_day;

// One type serves the term, 雑節, 六曜 and phase tables, so AlmanacEnglishName can search them all
// with the same loop.
struct TTermName {
  std::string_view Name, English;
};

// By longitude / 15, from 春分 (0°).
constexpr std::array<TTermName, 24> kSolarTerms = {{
    {"春分", "Vernal Equinox"},      {"清明", "Clear and Bright"},
    {"穀雨", "Grain Rain"},          {"立夏", "Beginning of Summer"},
    {"小満", "Grain Buds"},          {"芒種", "Grain in Ear"},
    {"夏至", "Summer Solstice"},     {"小暑", "Minor Heat"},
    {"大暑", "Major Heat"},          {"立秋", "Beginning of Autumn"},
    {"処暑", "End of Heat"},         {"白露", "White Dew"},
    {"秋分", "Autumnal Equinox"},    {"寒露", "Cold Dew"},
    {"霜降", "Frost's Descent"},     {"立冬", "Beginning of Winter"},
    {"小雪", "Minor Snow"},          {"大雪", "Major Snow"},
    {"冬至", "Winter Solstice"},     {"小寒", "Minor Cold"},
    {"大寒", "Major Cold"},          {"立春", "Beginning of Spring"},
    {"雨水", "Rain Water"},          {"啓蟄", "Awakening of Insects"},
}};

// A year's terms in time order, by longitude: 小寒 (285°) to 冬至 (270°).
constexpr int kFirstTermOfYear = 285;

// Index into kSeasonalNames, so the two must keep the same order; it is not date order. Nine names
// give 14 days a year because 土用の入り comes four times and each 彼岸 name twice.
enum TSeasonal {
  kSetsubun, kHiganStart, kHiganEnd, kEightyEighthNight, kRainySeason,
  kHangesho, kDoyo, kTwoHundredTenth, kTwoHundredTwentieth, kSeasonalCount
};
constexpr std::array<TTermName, kSeasonalCount> kSeasonalNames = {{
    {"節分", "Setsubun"},
    {"彼岸入り", "Start of Higan"},
    {"彼岸明け", "End of Higan"},
    {"八十八夜", "Eighty-eighth Night"},
    {"入梅", "Start of the Rainy Season"},
    {"半夏生", "Hangesho"},
    {"土用の入り", "Start of Doyo"},
    {"二百十日", "Two Hundred Tenth Day"},
    {"二百二十日", "Two Hundred Twentieth Day"},
}};

// 大安 is 0 of (month + day) mod 6, then 赤口, 先勝, 友引, 先負, 仏滅.
constexpr std::array<TRokuyo, 6> kRokuyoOfRemainder = {
    TRokuyo::Taian,  TRokuyo::Shakko, TRokuyo::Sensho,
    TRokuyo::Tomobiki, TRokuyo::Senbu, TRokuyo::Butsumetsu};
// By TRokuyo.
constexpr std::array<TTermName, 6> kRokuyoNames = {{
    {"先勝", "Sensho"}, {"友引", "Tomobiki"}, {"先負", "Senbu"},
    {"仏滅", "Butsumetsu"}, {"大安", "Taian"}, {"赤口", "Shakko"},
}};

// By TMoonPhase, which is also the Quarter (0 to 3) passed to MoonPhaseOf.
constexpr std::array<TTermName, 4> kPhaseNames = {{
    {"朔", "New Moon"}, {"上弦", "First Quarter"},
    {"望", "Full Moon"}, {"下弦", "Last Quarter"},
}};

struct TEra {
  // First day of the era, inclusive; the era runs until the next entry's From, so the table must
  // stay in ascending order.
  year_month_day From;
  std::string_view Name, English;
  int FirstYear;  // the Gregorian year of its year 1
};
// 明治 from 1873-01-01, the first day of the Gregorian calendar in Japan.
constexpr std::array<TEra, 5> kEras = {{
    {1873y / 1 / 1, "明治", "Meiji", 1868},
    {1912y / 7 / 30, "大正", "Taisho", 1912},
    {1926y / 12 / 25, "昭和", "Showa", 1926},
    {1989y / 1 / 8, "平成", "Heisei", 1989},
    {2019y / 5 / 1, "令和", "Reiwa", 2019},
}};

// For the calls given a bare year, which have no date to pass through CheckedDaySerial.
void CheckYear(std::chrono::year Year) {
  if (!(Year >= std::chrono::year{kFirstYear} &&
        Year <= std::chrono::year{kLastYear}))
    throw DateConversionError("year " + std::to_string(int{Year}) +
                              " lies outside the years 1 to 9999");
}

// The end of a range: a valid date or 10000-01-01.
TDaySerial CheckedEnd(year_month_day To) {
  // An exclusive end one past the last day is what lets a range include 9999-12-31.
  if (To == std::chrono::year{kLastYear + 1} / 1 / 1) return kLastDay + 1;
  return CheckedDaySerial(To);
}

// Longitude must be a multiple of 15 from 0 to 345. The division drops any remainder, so 80 would
// give 芒種 (80 / 15 = 5), the term at 75°.
TTermName TermName(int Longitude) {
  return kSolarTerms[static_cast<std::size_t>(Longitude / 15)];
}

// A month as its place in a 冬至 year's parallel arrays (Start, Year, Month, Leap). The table is
// borrowed, not owned.
struct TMonthOfDay {
  const TSolsticeYear* Year;
  std::size_t Index;
};

TMonthOfDay MonthOf(TDaySerial Day, int GregorianYear) {
  const TSolsticeYear* Months = &SolsticeYear(GregorianYear);
  // Start[Count] is the day after the table's last month. Days late in December can reach it, and
  // then belong to the next 冬至 year.
  if (Day >= Months->Start[static_cast<std::size_t>(Months->Count)])
    Months = &SolsticeYear(GregorianYear + 1);
  std::size_t I = static_cast<std::size_t>(Months->Count) - 1;
  while (Months->Start[I] > Day) --I;
  return {Months, I};
}

TLunisolarDate LunisolarOf(TDaySerial Day, int GregorianYear) {
  // The lunisolar year comes from the table, not from GregorianYear: a day in early January
  // normally still belongs to the year before.
  const TMonthOfDay At = MonthOf(Day, GregorianYear);
  return {At.Year->Year[At.Index], At.Year->Month[At.Index],
          At.Year->Leap[At.Index],
          static_cast<unsigned>(Day - At.Year->Start[At.Index] + 1)};
}

TRokuyo RokuyoOf(const TLunisolarDate& Date) {
  // Month 1 day 1 gives 2, 先勝. Leap plays no part, so a leap month runs like the month whose
  // number it repeats.
  return kRokuyoOfRemainder[(Date.Month + Date.Day) % 6];
}

struct TTermEvent {
  TEvent Event;
  int Longitude;
};

// The solar terms whose Japan date lies in Year, in time order: those of
// its own cycle (小寒 to 冬至), and the neighbouring cycles' 冬至 and 小寒
// should one of them cross the year's ends (none does between 1 and 9999,
// as the sweeps check, but the answer does not rest on that).
std::vector<TTermEvent> TermsInYear(int Year) {
  const TDaySerial First = ToDaySerial(std::chrono::year{Year} / 1 / 1);
  const TDaySerial End = ToDaySerial(std::chrono::year{Year + 1} / 1 / 1);
  std::vector<TTermEvent> Terms;
  // 24 terms of the year's own cycle and one from each neighbour.
  Terms.reserve(26);
  // Drops an event outside the half-open range [First, End), so a term near the turn of the year
  // is listed in exactly one year.
  const auto Add = [&](int Cycle, int Longitude) {
    const TEvent Event = SolarTerm(Cycle, Longitude);
    if (Event.Day >= First && Event.Day < End) Terms.push_back({Event, Longitude});
  };
  // The previous cycle's 冬至 goes in first and the next cycle's 小寒 last, which keeps the list in
  // time order without a sort.
  Add(Year - 1, 270);
  // I = 0 gives 285°, I = 5 wraps to 0° (春分) and I = 23 gives 630 mod 360 = 270°.
  for (int I = 0; I < 24; ++I) Add(Year, (kFirstTermOfYear + 15 * I) % 360);
  Add(Year + 1, kFirstTermOfYear);
  return Terms;
}

// From the days of 立春, 春分 and 秋分 of Year's cycle.
std::array<TSeasonalDay, 14> SeasonalOf(int Year, TDaySerial SpringStart, TDaySerial Vernal,
                                        TDaySerial Autumnal) {
  const auto Of = [](TSeasonal Which, TDaySerial Day) {
    return TSeasonalDay{kSeasonalNames[Which].Name, ToYmd(Day)};
  };
  const auto AtSun = [&](TSeasonal Which, int Longitude) {
    return Of(Which, SolarTermDay(Year, Longitude));
  };
  // 立春 itself counts as day 1, so the 88th night is 立春 plus 87: from 4 February in a common year,
  // 2 May. The 210th day, plus 209, is then 1 September.
  std::array<TSeasonalDay, 14> Days = {{
      AtSun(kDoyo, 297),
      Of(kSetsubun, SpringStart - 1),
      Of(kHiganStart, Vernal - 3),
      Of(kHiganEnd, Vernal + 3),
      AtSun(kDoyo, 27),
      Of(kEightyEighthNight, SpringStart + 87),
      AtSun(kRainySeason, 80),
      AtSun(kHangesho, 100),
      AtSun(kDoyo, 117),
      Of(kTwoHundredTenth, SpringStart + 209),
      Of(kTwoHundredTwentieth, SpringStart + 219),
      Of(kHiganStart, Autumnal - 3),
      Of(kHiganEnd, Autumnal + 3),
      AtSun(kDoyo, 207),
  }};
  // Some days are fixed counts from a term and others follow the Sun, so the order written above
  // is not relied on. Days that share a date keep that order.
  std::stable_sort(Days.begin(), Days.end(),
                   [](const TSeasonalDay& A, const TSeasonalDay& B) {
                     return std::chrono::sys_days{A.Date} <
                            std::chrono::sys_days{B.Date};
                   });
  return Days;
}

// For callers that do not have the three term days yet; MarksOf already has them and passes them
// in.
std::array<TSeasonalDay, 14> SeasonalOf(int Year) {
  return SeasonalOf(Year, SolarTermDay(Year, 315), SolarTermDay(Year, 0),
                    SolarTermDay(Year, 180));
}

// The Japan dates of a Gregorian year's solar terms and 雑節, for the day
// look-ups.
struct TYearMarks {
  struct TMark {
    TDaySerial Day;
    std::string_view Name;
  };
  // Sized as in TermsInYear; only the first TermCount entries are filled.
  std::array<TMark, 26> Terms{};
  std::size_t TermCount = 0;
  std::array<TMark, 14> Seasonal{};
  // Entry 0 is the year's 小寒, 1 its 立春, and so on to 11, 大雪; 12 is the 小寒 of the next cycle.
  TSetsuDays Setsu{};
};

// Indexed by the year itself, hence one slot more than kLastYear.
TYearSlots<TYearMarks, kLastYear + 1> g_YearMarks;

const TYearMarks& MarksOf(int Year) {
  return g_YearMarks.Get(static_cast<std::size_t>(Year), [Year] {
    TYearMarks Marks;
    const TDaySerial First = ToDaySerial(std::chrono::year{Year} / 1 / 1);
    const TDaySerial End = ToDaySerial(std::chrono::year{Year + 1} / 1 / 1);
    // Records the term only if it falls in Year, but returns its day either way, because Setsu and
    // the 雑節 need the cycle's days even when one lies outside the year.
    const auto Add = [&](int Cycle, int Longitude) {
      const TDaySerial Day = SolarTermDay(Cycle, Longitude);
      if (Day >= First && Day < End)
        Marks.Terms[Marks.TermCount++] = {Day, TermName(Longitude).Name};
      return Day;
    };
    Add(Year - 1, 270);
    // The 節 are every other term from 小寒.
    std::array<TDaySerial, 24> Cycle{};
    for (int I = 0; I < 24; ++I) {
      const auto At = static_cast<std::size_t>(I);
      Cycle[At] = Add(Year, (kFirstTermOfYear + 15 * I) % 360);
      if (I % 2 == 0) Marks.Setsu[At / 2] = Cycle[At];
    }
    Marks.Setsu[12] = Add(Year + 1, kFirstTermOfYear);
    // 立春 (315°), 春分 (0°) and 秋分 (180°) are terms 2, 5 and 17 from 小寒.
    const std::array<TSeasonalDay, 14> Seasonal =
        SeasonalOf(Year, Cycle[2], Cycle[5], Cycle[17]);
    for (std::size_t I = 0; I < Seasonal.size(); ++I)
      Marks.Seasonal[I] = {ToDaySerial(Seasonal[I].Date), Seasonal[I].Name};
    return Marks;
  });
}

// EraYearOf for a day known to be valid.
std::optional<TEraYear> EraOf(TDaySerial Day, int Year) {
  // Newest first, so the first era that has begun by Day is the right one. 2019-04-30 gives 平成 31
  // (2019 - 1989 + 1) and the next day 令和 1. 明治 starts at year 6, since its table entry begins in
  // 1873 but counts from 1868.
  for (auto Era = kEras.rbegin(); Era != kEras.rend(); ++Era)
    if (Day >= ToDaySerial(Era->From))
      return TEraYear{Era->Name, Year - Era->FirstYear + 1};
  return std::nullopt;
}

// Being noreturn lets FromLunisolar end on this call without a return value.
[[noreturn]] void ThrowNoSuchDay(const TLunisolarDate& Date, const char* Why) {
  throw DateConversionError("lunisolar date " + std::to_string(Date.Year) +
                            (Date.Leap ? " leap month " : " month ") +
                            std::to_string(Date.Month) + " day " +
                            std::to_string(Date.Day) + " " + Why);
}

}  // namespace

const TSetsuDays& SetsuDaysOf(int Year) { return MarksOf(Year).Setsu; }

// Empties the kept tables, so later calls compute them again. References from SetsuDaysOf or
// MarksOf must no longer be in use by then.
void ClearCaches() {
  ClearSolsticeYears();
  ClearNewMoonDays();
  g_YearMarks.Clear();
}

}  // namespace almanac_detail

using namespace almanac_detail;

TLunisolarDate LunisolarDate(std::chrono::year_month_day Date) {
  return LunisolarOf(CheckedDaySerial(Date), int{Date.year()});
}

std::chrono::year_month_day FromLunisolar(TLunisolarDate Date) {
  // Day 30 passes here even for a month of 29 days; the month's real length is tested once it is
  // found.
  if (Date.Month < 1 || Date.Month > 12 || Date.Day < 1 || Date.Day > 30)
    ThrowNoSuchDay(Date, "does not exist");
  // Lunisolar year 0 is let through because the first days of January of the year 1 belong to it.
  if (Date.Year < kFirstYear - 1 || Date.Year > kLastYear)
    ThrowNoSuchDay(Date, "lies outside the years 1 to 9999");
  // Months 1 to 10 lie in the 冬至 year that ends in Date.Year, 11 and 12
  // in the next (and the 2033 choice may move one across).
  for (const int SolsticeYearOf : {Date.Year, Date.Year + 1}) {
    // For lunisolar year 0 this leaves only the 冬至 year 1 to search. At the other end, year 9999
    // also searches 冬至 year 10000.
    if (SolsticeYearOf < kFirstYear) continue;
    const TSolsticeYear& Months = SolsticeYear(SolsticeYearOf);
    for (std::size_t I = 0; I < static_cast<std::size_t>(Months.Count); ++I) {
      // Leap must match too, since a leap month carries the same year and number as the month it
      // repeats.
      if (Months.Year[I] != Date.Year || Months.Month[I] != Date.Month ||
          Months.Leap[I] != Date.Leap)
        continue;
      const TDaySerial Day = Months.Start[I] + static_cast<TDaySerial>(Date.Day) - 1;
      // The next month's start bounds this one. For the last month that is Start[Count], the same
      // end mark MonthOf uses.
      if (Day >= Months.Start[I + 1]) ThrowNoSuchDay(Date, "does not exist");
      // A month can straddle the edge of the range: the last months of lunisolar year 9999 run
      // past 9999-12-31, and year 0 has days before 0001-01-01.
      if (!InRange(Day)) ThrowNoSuchDay(Date, "lies outside the years 1 to 9999");
      return ToYmd(Day);
    }
  }
  // Reached when neither table has the month, as when a leap month is asked of a year without one.
  ThrowNoSuchDay(Date, "does not exist");
}

TRokuyo Rokuyo(std::chrono::year_month_day Date) {
  return RokuyoOf(LunisolarDate(Date));
}

std::string_view RokuyoName(TRokuyo Value) noexcept {
  return kRokuyoNames[static_cast<std::size_t>(Value)].Name;
}

std::string_view RokuyoEnglishName(TRokuyo Value) noexcept {
  return kRokuyoNames[static_cast<std::size_t>(Value)].English;
}

std::vector<TSolarTerm> SolarTermsInYear(std::chrono::year Year) {
  CheckYear(Year);
  std::vector<TSolarTerm> Terms;
  for (const TTermEvent& Term : TermsInYear(int{Year})) {
    const TTermName Name = TermName(Term.Longitude);
    Terms.push_back({Term.Longitude, Name.Name, Name.English, Term.Event.Instant,
                     ToYmd(Term.Event.Day)});
  }
  return Terms;
}

std::chrono::sys_seconds SunLongitudeInstant(std::chrono::year Year, int Longitude) {
  CheckYear(Year);
  if (Longitude < 0 || Longitude > 359)
    throw std::invalid_argument("longitude " + std::to_string(Longitude) +
                                " lies outside 0 to 359");
  // Not filtered by date as SolarTermsInYear is: the answer is the one in Year's cycle.
  return SolarTerm(int{Year}, Longitude).Instant;
}

std::vector<TMoonPhaseEvent> MoonPhasesBetween(std::chrono::year_month_day From,
                                               std::chrono::year_month_day To) {
  // Both dates are checked before they are compared, so an invalid date raises even when the range
  // would be empty.
  const TDaySerial First = CheckedDaySerial(From);
  const TDaySerial End = CheckedEnd(To);
  std::vector<TMoonPhaseEvent> Phases;
  if (First >= End) return Phases;
  // Phases come a little over 7 days apart, so this avoids regrowth: 31 days reserve 31 / 7 + 2 =
  // 6.
  Phases.reserve(static_cast<std::size_t>(End - First) / 7 + 2);
  // From a lunation that begins well before From.
  for (std::int64_t Lunation = LunationNearDay(First) - 1;; ++Lunation)
    for (int Quarter = 0; Quarter < 4; ++Quarter) {
      const TEvent Event = MoonPhaseOf(Lunation, Quarter);
      // The only way out of the endless loop. Phases come in time order, so the first one at or
      // past End means no later one can qualify.
      if (Event.Day >= End) return Phases;
      if (Event.Day >= First)
        Phases.push_back({static_cast<TMoonPhase>(Quarter), Event.Instant,
                          ToYmd(Event.Day)});
    }
}

std::string_view MoonPhaseName(TMoonPhase Phase) noexcept {
  return kPhaseNames[static_cast<std::size_t>(Phase)].Name;
}

std::string_view MoonPhaseEnglishName(TMoonPhase Phase) noexcept {
  return kPhaseNames[static_cast<std::size_t>(Phase)].English;
}

std::vector<TSeasonalDay> SeasonalDaysInYear(std::chrono::year Year) {
  CheckYear(Year);
  const std::array<TSeasonalDay, 14> Days = SeasonalOf(int{Year});
  return {Days.begin(), Days.end()};
}

std::string_view AlmanacEnglishName(std::string_view Name) noexcept {
  // Generic because the tables differ in length. Each entry has a non-empty English name, so an
  // empty result can only mean the text was not found.
  const auto Find = [Name](const auto& Table) -> std::string_view {
    for (const TTermName& Entry : Table)
      if (Entry.Name == Name) return Entry.English;
    return {};
  };
  for (const std::string_view English :
       {Find(kSolarTerms), Find(kSeasonalNames), Find(kRokuyoNames), Find(kPhaseNames)})
    if (!English.empty()) return English;
  return {};
}

std::optional<TEraYear> EraYearOf(std::chrono::year_month_day Date) {
  return EraOf(CheckedDaySerial(Date), int{Date.year()});
}

std::string_view EraEnglishName(std::string_view Era) noexcept {
  for (const TEra& Known : kEras)
    if (Known.Name == Era) return Known.English;
  return {};
}

TAlmanacDay AlmanacDay(std::chrono::year_month_day Date) {
  // The one check of the date; the helpers below take the serial and year as valid.
  const TDaySerial Day = CheckedDaySerial(Date);
  const int Year{Date.year()};
  // Every field is set below; zeroing the whole first costs a fifth of the call.
  TAlmanacDay Out;
  Out.Lunisolar = LunisolarOf(Day, Year);
  Out.Rokuyo = RokuyoOf(Out.Lunisolar);
  Out.Era = EraOf(Day, Year);
  const TYearMarks& Marks = MarksOf(Year);
  // When no mark matches, SolarTerm and SeasonalDay stay empty by their own default constructor.
  // Plain numeric fields have no such default, so a new one must be set here or in FillDayNotes.
  for (std::size_t I = 0; I < Marks.TermCount; ++I)
    if (Marks.Terms[I].Day == Day) Out.SolarTerm = Marks.Terms[I].Name;
  for (const TYearMarks::TMark& Mark : Marks.Seasonal)
    if (Mark.Day == Day) Out.SeasonalDay = Mark.Name;
  FillDayNotes(Day, Year, Out);
  return Out;
}

}  // namespace koyomi
