// Every function of the installed library, called from outside its tree, on
// rows of the library's own test tables. Prints each failure and exits 1
// when any check fails.
#include <koyomi/almanac.h>
#include <koyomi/holidays.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono;
using namespace koyomi;

// Plain ints are enough: Check alone changes them, and it is called from the main thread only.
int Checks = 0;
int Failures = 0;

// Records a failure and carries on, so one run reports every failed check. What is built by the
// caller even when the check holds.
void Check(bool Holds, const std::string& What) {
  ++Checks;
  if (Holds) return;
  ++Failures;
  std::printf("FAILED: %s\n", What.c_str());
}

// The message of the DateConversionError Call raises; "" when none.
template <class TCall>
std::string ErrorOf(TCall Call) {
  try {
    // The result is dropped. Any other exception type passes through, and as main catches nothing
    // it ends the program.
    Call();
  } catch (const DateConversionError& E) {  // thrown inside the library
    return E.what();
  }
  return "";
}

std::string Iso(year_month_day Date) { return FormatIsoDate(Date); }

void StdChronoApi() {
  // Golden Week 2026, a Saturday holiday, a year's end, citizens' holidays.
  const struct {
    year_month_day Date;
    const char* Name;
    THolidayKind Kind;
  } Rows[] = {
      {2026y / May / 3, "憲法記念日", THolidayKind::National},
      {2026y / May / 6, "振替休日", THolidayKind::Substitute},
      {2024y / November / 23, "勤労感謝の日", THolidayKind::National},
      {2023y / January / 2, "振替休日", THolidayKind::Substitute},
      {1991y / May / 4, "国民の休日", THolidayKind::Citizens},
      {2026y / September / 22, "国民の休日", THolidayKind::Citizens},
  };
  for (const auto& Row : Rows) {
    const std::optional<THoliday> On = HolidayOn(Row.Date);
    // On is tested before it is dereferenced, so a missing holiday is reported as a failed check.
    Check(IsHoliday(Row.Date) && On && On->Kind == Row.Kind &&
              On->NameUtf8 == Row.Name &&
              ToUtf8(HolidayName(Row.Date)) == Row.Name &&
              On->EnglishName == HolidayEnglishName(On->Name),
          Iso(Row.Date) + " is " + Row.Name);
  }
  for (const year_month_day Day : {2026y / May / 7, 2024y / November / 25,
                                   2022y / December / 31, 1947y / May / 3})
    Check(!IsHoliday(Day) && HolidayName(Day).empty() && !HolidayOn(Day),
          Iso(Day) + " is no holiday");

  const std::vector<THoliday> Year = HolidaysInYear(2019y);
  // The size comes first, so a short list fails before it is indexed. Five holidays precede 30
  // April in 2019, the last of them on 29 April, which gives index 5.
  Check(Year.size() == 22 && Year.front().Date == 2019y / January / 1 &&
            Year[5].Date == 2019y / April / 30 &&
            Year[5].Kind == THolidayKind::Citizens,
        "the 22 holidays of 2019, in date order");
  Check(HolidaysInYear(1947y).empty(), "no holidays before 1948");
  const std::vector<THoliday> Week =
      HolidaysBetween(2026y / May / 4, 2026y / May / 6);
  // 6 May 2026 is itself a holiday, the substitute, so a size of 2 shows that the end is left out.
  Check(Week.size() == 2 && Week[1].NameUtf8 == "こどもの日",
        "HolidaysBetween is half-open");
  Check(HolidaysBetween(2027y / January / 1, 2026y / January / 1).empty(),
        "From >= To gives no holidays");
  Check(!HolidaysBetween(9999y / November / 1, 10000y / January / 1).empty(),
        "10000-01-01 ends a range");

  Check(ErrorOf([] { IsHoliday(2026y / February / 30); }) ==
            "2026-02-30 is not a valid date",
        "a date that does not exist raises");
  // The same date that may end a range above is refused as a day to ask about.
  Check(ErrorOf([] { HolidayOn(10000y / January / 1); }) ==
            "10000-01-01 is not a valid date",
        "a date past 9999 raises");
  Check(!ErrorOf([] { HolidaysInYear(0y); }).empty(), "year 0 raises");
}

// Company carries its own closures and openings, Plain none; asking both about the same day shows
// that a change stays in its own calendar.
void BusinessDays() {
  TBusinessCalendar Company;
  Company.Close(2026y / December / 30);
  Company.Close(2026y / December / 31);
  Company.Open(2026y / May / 2);  // a working Saturday
  Company.Close(2026y / May / 2);
  Company.Open(2026y / May / 2);  // the last word wins
  const TBusinessCalendar Plain;

  Check(Company.IsBusinessDay(2026y / May / 2) &&
            !Plain.IsBusinessDay(2026y / May / 2),
        "a working Saturday, in one calendar only");
  Check(!Company.IsBusinessDay(2026y / December / 31), "a company's day off");
  // 2 May is a Saturday, 3 to 5 May are national holidays and 6 May is the substitute, which
  // leaves Thursday the 7th.
  Check(Plain.NextBusinessDay(2026y / May / 2) == 2026y / May / 7,
        "NextBusinessDay over Golden Week");
  // Adding zero days to a closed day does not return it unchanged but rolls forward.
  Check(Plain.AddBusinessDays(2026y / May / 2, 0) == 2026y / May / 7,
        "AddBusinessDays(Day, 0) is NextBusinessDay");
  // Monday 5 January is not counted: 6 to 9 January make four, the weekend and the holiday on
  // Monday the 12th are skipped, and the 13th is the fifth.
  Check(Plain.AddBusinessDays(2026y / January / 5, 5) == 2026y / January / 13,
        "AddBusinessDays over 成人の日");
  Check(Plain.AddBusinessDays(2026y / January / 13, -5) == 2026y / January / 5,
        "AddBusinessDays back");
  // 30 and 31 December are closed by the calls above, 1 January is a holiday and the 2nd and 3rd
  // are a weekend, so one step covers six days.
  Check(
      Company.AddBusinessDays(2026y / December / 29, 1) == 2027y / January / 4,
      "AddBusinessDays over the year-end days");
  // 1, 7 and 8 May are all business days, so counting both ends would give 3. Swapping the ends
  // only changes the sign.
  Check(Plain.BusinessDaysBetween(2026y / May / 1, 2026y / May / 8) == 2 &&
            Plain.BusinessDaysBetween(2026y / May / 8, 2026y / May / 1) == -2,
        "BusinessDaysBetween, both ways");
  Check(!ErrorOf([&] {
           Plain.AddBusinessDays(9999y / December / 31, 1);
         }).empty(),
        "past the last day raises");

  // Bank days, a Wednesday shop with a summer break, the conventions.
  const TBusinessCalendar Banks = TBusinessCalendar::Banks();
  Check(!Banks.IsBusinessDay(2026y / December / 31) &&
            !Banks.IsBusinessDay(2027y / January / 2) &&
            Banks.NextBusinessDay(2026y / December / 31) == 2027y / January / 4,
        "banks close 31 December to 3 January");
  TBusinessCalendar Shop;
  // Replaces the weekend and does not add to it: Saturday 8 August is a working day below.
  Shop.SetClosedWeekdays({Wednesday});
  // The end is left out, so 10 to 16 August are closed and the 17th is open; with the 17th closed
  // the count below would be 12.
  Shop.Close(2026y / August / 10, 2026y / August / 17);
  // Must follow the range closure, as the later call decides. The 12th is also a Wednesday, so
  // this overrides the weekly closure too.
  Shop.Open(2026y / August / 12);
  // A Thursday and a Friday that are open anyway, so the count below does not depend on this call.
  Shop.Open(2026y / August / 20, 2026y / August / 21);
  Check(Shop.IsBusinessDay(2026y / August / 8) && !Shop.IsBusinessDay(2026y / August / 11) &&
            Shop.IsBusinessDay(2026y / August / 12) && !Shop.IsBusinessDay(2026y / August / 19),
        "weekly and ranged closures, a day opened inside a range");
  // 21 days less the Wednesdays 5 and 19 and the break but its 12th.
  Check(Shop.BusinessDaysBetween(2026y / August / 3, 2026y / August / 24) == 13,
        "BusinessDaysBetween honours the shop's closures");
  Check(Plain.PreviousBusinessDay(2026y / May / 6) == 2026y / May / 1,
        "PreviousBusinessDay over Golden Week");
  // The modified conventions turn round where the plain one would leave the month: Sunday 31 May
  // would go to 1 June and goes back to the 29th, Saturday 1 August would go to 31 July and goes
  // on to the 3rd.
  Check(Plain.Adjust(2026y / April / 25, TBusinessDayConvention::Preceding) ==
                2026y / April / 24 &&
            Plain.Adjust(2026y / May / 31, TBusinessDayConvention::ModifiedFollowing) ==
                2026y / May / 29 &&
            Plain.Adjust(2026y / August / 1, TBusinessDayConvention::ModifiedPreceding) ==
                2026y / August / 3 &&
            Plain.Adjust(2026y / May / 2, TBusinessDayConvention::Following) == 2026y / May / 7 &&
            Plain.Adjust(2026y / May / 2, TBusinessDayConvention::Unadjusted) == 2026y / May / 2,
        "Adjust by each convention");

  // Const calls from several threads at once, the first settling the calls.
  TBusinessCalendar Shared;
  // All changes to the calendar are made before the first thread starts; the threads only read it.
  for (int Day = 1; Day <= 28; Day += 2) Shared.Close(2026y / March / day{static_cast<unsigned>(Day)});
  // Sized in advance, so each thread writes its own element and needs no lock.
  std::vector<std::int64_t> Counts(4);
  std::vector<std::thread> Threads;
  for (std::size_t I = 0; I < Counts.size(); ++I)
    Threads.emplace_back([&, I] {
      Counts[I] = Shared.BusinessDaysBetween(2026y / March / 1, 2026y / April / 1);
    });
  // Every thread must be joined before Counts is read, and before the vector destroys the thread
  // objects, which would otherwise terminate the program.
  for (std::thread& T : Threads) T.join();
  // 22 weekdays less 春分の日 and ten odd weekdays closed.
  Check(Counts == std::vector<std::int64_t>(4, Counts[0]) && Counts[0] == 11,
        "the same count from every thread");
}

void NavigationParsingPrinting() {
  const std::optional<THoliday> Next = NextHoliday(2026y / May / 7);
  const std::optional<THoliday> Previous = PreviousHoliday(2026y / May / 7);
  Check(Next && Next->Date == 2026y / July / 20 && Previous &&
            Previous->Date == 2026y / May / 6 && !NextHoliday(9999y / December / 31) &&
            !PreviousHoliday(1947y / December / 31),
        "NextHoliday and PreviousHoliday");
  Check(ParseIsoDate("2026-05-06") == 2026y / May / 6, "ParseIsoDate");
  // Two different errors: text of the right form naming no real day, and text of the wrong form,
  // which the message quotes.
  Check(ErrorOf([] { ParseIsoDate("2026-02-30"); }) == "2026-02-30 is not a valid date" &&
            ErrorOf([] { ParseIsoDate("2026/1/1"); }) ==
                "\"2026/1/1\" is not a date of the form YYYY-MM-DD",
        "ParseIsoDate raises");
  // 10000-01-01 can be printed because it may end a range, though it is no valid day to ask about.
  Check(FormatIsoDate(10000y / January / 1) == "10000-01-01" &&
            ErrorOf([] { FormatIsoDate(year{-5} / 1 / 1); }) ==
                "-0005-01-01 lies outside the years 1 to 9999",
        "FormatIsoDate prints the range end and raises outside the years");
  std::ostringstream Line;
  Line << *HolidayOn(2026y / May / 6);
  Check(Line.str() == "2026-05-06 振替休日 (Substitute holiday, substitute)",
        "a holiday printed for logs");
}

void SerialApi() {
  std::u16string Name;
  const TDate Date = EncodeDate(2026, 5, 6);
  Check(IsHoliday(Date, Name) && ToUtf8(Name) == "振替休日" &&
            HolidayName(Date) == Name,
        "IsHoliday(TDateTime)");
  // The order matters: the first call fills Name, which the last one reads.
  Check(IsNationalHoliday(EncodeDate(2026, 5, 5), Name) &&
            NationalHolidayName(EncodeDate(2026, 5, 5)) == u"こどもの日" &&
            NationalHolidayEnglishName(Name) == "Children's Day",
        "IsNationalHoliday");
  // Weekdays count from Sunday as 1, as Wednesday's 4 below shows, so 2 is Monday; the Mondays of
  // January 2026 start on the 5th and the 12th.
  Check(NthWeekdayOfMonth(2026, 1, 2, 2) == EncodeDate(2026, 1, 12),
        "NthWeekdayOfMonth");
  Check(VernalEquinoxDay(2026) == EncodeDate(2026, 3, 20) &&
            AutumnalEquinoxDay(2026) == EncodeDate(2026, 9, 23),
        "the equinox days");
  // 2000, 2004, 2008, 2012, 2016, 2020 and 2024: the first year counts.
  Check(CountLeapYears(2000, 2026) == 7, "CountLeapYears");
  std::uint16_t Y = 0, M = 0, D = 0;
  DecodeDate(Date, Y, M, D);
  Check(Y == 2026 && M == 5 && D == 6 && DayOfWeek(Date) == 4, "DecodeDate");
  Check(ToYmd(CheckedDaySerial(2026y / May / 6)) == 2026y / May / 6,
        "CheckedDaySerial");
  Check(ErrorOf([] { EncodeDate(2021, 2, 29); }) ==
            "2021-02-29 is not a valid date",
        "EncodeDate raises");
}

void Almanac() {
  // 2026-03-20: 春分 on 旧2月2日, a 先負, in 令和8年.
  const TAlmanacDay Day = AlmanacDay(2026y / March / 20);
  Check(Day.Lunisolar == TLunisolarDate{2026, 2, false, 2} && Day.SolarTerm == "春分" &&
            RokuyoName(Day.Rokuyo) == "先負" && Day.Era && Day.Era->Year == 8,
        "the almanac of 2026-03-20");
  // The flag marks the leap month, which shares its number with the ordinary fifth month of that
  // year.
  Check(FromLunisolar({2017, 5, true, 1}) == 2017y / June / 24, "閏5月 of 2017");
  Check(Rokuyo(2013y / December / 3) == TRokuyo::Taian, "六曜");
  const std::vector<TSolarTerm> Terms = SolarTermsInYear(2019y);
  // The list follows the calendar year, starting with 小寒 in January, which puts 春分 at index 5.
  Check(Terms.size() == 24 && Terms[5].Name == "春分" &&
            Terms[5].Date == 2019y / March / 21,
        "the solar terms of 2019");
  // The range covers the 19th alone, its end being left out.
  Check(MoonPhasesBetween(2026y / January / 19, 2026y / January / 20).size() == 1,
        "the new moon of 2026-01-19");
  Check(SeasonalDaysInYear(2019y).size() == 14 && !EraYearOf(1872y / December / 31),
        "雑節 and era years");
  Check(!ErrorOf([] { LunisolarDate(2026y / February / 30); }).empty(),
        "a date that does not exist raises");
}

}  // namespace

// The groups share nothing but the two counters, so their order is free. The exit status tells the
// calling script the result, and the summary is printed either way.
int main() {
  StdChronoApi();
  BusinessDays();
  NavigationParsingPrinting();
  SerialApi();
  Almanac();
  std::printf("consumer: %d of %d checks hold\n", Checks - Failures, Checks);
  return Failures == 0 ? 0 : 1;
}
