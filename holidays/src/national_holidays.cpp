#include "koyomi/national_holidays.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "koyomi/detail/decoding.h"
#include "equinox.h"
#include "koyomi/calendar_arithmetic.h"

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

constexpr std::uint16_t kMonday = 2;
// The last year EncodeDate accepts: past it every computed date raises
// DateConversionError, which the walk must pass on, so none is skipped.
constexpr std::uint16_t kLastEncodableYear = 9999;

// Days 7 * Occurrence - 6 to 7 * Occurrence hold exactly one of each
// weekday: the Occurrence-th one.
constexpr int FirstDayOfOccurrence(int Occurrence) { return 7 * Occurrence - 6; }
constexpr int LastDayOfOccurrence(int Occurrence) { return 7 * Occurrence; }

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
// one on the 19th to 24th in 1948..9999, each widened by the margin.
static_assert(kPossibleDays[3] == DayBits(16, 23));
static_assert(kPossibleDays[9] == DayBits(15, 25));  // with the third Monday

// Date == NthWeekdayOfMonth(Year, Month, Occurrence, Monday), without
// encoding the month's first day: true just when Date is a whole day
// between the occurrence's first and last day and is a Monday (a time of
// day never equals a computed date). Past 9999 the computation itself runs,
// for its error.
bool IsNthMonday(TDateTime Date, std::uint16_t Year, std::uint16_t Month,
                 std::uint16_t DayOfMonth, std::uint8_t Occurrence) {
  if (Year > kLastEncodableYear)
    return Date == NthWeekdayOfMonth(Year, Month, Occurrence, kMonday);
  return DayOfMonth >= FirstDayOfOccurrence(Occurrence) &&
         DayOfMonth <= LastDayOfOccurrence(Occurrence) &&
         Date == std::trunc(Date) && DayOfWeek(Date) == kMonday;
}

// Date == DateOf(Year), the encoding of day DayOf(Year) of the month, for
// a Date decoded to DayOfMonth of that month: true just when Date is that
// whole day. Days 1 to 28 exist in every month of the years EncodeDate
// accepts; any other day, or a later year, takes the full computation for
// its error.
bool IsEquinoxDay(TDateTime Date, std::uint16_t Year, std::uint16_t DayOfMonth,
                  std::int64_t (*DayOf)(std::uint16_t),
                  TDate (*DateOf)(std::uint16_t)) {
  const std::int64_t Day = DayOf(Year);
  if (Year > kLastEncodableYear || Day < 1 || Day > 28)
    return Date == DateOf(Year);
  return DayOfMonth == Day && Date == std::trunc(Date);
}

// Whether a rule's day condition holds; asked only once its year holds, so
// no date is computed for a year outside the rule.
bool DayHolds(const DayCondition& On, TDateTime Date, std::uint16_t Year,
              std::uint16_t Month, std::uint16_t DayOfMonth) {
  switch (On.Kind) {
    case DayKind::DayOfMonth:
      return DayOfMonth == On.Day;
    case DayKind::SecondMonday:
      return IsNthMonday(Date, Year, Month, DayOfMonth, 2);
    case DayKind::ThirdMonday:
      return IsNthMonday(Date, Year, Month, DayOfMonth, 3);
    case DayKind::VernalEquinox:
      return IsEquinoxDay(Date, Year, DayOfMonth,
                          detail::VernalEquinoxDayOfMonth, VernalEquinoxDay);
    case DayKind::AutumnalEquinox:
      return IsEquinoxDay(Date, Year, DayOfMonth,
                          detail::AutumnalEquinoxDayOfMonth,
                          AutumnalEquinoxDay);
  }
  return false;
}

}  // namespace

std::u16string_view NationalHolidayName(TDateTime Date) {
  std::uint16_t Year, Month, DayOfMonth;
  if (!detail::DecodeYears1To9999(Date, Year, Month, DayOfMonth))
    DecodeDate(Date, Year, Month, DayOfMonth);
  if (Month == 0) return {};  // before year 1
  if (Year <= kLastEncodableYear &&
      (kPossibleDays[Month] & std::uint32_t{1} << DayOfMonth) == 0)
    return {};
  for (std::size_t I = kMonthStart[Month]; I < kMonthStart[Month + 1]; ++I) {
    const Rule& R = kRules[I];
    if (R.Years.Holds(Year) && DayHolds(R.On, Date, Year, Month, DayOfMonth))
      return R.Name;
  }
  return {};
}

bool IsNationalHoliday(TDateTime Date, std::u16string& Name) {
  Name.clear();
  Name = NationalHolidayName(Date);
  return !Name.empty();
}

std::string_view NationalHolidayEnglishName(std::u16string_view Name) {
  for (const Rule& R : kRules)
    if (!Name.empty() && R.Name == Name) return R.EnglishName;
  return {};
}

}  // namespace koyomi
