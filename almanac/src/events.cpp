#include "events.h"

#include <cmath>

#include "astronomy.h"

namespace koyomi::almanac_detail {
namespace {

using astronomy::kSecondsPerDay;

constexpr TDaySerial kUnixEpochSerial =
    ToDaySerial(std::chrono::year{1970} / 1 / 1);
constexpr double kTropicalYear = 365.2422;  // days
// 小寒 (285°) falls about 5 January: 4.5 days after J2000.0 (1 January,
// noon).
constexpr double kMinorColdDay = 4.5;

// Floor division of seconds into days.
std::int64_t FloorDays(std::int64_t Seconds) {
  const std::int64_t Days = Seconds / 86400;
  return Days - (Seconds % 86400 < 0 ? 1 : 0);
}

}  // namespace

TEvent EventAt(double TtDays) {
  const auto Seconds =
      static_cast<std::int64_t>(std::llround(astronomy::UnixOfTtDays(TtDays)));
  const std::int64_t Day = FloorDays(Seconds + kJapanOffsetSeconds);
  return {std::chrono::sys_seconds{std::chrono::seconds{Seconds}},
          static_cast<TDaySerial>(Day + kUnixEpochSerial)};
}

namespace {

astronomy::TSolution CoarseSolarTerm(int Year, int Longitude) {
  const int FromMinorCold = ((Longitude - 285) % 360 + 360) % 360;  // [0, 359]
  // The guess depends on Year and Longitude alone, so every caller gets
  // the same instant to the last bit.
  const double Guess = (Year - 2000) * kTropicalYear + kMinorColdDay +
                       FromMinorCold / 360.0 * kTropicalYear;
  return astronomy::SunReachesLongitude(Longitude, Guess,
                                        astronomy::TDepth::Leading);
}

// Whether the Japan date of a coarse instant is certainly that of the full
// one: more than its bound, and 2 s for the rounding and ΔT, from midnight.
bool DayIsCertain(const astronomy::TSolution& Coarse, TDaySerial& Day) {
  const double Local =
      astronomy::UnixOfTtDays(Coarse.TtDays) + static_cast<double>(kJapanOffsetSeconds);
  const double Days = std::floor(Local / kSecondsPerDay);
  const double IntoDay = Local - Days * kSecondsPerDay;  // [0, 86400]
  const double Margin = Coarse.Bound * kSecondsPerDay + 2;
  Day = static_cast<TDaySerial>(Days) + kUnixEpochSerial;
  return IntoDay > Margin && kSecondsPerDay - IntoDay > Margin;
}

}  // namespace

TEvent SolarTerm(int Year, int Longitude) {
  return EventAt(astronomy::SunReachesLongitude(
                     Longitude, CoarseSolarTerm(Year, Longitude).TtDays)
                     .TtDays);
}

TEvent MoonPhaseOf(std::int64_t Lunation, int Quarter) {
  return EventAt(astronomy::MoonPhase(Lunation, Quarter).TtDays);
}

TDaySerial SolarTermDay(int Year, int Longitude) {
  TDaySerial Day;
  if (DayIsCertain(CoarseSolarTerm(Year, Longitude), Day)) return Day;
  return SolarTerm(Year, Longitude).Day;
}

namespace {

// The lunations whose new moons lie in the years 0 to 10001, about 124,000:
// each one's Japan day is kept once known (relaxed: every thread that
// computes one writes the same value). 0 is not yet known; a day is kept as
// its distance from kDayBase.
constexpr std::int64_t kFirstLunation = -24800;
constexpr std::int64_t kLastLunation = 99000;
constexpr TDaySerial kDayBase = ToDaySerial(std::chrono::year{-1} / 1 / 1);
std::array<std::atomic<std::int32_t>, kLastLunation - kFirstLunation + 1> g_NewMoonDays{};

TDaySerial ComputeNewMoonDay(std::int64_t Lunation) {
  TDaySerial Day;
  if (DayIsCertain(astronomy::MoonPhase(Lunation, 0, astronomy::TDepth::Leading), Day))
    return Day;
  return MoonPhaseOf(Lunation, 0).Day;
}

}  // namespace

TDaySerial NewMoonDay(std::int64_t Lunation) {
  if (Lunation < kFirstLunation || Lunation > kLastLunation)
    return ComputeNewMoonDay(Lunation);
  std::atomic<std::int32_t>& Kept =
      g_NewMoonDays[static_cast<std::size_t>(Lunation - kFirstLunation)];
  if (const std::int32_t Known = Kept.load(std::memory_order_relaxed); Known != 0)
    return Known + kDayBase;
  const TDaySerial Day = ComputeNewMoonDay(Lunation);
  Kept.store(Day - kDayBase, std::memory_order_relaxed);
  return Day;
}

void ClearNewMoonDays() {
  for (std::atomic<std::int32_t>& Kept : g_NewMoonDays)
    Kept.store(0, std::memory_order_relaxed);
}

std::int64_t LunationNearDay(TDaySerial Day) {
  const double UnixNoon =
      (static_cast<double>(Day - kUnixEpochSerial) + 0.5) * kSecondsPerDay -
      static_cast<double>(kJapanOffsetSeconds);
  return astronomy::LunationNear(astronomy::TtDaysOfUnix(UnixNoon));
}

}  // namespace koyomi::almanac_detail
