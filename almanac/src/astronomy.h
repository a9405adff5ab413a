// The positions of the Sun and the Moon and the instants the almanac is made
// of, computed from published theory. Internal to the almanac library.
//
// Time: "TT days" count days of Terrestrial Time from J2000.0
// (2000-01-01T12:00:00 TT, JD 2451545.0). Instants leave as Unix seconds of
// UT (UT1, taken as UTC: they differ by under a second).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace koyomi::astronomy {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2 * kPi;
inline constexpr double kRadiansPerDegree = kPi / 180;
inline constexpr double kRadiansPerArcsecond = kPi / (180.0 * 3600.0);
inline constexpr double kDaysPerJulianCentury = 36525;
// The Unix epoch, 1970-01-01T00:00:00, in days from J2000.0.
inline constexpr double kUnixEpochDays = 2440587.5 - 2451545.0;
inline constexpr double kSecondsPerDay = 86400;

// How much of a series to walk. Full: every term of the published
// truncation, for every instant the almanac reports. Leading: its largest
// terms only, several times faster, with a bound on what the rest could add:
// for the Japan dates of the lunisolar months, which need an instant only
// when it lies near a midnight (and then take the full one).
enum class TDepth { Full, Leading };

// A value and a bound on its error against the full series (0 at full
// depth).
struct TBounded {
  double Value;
  double Bound;
};

// An angle in radians, its rate in radians a day and the bound (radians)
// on the angle's error against the full series.
struct TAngleRate {
  double Angle;
  double Rate;
  double Bound;
};

// An instant in TT days, and the bound (days) on its distance from the
// instant the full series give.
struct TSolution {
  double TtDays;
  double Bound;
};

// The searches stop when a step moves the instant by less than this (days):
// under a millisecond for the instants reported, under a second for the
// coarse ones.
inline constexpr double Tolerance(TDepth Depth) {
  return Depth == TDepth::Full ? 1e-8 : 1e-5;
}

// sin and cos for the series' arguments: within 1e-16 × |X| + 1e-16 of the
// true values (the reduction by whole turns costs what the argument's own
// last bit does: 1e-10 at 1e6 radians), the same bits on every machine (no
// library call), and about 1.5 times as fast as glibc's std::sin.
inline double Sine(double X) {
  // To [-π, π] by whole turns (the constant rounds to the nearest integer
  // without a library call), then to [-π/2, π/2] by sin(π − x) = sin x,
  // where the Taylor series to x^21 is within 1e-17.
  constexpr double kRound = 0x1.8p52;
  const double Turns = (X * (1 / kTwoPi) + kRound) - kRound;
  double R = (X - Turns * 6.283185307179586) - Turns * 2.4492935982947064e-16;
  if (R > kPi / 2) R = kPi - R;
  if (R < -kPi / 2) R = -kPi - R;
  const double R2 = R * R;
  // 1/n! for n = 21, 19, ..., 3, alternating in sign.
  double P = 1.0 / 51090942171709440000.0;
  P = P * R2 - 1.0 / 121645100408832000.0;
  P = P * R2 + 1.0 / 355687428096000.0;
  P = P * R2 - 1.0 / 1307674368000.0;
  P = P * R2 + 1.0 / 6227020800.0;
  P = P * R2 - 1.0 / 39916800.0;
  P = P * R2 + 1.0 / 362880.0;
  P = P * R2 - 1.0 / 5040.0;
  P = P * R2 + 1.0 / 120.0;
  P = P * R2 - 1.0 / 6.0;
  return R + R * R2 * P;
}
inline double Cosine(double X) { return Sine(X + kPi / 2); }

// A point of the unit circle, cos θ + i sin θ: products of them add
// angles, so a series whose arguments are whole multiples of a few angles
// needs one sine and cosine for each of those angles only.
struct TTurn {
  double Cos, Sin;
  friend TTurn operator*(TTurn A, TTurn B) {
    return {A.Cos * B.Cos - A.Sin * B.Sin, A.Sin * B.Cos + A.Cos * B.Sin};
  }
};

// The turns of -Max to Max times Angle: Powers[Max + K] is K × Angle.
template <int Max>
struct TMultiples {
  explicit TMultiples(double Angle) {
    Powers[Max] = {1, 0};
    const TTurn One{Cosine(Angle), Sine(Angle)};
    for (int K = 1; K <= Max; ++K) {
      Powers[Max + K] = Powers[Max + K - 1] * One;
      Powers[Max - K] = {Powers[Max + K].Cos, -Powers[Max + K].Sin};
    }
  }
  TTurn operator[](int K) const { return Powers[static_cast<std::size_t>(Max + K)]; }
  std::array<TTurn, 2 * Max + 1> Powers;
};

// Angle reduced to (-pi, pi].
double Wrap(double Angle);

// ΔT = TT − UT in seconds at DecimalYear (2026.5 is mid-2026). Observed
// values up to the last tabulated one, then an extrapolation; see
// delta_t.cpp for the model and its sources. Any finite year.
double DeltaTSeconds(double DecimalYear);

// TT days of Unix seconds of UT, and back.
double TtDaysOfUnix(double UnixSeconds);
double UnixOfTtDays(double TtDays);

// The Sun's geocentric ecliptic longitude referred to the mean equinox of
// date, with aberration: the apparent longitude less the nutation. Its rate
// (to 1e-4) is the geometric one. Input TT days; about 1″ from the true
// value over 1873–2100 (VSOP87 as Meeus truncates it); see sun.cpp.
TAngleRate SunLongitudeOfMeanEquinox(double TtDays, TDepth Depth = TDepth::Full);

// Nutation in longitude, Δψ, in radians (IAU 1980, the 63 terms of
// Meeus 22.A; better than 0.01″). Input TT days.
TBounded NutationInLongitude(double TtDays, TDepth Depth = TDepth::Full);

// The Moon's geocentric ecliptic longitude referred to the mean equinox of
// date, corrected for light-time: its apparent longitude less the nutation.
// Input TT days; about 10″ from the true value near the present
// (ELP-2000/82 truncated to Meeus's 60 terms); see moon.cpp.
TAngleRate MoonLongitudeOfMeanEquinox(double TtDays, TDepth Depth = TDepth::Full);

// The TT days at which the Sun's apparent longitude reaches LongitudeDegrees,
// the instant nearest to NearTtDays (within half a year of it).
TSolution SunReachesLongitude(double LongitudeDegrees, double NearTtDays,
                              TDepth Depth = TDepth::Full);

// The TT days of moon phase Quarter (0 new, 1 first quarter, 2 full, 3 last
// quarter) of lunation Lunation, counted from the new moon of 2000-01-06
// (lunation 0), as Meeus numbers them.
TSolution MoonPhase(std::int64_t Lunation, int Quarter, TDepth Depth = TDepth::Full);

// The lunation whose new moon lies nearest to TtDays.
std::int64_t LunationNear(double TtDays);

}  // namespace koyomi::astronomy
