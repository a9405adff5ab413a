#include "koyomi/national_holidays.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

#include "equinox.h"
#include "koyomi/calendar_arithmetic.h"
#include "koyomi/detail/decoding.h"
#include "koyomi/observed_holidays.h"
#include "rules.h"
#include "utf8_encoding.h"

namespace koyomi {
namespace {

// Inclusive years, with up to two years left out (0: none).
struct YearCondition {
  std::uint16_t First;
  std::uint16_t Last;
  std::array<std::uint16_t, 2> Except;

  constexpr bool Holds(std::uint16_t Year) const {
    return First <= Year && Year <= Last && Year != Except[0] &&
           Year != Except[1];
  }
};

constexpr std::uint16_t kNoLastYear = std::numeric_limits<std::uint16_t>::max();

constexpr YearCondition From(std::uint16_t First) {
  return {First, kNoLastYear, {0, 0}};
}
constexpr YearCondition FromExcept(std::uint16_t First, std::uint16_t A,
                                   std::uint16_t B) {
  return {First, kNoLastYear, {A, B}};
}
constexpr YearCondition Between(std::uint16_t First, std::uint16_t Last) {
  return {First, Last, {0, 0}};
}
constexpr YearCondition Only(std::uint16_t Year) { return {Year, Year, {0, 0}}; }

enum class DayKind : std::uint8_t {
  DayOfMonth,       // the decoded day of the month equals Day
  SecondMonday,     // the serial equals a date computed for the year
  ThirdMonday,
  VernalEquinox,
  AutumnalEquinox,
};

struct DayCondition {
  DayKind Kind;
  std::uint8_t Day;  // for DayKind::DayOfMonth
};

constexpr DayCondition Day(std::uint8_t D) { return {DayKind::DayOfMonth, D}; }
constexpr DayCondition kSecondMonday{DayKind::SecondMonday, 0};
constexpr DayCondition kThirdMonday{DayKind::ThirdMonday, 0};
constexpr DayCondition kVernal{DayKind::VernalEquinox, 0};
constexpr DayCondition kAutumnal{DayKind::AutumnalEquinox, 0};

struct Rule {
  std::uint8_t Month;
  YearCondition Years;
  DayCondition On;
  std::u16string_view Name;
  std::string_view EnglishName;
};

// Walked in this order within a month: the first rule that holds names the
// day. Only one pair can hold on the same day: from 3676 on, the third
// Monday of September sometimes falls on the autumnal equinox, and then the
// day is 敬老の日.
constexpr Rule kRules[] = {
    // Month  Years                     Day             Name
    {1,  From(1948),               Day(1),         u"元日", "New Year's Day"},
    {1,  Between(1948, 1999),      Day(15),        u"成人の日", "Coming of Age Day"},
    {1,  From(2000),               kSecondMonday,  u"成人の日", "Coming of Age Day"},
    {2,  From(1967),               Day(11),        u"建国記念の日", "National Foundation Day"},
    {2,  From(2020),               Day(23),        u"天皇誕生日", "Emperor's Birthday"},
    {2,  Only(1989),               Day(24),        u"昭和天皇の大喪の礼", "State Funeral of the Late Emperor"},
    {3,  From(1949),               kVernal,        u"春分の日", "Vernal Equinox Day"},
    {4,  Between(1948, 1988),      Day(29),        u"天皇誕生日", "Emperor's Birthday"},
    {4,  Between(1989, 2006),      Day(29),        u"みどりの日", "Greenery Day"},
    {4,  From(2007),               Day(29),        u"昭和の日", "Shōwa Day"},
    {4,  Only(1959),               Day(10),        u"皇太子明仁親王の結婚の儀", "Wedding Ceremony of the Crown Prince"},
    {5,  Only(2019),               Day(1),         u"天皇の即位", "Enthronement of the Emperor"},
    {5,  From(1948),               Day(3),         u"憲法記念日", "Constitution Memorial Day"},
    {5,  From(2007),               Day(4),         u"みどりの日", "Greenery Day"},
    {5,  From(1948),               Day(5),         u"こどもの日", "Children's Day"},
    {6,  Only(1993),               Day(9),         u"皇太子徳仁親王の結婚の儀", "Wedding Ceremony of the Crown Prince"},
    {7,  Between(1996, 2002),      Day(20),        u"海の日", "Marine Day"},
    {7,  Only(2020),               Day(23),        u"海の日", "Marine Day"},
    {7,  Only(2021),               Day(22),        u"海の日", "Marine Day"},
    {7,  FromExcept(2003, 2020, 2021), kThirdMonday, u"海の日", "Marine Day"},
    {7,  Only(2020),               Day(24),        u"スポーツの日", "Sports Day"},
    {7,  Only(2021),               Day(23),        u"スポーツの日", "Sports Day"},
    {8,  Only(2020),               Day(10),        u"山の日", "Mountain Day"},
    {8,  Only(2021),               Day(8),         u"山の日", "Mountain Day"},
    {8,  FromExcept(2016, 2020, 2021), Day(11),    u"山の日", "Mountain Day"},
    {9,  Between(1966, 2002),      Day(15),        u"敬老の日", "Respect for the Aged Day"},
    {9,  From(2003),               kThirdMonday,   u"敬老の日", "Respect for the Aged Day"},
    {9,  From(1948),               kAutumnal,      u"秋分の日", "Autumnal Equinox Day"},
    {10, Between(1966, 1999),      Day(10),        u"体育の日", "Health and Sports Day"},
    {10, Only(2019),               Day(22),        u"即位礼正殿の儀", "Enthronement Ceremony"},
    {10, Between(2000, 2019),      kSecondMonday,  u"体育の日", "Health and Sports Day"},
    {10, From(2022),               kSecondMonday,  u"スポーツの日", "Sports Day"},
    {11, From(1948),               Day(3),         u"文化の日", "Culture Day"},
    {11, From(1948),               Day(23),        u"勤労感謝の日", "Labour Thanksgiving Day"},
    {11, Only(1990),               Day(12),        u"即位礼正殿の儀", "Enthronement Ceremony"},
    {12, Between(1989, 2018),      Day(23),        u"天皇誕生日", "Emperor's Birthday"},
};

constexpr std::size_t kRuleCount = std::size(kRules);

// kMonthStart[M] .. kMonthStart[M + 1] are the rules of month M (1..12).
constexpr std::array<std::size_t, 14> kMonthStart = [] {
  std::array<std::size_t, 14> Start{};
  std::size_t Index = 0;
  for (std::size_t Month = 1; Month <= 13; ++Month) {
    Start[Month] = Index;
    while (Index < kRuleCount && kRules[Index].Month == Month) ++Index;
  }
  return Start;
}();
static_assert(kMonthStart[13] == kRuleCount, "rules must be sorted by month");

static_assert(std::all_of(std::begin(kRules), std::end(kRules),
                          [](const Rule& R) {
                            return R.Years.First >= detail::kFirstHolidayYear;
                          }),
              "no rule may hold before kFirstHolidayYear");
static_assert(std::any_of(std::begin(kRules), std::end(kRules),
                          [](const Rule& R) {
                            return R.Years.First == detail::kFirstHolidayYear;
                          }));
constexpr std::size_t kMostRulesOfAMonth = [] {
  std::size_t Most = 0;
  for (std::size_t Month = 1; Month <= 12; ++Month)
    Most = std::max(Most, kMonthStart[Month + 1] - kMonthStart[Month]);
  return Most;
}();
static_assert(kMostRulesOfAMonth <= detail::kMaxRulesPerMonth,
              "a month's list must fit in kMaxRulesPerMonth");
static_assert(kRuleCount < detail::kCitizensId,
              "rule indices must not meet the observed kinds' ids");

// The last year EncodeDate accepts: past it every computed date raises
// DateConversionError, which the walk must pass on, so none is skipped.
constexpr int kLastEncodableYear = kLastYear;

// Days 7 * Occurrence - 6 to 7 * Occurrence hold exactly one of each
// weekday: the Occurrence-th one.
constexpr unsigned FirstDayOfOccurrence(unsigned Occurrence) {
  return 7 * Occurrence - 6;
}
constexpr unsigned LastDayOfOccurrence(unsigned Occurrence) {
  return 7 * Occurrence;
}

constexpr std::uint32_t DayBits(int First, int Last) {
  std::uint32_t Bits = 0;
  for (int D = First; D <= Last; ++D) Bits |= std::uint32_t{1} << D;
  return Bits;
}

// The days DayOf(Year) gives over the years Years admits up to 9999, with
// a day's margin either side in case the compiler's arithmetic ever rounded
// differently from the machine's. Every day unless that range lies within
// days 1 to 28, which every month has: otherwise some year's day may not
// exist, and the walk must reach the rule to raise its error.
constexpr std::uint32_t EquinoxDays(const YearCondition& Years,
                                    std::int64_t (*DayOf)(std::uint16_t)) {
  std::int64_t Earliest = 31, Latest = 1;
  const int Last = Years.Last < kLastEncodableYear ? Years.Last
                                                   : kLastEncodableYear;
  for (int Year = Years.First; Year <= Last; ++Year) {
    const std::int64_t Day = DayOf(static_cast<std::uint16_t>(Year));
    if (Day < Earliest) Earliest = Day;
    if (Day > Latest) Latest = Day;
  }
  if (Earliest - 1 < 1 || Latest + 1 > 28) return DayBits(1, 31);
  return DayBits(static_cast<int>(Earliest - 1), static_cast<int>(Latest + 1));
}

// Bit D set when the rule can hold on day D of its month in some year up
// to 9999.
constexpr std::uint32_t PossibleDays(const Rule& R) {
  switch (R.On.Kind) {
    case DayKind::DayOfMonth:
      return DayBits(R.On.Day, R.On.Day);
    case DayKind::SecondMonday:
      return DayBits(FirstDayOfOccurrence(2), LastDayOfOccurrence(2));
    case DayKind::ThirdMonday:
      return DayBits(FirstDayOfOccurrence(3), LastDayOfOccurrence(3));
    case DayKind::VernalEquinox:
      return EquinoxDays(R.Years, detail::VernalEquinoxDayOfMonth);
    case DayKind::AutumnalEquinox:
      return EquinoxDays(R.Years, detail::AutumnalEquinoxDayOfMonth);
  }
  return 0;
}

// kPossibleDays[M]: the days of month M on which some rule can hold. Most
// days of most months are no holiday in any year, and their look-up ends
// here without walking the month's rules.
constexpr std::array<std::uint32_t, 13> kPossibleDays = [] {
  std::array<std::uint32_t, 13> Days{};
  for (const Rule& R : kRules) Days[R.Month] |= PossibleDays(R);
  return Days;
}();
// The vernal equinox falls on the 17th to 22nd in 1949..9999, the autumnal
// one on the 19th to 24th in 1948..9999, each widened by the margin. Within
// days 1 to 28 the walk never needs the equinox's own error up to 9999.
static_assert(kPossibleDays[3] == DayBits(16, 23));
static_assert(kPossibleDays[9] == DayBits(15, 25));  // with the third Monday

// The day of its month on which rule R falls in Year, whose month starts on
// FirstWeekday. Any 16-bit Year: the lists look one month past 9999.
unsigned DayOfRule(const Rule& R, std::uint16_t Year,
                   std::chrono::weekday FirstWeekday) {
  // The first Monday of the month, [1, 7], in unsigned arithmetic: the
  // weekdays' signed difference costs more, on every look-up of a month with
  // a Monday holiday.
  const unsigned FirstMonday =
      (kDaysPerWeek + std::chrono::Monday.c_encoding() - FirstWeekday.c_encoding()) %
          kDaysPerWeek + 1;
  switch (R.On.Kind) {
    case DayKind::DayOfMonth:
      return R.On.Day;
    case DayKind::SecondMonday:
      return FirstMonday + 7;
    case DayKind::ThirdMonday:
      return FirstMonday + 14;
    case DayKind::VernalEquinox:  // [16, 23] for the rule's years
      return static_cast<unsigned>(detail::VernalEquinoxDayOfMonth(Year));
    case DayKind::AutumnalEquinox:  // [15, 25] for the rule's years
      return static_cast<unsigned>(detail::AutumnalEquinoxDayOfMonth(Year));
  }
  return 0;
}

// Whether a rule's day condition holds; asked only once its year holds, so
// no date is computed for a year outside the rule. A time of day never
// equals a computed date. Past 9999 a computed date is computed in full for
// its error.
bool DayHolds(const DayCondition& On, const detail::TDayParts& Day,
              bool Whole) {
  const auto Year = static_cast<std::uint16_t>(Day.Year);
  const auto Month = static_cast<std::uint16_t>(Day.Month);
  const auto IsNthMonday = [&](unsigned Occurrence) {
    if (Day.Year > kLastEncodableYear)
      NthWeekdayOfMonth(Year, Month, static_cast<std::uint8_t>(Occurrence),
                        kMonday);
    return Whole && Day.Weekday == std::chrono::Monday &&
           Day.Day >= FirstDayOfOccurrence(Occurrence) &&
           Day.Day <= LastDayOfOccurrence(Occurrence);
  };
  switch (On.Kind) {
    case DayKind::DayOfMonth:
      return Day.Day == On.Day;
    case DayKind::SecondMonday:
      return IsNthMonday(2);
    case DayKind::ThirdMonday:
      return IsNthMonday(3);
    case DayKind::VernalEquinox:
      if (Day.Year > kLastEncodableYear) VernalEquinoxDay(Year);
      return Whole && Day.Day == detail::VernalEquinoxDayOfMonth(Year);
    case DayKind::AutumnalEquinox:
      if (Day.Year > kLastEncodableYear) AutumnalEquinoxDay(Year);
      return Whole && Day.Day == detail::AutumnalEquinoxDayOfMonth(Year);
  }
  return false;
}

// Every holiday name in UTF-8, made at compile time from the UTF-16 names
// above: the national rules' by index, then the two observed kinds'.
constexpr std::size_t kNameCount = kRuleCount + 2;

constexpr std::u16string_view NameOfIndex(std::size_t Index) {
  if (Index < kRuleCount) return kRules[Index].Name;
  return Index == kRuleCount ? kSubstituteHolidayName : kCitizensHolidayName;
}

constexpr std::size_t kUtf8NameBytes = [] {
  std::size_t Bytes = 0;
  for (std::size_t I = 0; I < kNameCount; ++I)
    Bytes += detail::Utf8Length(NameOfIndex(I));
  return Bytes;
}();

struct Utf8Names {
  std::array<char, kUtf8NameBytes> Bytes;
  // Name I is Bytes[Start[I]] up to Bytes[Start[I + 1]].
  std::array<std::size_t, kNameCount + 1> Start;
};

constexpr Utf8Names kUtf8Names = [] {
  Utf8Names Names{};
  std::size_t At = 0;
  for (std::size_t I = 0; I < kNameCount; ++I) {
    Names.Start[I] = At;
    detail::EncodeUtf8(NameOfIndex(I),
                       [&](char Byte) { Names.Bytes[At++] = Byte; });
  }
  Names.Start[kNameCount] = At;
  return Names;
}();

constexpr std::size_t IndexOf(detail::THolidayId Id) {
  if (Id == detail::kSubstituteId) return kRuleCount;
  if (Id == detail::kCitizensId) return kRuleCount + 1;
  return Id;
}

}  // namespace

namespace detail {

constexpr std::array<std::uint32_t, 13> kMayBeNational = kPossibleDays;

constexpr std::array<std::uint32_t, 13> kMayBeHoliday = [] {
  std::array<std::uint32_t, 13> Days{};
  for (std::size_t Month = 1; Month <= 12; ++Month) {
    const std::size_t Before = Month == 1 ? 12 : Month - 1;
    // The day after a national holiday on the last day of the month before,
    // whichever of the 28th to the 31st that is.
    const bool Carry = (kPossibleDays[Before] & DayBits(28, 31)) != 0;
    Days[Month] = kPossibleDays[Month] | kPossibleDays[Month] << 1 |
                  (Carry ? DayBits(1, 1) : 0);
  }
  return Days;
}();

constexpr std::array<std::uint64_t, kCycleWords> kMayBeHolidayInCycle = [] {
  using namespace std::chrono;
  std::array<std::uint64_t, kCycleWords> Bits{};
  std::size_t At = 0;  // the day of the cycle of each month's 1st
  // A month at a time, so that compilers' limits on constant evaluation
  // are far off.
  for (int Year = 1; Year <= 400; ++Year)
    for (unsigned Month = 1; Month <= 12; ++Month) {
      const unsigned Days{
          year_month_day_last{year{Year} / month{Month} / last}.day()};
      // Day D at bit D - 1.
      const std::uint64_t OfMonth = kMayBeHoliday[Month] >> 1 &
                                    ((std::uint64_t{1} << Days) - 1);
      const std::size_t Shift = At % 64;
      Bits[At / 64] |= OfMonth << Shift;
      if (Shift + Days > 64) Bits[At / 64 + 1] |= OfMonth >> (64 - Shift);
      At += Days;
    }
  return Bits;
}();
static_assert(std::chrono::sys_days{std::chrono::year{401} / 1 / 1} -
                  std::chrono::sys_days{std::chrono::year{1} / 1 / 1} ==
              std::chrono::days{kCycleDays});

THolidayId NationalHolidayOn(const TDayParts& Day, bool Whole) {
  if (Day.Year <= kLastEncodableYear &&
      (kPossibleDays[Day.Month] & std::uint32_t{1} << Day.Day) == 0)
    return kNoHoliday;
  const auto Year = static_cast<std::uint16_t>(Day.Year);
  for (std::size_t I = kMonthStart[Day.Month]; I < kMonthStart[Day.Month + 1];
       ++I) {
    const Rule& R = kRules[I];
    if (R.Years.Holds(Year) && DayHolds(R.On, Day, Whole))
      return static_cast<THolidayId>(I);
  }
  return kNoHoliday;
}

std::size_t NationalHolidaysOfMonth(int Year, unsigned Month,
                                    std::chrono::weekday FirstWeekday,
                                    TMonthHoliday* Out) {
  std::size_t Count = 0;
  const auto Y = static_cast<std::uint16_t>(Year);
  for (std::size_t I = kMonthStart[Month]; I < kMonthStart[Month + 1]; ++I) {
    const Rule& R = kRules[I];
    if (!R.Years.Holds(Y)) continue;
    const auto Day = static_cast<std::uint8_t>(DayOfRule(R, Y, FirstWeekday));
    // Kept in day order; on a day already taken the earlier rule names it,
    // as the walk of a day's look-up would.
    std::size_t At = Count;
    while (At > 0 && Out[At - 1].Day > Day) --At;
    if (At > 0 && Out[At - 1].Day == Day) continue;
    for (std::size_t J = Count; J > At; --J) Out[J] = Out[J - 1];
    Out[At] = {Day, static_cast<THolidayId>(I)};
    ++Count;
  }
  return Count;
}

std::u16string_view NameOf(THolidayId Id) { return NameOfIndex(IndexOf(Id)); }

std::string_view Utf8NameOf(THolidayId Id) {
  const std::size_t I = IndexOf(Id);
  return {kUtf8Names.Bytes.data() + kUtf8Names.Start[I],
          kUtf8Names.Start[I + 1] - kUtf8Names.Start[I]};
}

std::string_view EnglishNameOf(THolidayId Id) {
  if (Id == kSubstituteId) return "Substitute holiday";
  if (Id == kCitizensId) return "Citizens' holiday";
  return kRules[Id].EnglishName;
}

THolidayKind KindOf(THolidayId Id) {
  if (Id == kSubstituteId) return THolidayKind::Substitute;
  if (Id == kCitizensId) return THolidayKind::Citizens;
  return THolidayKind::National;
}

}  // namespace detail

std::u16string_view NationalHolidayName(TDateTime Date) {
  std::uint16_t Year, Month, DayOfMonth;
  if (!detail::DecodeYears1To9999(Date, Year, Month, DayOfMonth))
    DecodeDate(Date, Year, Month, DayOfMonth);
  if (Month == 0) return {};  // before year 1
  const bool Whole = std::trunc(Date) == Date;
  const std::chrono::weekday Weekday =
      Year <= kLastEncodableYear ? WeekdayOf(static_cast<TDaySerial>(Date))
                                 : std::chrono::weekday{DayOfWeek(Date) - 1u};
  const detail::THolidayId Id =
      detail::NationalHolidayOn({Year, Month, DayOfMonth, Weekday}, Whole);
  return Id == detail::kNoHoliday ? std::u16string_view{} : detail::NameOf(Id);
}

bool IsNationalHoliday(TDateTime Date, std::u16string& Name) {
  Name.clear();
  Name = NationalHolidayName(Date);
  return !Name.empty();
}

std::string_view NationalHolidayEnglishName(std::u16string_view Name) noexcept {
  for (const Rule& R : kRules)
    if (!Name.empty() && R.Name == Name) return R.EnglishName;
  return {};
}

}  // namespace koyomi
