// The lunisolar calendar (旧暦) by the rules of the last official one, the
// 天保暦 with the true Sun (定気法):
// - each month begins on the Japan date of a new moon;
// - the month that holds 冬至 is the 11th;
// - in a 冬至 year of 13 months, the first month that holds no 中気 (the
//   solar terms at multiples of 30°) is the leap month and repeats the
//   number of the month before; the others count on from 11;
// - a 中気 on the day a month begins belongs to that month.
// In ordinary years these also put 春分 in the 2nd month, 夏至 in the 5th
// and 秋分 in the 8th. Where the rules contradict each other (2033, below)
// the leap month is a choice.
#include "lunisolar.h"

#include <chrono>

#include "events.h"

namespace koyomi::almanac_detail {
namespace {

using namespace std::chrono_literals;
using std::chrono::year_month_day;

// The 2033 problem. Between 冬至 2032 and 冬至 2034 three months hold no
// 中気 (those beginning 2033-08-25, 2033-12-22 and 2034-02-19) and two hold
// two, so no numbering keeps every rule: the month of 秋分 2033 is the 9th
// unless 冬至 2033 leaves the 11th, or 大寒 leaves the 12th. Three
// numberings were proposed; from 2034-03-20 (the 2nd month) they agree.
struct TNamedMonth {
  year_month_day Start;
  unsigned Month;
  bool Leap;
};
using TLeapMonth2033 = std::array<TNamedMonth, 7>;

// 閏11月: the 冬至-year rule alone (the first month without 中気 after 冬至
// 2033 is the leap month); 秋分 2033 falls in the 9th month. Recommended in
// 2015 by the calendar makers' association (日本カレンダー暦文化振興協会).
constexpr TLeapMonth2033 kLeapEleventh = {{
    {2033y / 8 / 25, 8, false}, {2033y / 9 / 23, 9, false},
    {2033y / 10 / 23, 10, false}, {2033y / 11 / 22, 11, false},
    {2033y / 12 / 22, 11, true}, {2034y / 1 / 20, 12, false},
    {2034y / 2 / 19, 1, false},
}};
// 閏7月: keeps 秋分 in the 8th month; 冬至 2033 falls in the 10th.
constexpr TLeapMonth2033 kLeapSeventh = {{
    {2033y / 8 / 25, 7, true}, {2033y / 9 / 23, 8, false},
    {2033y / 10 / 23, 9, false}, {2033y / 11 / 22, 10, false},
    {2033y / 12 / 22, 11, false}, {2034y / 1 / 20, 12, false},
    {2034y / 2 / 19, 1, false},
}};
// 閏1月 (2034): keeps 冬至 in the 11th; 大寒 falls in the 1st month.
constexpr TLeapMonth2033 kLeapFirst = {{
    {2033y / 8 / 25, 8, false}, {2033y / 9 / 23, 9, false},
    {2033y / 10 / 23, 10, false}, {2033y / 11 / 22, 11, false},
    {2033y / 12 / 22, 12, false}, {2034y / 1 / 20, 1, false},
    {2034y / 2 / 19, 1, true},
}};

enum class TProposal2033 { LeapSeventh, LeapEleventh, LeapFirst };

// THE CHOICE: the association's recommendation, 閏11月. Set this to
// LeapSeventh or LeapFirst for another proposal; nothing else changes.
constexpr TProposal2033 kProposal2033 = TProposal2033::LeapEleventh;

constexpr const TLeapMonth2033& MonthsOf(TProposal2033 Proposal) {
  switch (Proposal) {
    case TProposal2033::LeapSeventh: return kLeapSeventh;
    case TProposal2033::LeapFirst: return kLeapFirst;
    case TProposal2033::LeapEleventh: break;
  }
  return kLeapEleventh;
}
constexpr const TLeapMonth2033& kLeapMonth2033 = MonthsOf(kProposal2033);

constexpr TDaySerial kFirst2033Month = ToDaySerial(2033y / 8 / 25);
constexpr TDaySerial kLast2033Month = ToDaySerial(2034y / 2 / 19);

// The 中気 of a 冬至 year after its first 冬至: 大寒 (300°) to 小雪 (240°).
constexpr std::array<int, 11> kPrincipalTerms = {300, 330, 0,   30,  60, 90,
                                                 120, 150, 180, 210, 240};

// 9999's December needs the 冬至 year that ends in 10000.
constexpr int kLastSolsticeYear = kLastYear + 1;

TYearSlots<TSolsticeYear, kLastSolsticeYear + 1> g_SolsticeYears;

}  // namespace

TSolsticeYear ComputeSolsticeYear(int Year) {
  TSolsticeYear Out{};
  const TDaySerial FirstSolstice = SolarTermDay(Year - 1, 270);
  const TDaySerial LastSolstice = SolarTermDay(Year, 270);

  // The new moon on or before the first 冬至, then each one after it up to
  // the one that begins the month of the last 冬至.
  std::int64_t Lunation = LunationNearDay(FirstSolstice);
  TDaySerial Day = NewMoonDay(Lunation);
  while (Day > FirstSolstice) Day = NewMoonDay(--Lunation);
  for (TDaySerial Next; (Next = NewMoonDay(Lunation + 1)) <= FirstSolstice;)
    Day = Next, ++Lunation;
  std::size_t Found = 0;
  Out.Start[0] = Day;
  while (Out.Start[Found] <= LastSolstice) {
    ++Found;
    Out.Start[Found] = NewMoonDay(Lunation + static_cast<std::int64_t>(Found));
  }
  // The last start found opens the next 冬至 year.
  const int Count = static_cast<int>(Found) - 1;  // [12, 13]
  Out.Count = Count;

  int LeapAt = -1;
  if (Count == 13) {
    // The first month without a 中気; the terms are computed only as far
    // as needed. A term before a month's start belongs to an earlier month.
    std::size_t Term = 0;
    TDaySerial TermDay = SolarTermDay(Year, kPrincipalTerms[0]);
    const auto Advance = [&] {
      if (++Term < kPrincipalTerms.size())
        TermDay = SolarTermDay(Year, kPrincipalTerms[Term]);
    };
    for (int M = 1; M < Count; ++M) {
      while (Term < kPrincipalTerms.size() &&
             TermDay < Out.Start[static_cast<std::size_t>(M)])
        Advance();
      if (Term >= kPrincipalTerms.size() ||
          TermDay >= Out.Start[static_cast<std::size_t>(M + 1)]) {
        LeapAt = M;
        break;
      }
    }
  }

  unsigned Number = 11;
  for (int M = 0; M < Count; ++M) {
    const auto I = static_cast<std::size_t>(M);
    if (M > 0 && M != LeapAt) Number = Number % 12 + 1;
    Out.Month[I] = static_cast<std::uint8_t>(Number);
    Out.Leap[I] = M == LeapAt;
    if (Out.Start[I] >= kFirst2033Month && Out.Start[I] <= kLast2033Month)
      for (const TNamedMonth& Named : kLeapMonth2033)
        if (ToDaySerial(Named.Start) == Out.Start[I]) {
          Out.Month[I] = static_cast<std::uint8_t>(Named.Month);
          Out.Leap[I] = Named.Leap;
        }
  }
  // The months before the first (non-leap) 1st month belong to the year
  // before.
  int LunisolarYear = Year - 1;
  for (std::size_t I = 0; I < static_cast<std::size_t>(Count); ++I) {
    if (Out.Month[I] == 1 && !Out.Leap[I]) LunisolarYear = Year;
    Out.Year[I] = static_cast<std::int16_t>(LunisolarYear);
  }
  return Out;
}

const TSolsticeYear& SolsticeYear(int Year) {
  return g_SolsticeYears.Get(static_cast<std::size_t>(Year),
                             [Year] { return ComputeSolsticeYear(Year); });
}

void ClearSolsticeYears() { g_SolsticeYears.Clear(); }

}  // namespace koyomi::almanac_detail
