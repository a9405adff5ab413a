#include "holidays/national_holidays.h"

#include <array>
#include <cstdint>
#include <limits>

#include "holidays/calendar_arithmetic.h"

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

// Whether a rule's day condition holds; asked only once its year holds, so
// no date is computed for a year outside the rule.
bool DayHolds(const DayCondition& On, TDateTime Date, std::uint16_t Year,
              std::uint16_t Month, std::uint16_t DayOfMonth) {
  switch (On.Kind) {
    case DayKind::DayOfMonth:
      return DayOfMonth == On.Day;
    case DayKind::SecondMonday:
      return Date == NthWeekdayOfMonth(Year, Month, 2, 2);
    case DayKind::ThirdMonday:
      return Date == NthWeekdayOfMonth(Year, Month, 3, 2);
    case DayKind::VernalEquinox:
      return Date == VernalEquinoxDay(Year);
    case DayKind::AutumnalEquinox:
      return Date == AutumnalEquinoxDay(Year);
  }
  return false;
}

}  // namespace

std::u16string_view NationalHolidayName(TDateTime Date) {
  std::uint16_t Year, Month, DayOfMonth;
  DecodeDate(Date, Year, Month, DayOfMonth);
  if (Month == 0) return {};  // before year 1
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
