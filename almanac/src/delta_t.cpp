// ΔT = TT − UT, the difference between the uniform time of the ephemerides
// and the time kept by the Earth's rotation, in seconds.
//
// The model, by span of years:
// - before 2005: the polynomial expressions of Espenak & Meeus (NASA, "Five
//   Millennium Canon of Solar Eclipses", 2006, section 2.6), which follow the
//   values observed from 1620 on and Morrison & Stephenson's (2004)
//   reconstruction before; about 1 s uncertain in the 19th century, minutes
//   in the Middle Ages and hours at the year 1;
// - 2005.0 to 2026.75: the observed values (IERS, Bulletin A, as the US
//   Naval Observatory tabulates them: deltat.data), linearly interpolated;
// - after the last observed value: a cubic that leaves it at the rate
//   between the last two observed values and meets Morrison & Stephenson's
//   long-term parabola −20 + 32 u² (u in centuries from 1820) in 2150 with the
//   parabola's value and rate; the parabola alone after 2150. It gives 70 s
//   for 2030 (the IERS's own prediction: 70.0 s), 88 s for 2050 and 199 s for
//   2100. No one knows the later values: they depend on the Earth's
//   rotation, which the tides slow and the core and the oceans change
//   unpredictably; other models give from about 93 s to about 203 s for 2100.
#include <array>
#include <cmath>

#include "astronomy.h"

namespace koyomi::astronomy {
namespace {

struct TObserved {
  double Year;
  double Seconds;
};

// IERS values at the start of each year, and the last one published.
constexpr std::array<TObserved, 23> kObserved = {{
    {2005.0, 64.6876}, {2006.0, 64.8452}, {2007.0, 65.1464}, {2008.0, 65.4573},
    {2009.0, 65.7768}, {2010.0, 66.0699}, {2011.0, 66.3246}, {2012.0, 66.6030},
    {2013.0, 66.9069}, {2014.0, 67.2810}, {2015.0, 67.6439}, {2016.0, 68.1024},
    {2017.0, 68.5927}, {2018.0, 68.9676}, {2019.0, 69.2202}, {2020.0, 69.3612},
    {2021.0, 69.3594}, {2022.0, 69.2945}, {2023.0, 69.2039}, {2024.0, 69.1752},
    {2025.0, 69.1377}, {2026.0, 69.1099}, {2026.75, 69.2065},
}};

// The year from which the long-term parabola alone holds.
constexpr double kParabolaAloneFrom = 2150;

double LongTermParabola(double Year) {
  const double U = (Year - 1820) / 100;
  return -20 + 32 * U * U;
}

// Espenak & Meeus's polynomials, each over its span of years.
double Polynomial(double Y) {
  if (Y < -500) return LongTermParabola(Y);
  if (Y < 500) {
    const double U = Y / 100;
    return 10583.6 +
           U * (-1014.41 +
                U * (33.78311 +
                     U * (-5.952053 +
                          U * (-0.1798452 + U * (0.022174192 + U * 0.0090316521)))));
  }
  if (Y < 1600) {
    const double U = (Y - 1000) / 100;
    return 1574.2 +
           U * (-556.01 +
                U * (71.23472 +
                     U * (0.319781 +
                          U * (-0.8503463 + U * (-0.005050998 + U * 0.0083572073)))));
  }
  if (Y < 1700) {
    const double T = Y - 1600;
    return 120 + T * (-0.9808 + T * (-0.01532 + T / 7129));
  }
  if (Y < 1800) {
    const double T = Y - 1700;
    return 8.83 + T * (0.1603 + T * (-0.0059285 + T * (0.00013336 - T / 1174000)));
  }
  if (Y < 1860) {
    const double T = Y - 1800;
    return 13.72 +
           T * (-0.332447 +
                T * (0.0068612 +
                     T * (0.0041116 +
                          T * (-0.00037436 +
                               T * (0.0000121272 +
                                    T * (-0.0000001699 + T * 0.000000000875))))));
  }
  if (Y < 1900) {
    const double T = Y - 1860;
    return 7.62 +
           T * (0.5737 +
                T * (-0.251754 + T * (0.01680668 + T * (-0.0004473624 + T / 233174))));
  }
  if (Y < 1920) {
    const double T = Y - 1900;
    return -2.79 + T * (1.494119 + T * (-0.0598939 + T * (0.0061966 - T * 0.000197)));
  }
  if (Y < 1941) {
    const double T = Y - 1920;
    return 21.20 + T * (0.84493 + T * (-0.076100 + T * 0.0020936));
  }
  if (Y < 1961) {
    const double T = Y - 1950;
    return 29.07 + T * (0.407 + T * (-1.0 / 233 + T / 2547));
  }
  if (Y < 1986) {
    const double T = Y - 1975;
    return 45.45 + T * (1.067 + T * (-1.0 / 260 - T / 718));
  }
  const double T = Y - 2000;  // 1986 to 2005
  return 63.86 +
         T * (0.3345 +
              T * (-0.060374 +
                   T * (0.0017275 + T * (0.000651814 + T * 0.00002373599))));
}

}  // namespace

double DeltaTSeconds(double DecimalYear) {
  const TObserved& First = kObserved.front();
  const TObserved& Last = kObserved.back();
  if (DecimalYear < First.Year) return Polynomial(DecimalYear);
  if (DecimalYear < Last.Year) {
    std::size_t I = 1;
    while (kObserved[I].Year <= DecimalYear) ++I;  // [1, size - 1]
    const TObserved& A = kObserved[I - 1];
    const TObserved& B = kObserved[I];
    return A.Seconds +
           (B.Seconds - A.Seconds) * (DecimalYear - A.Year) / (B.Year - A.Year);
  }
  if (DecimalYear < kParabolaAloneFrom) {
    // Cubic Hermite interpolation over [Last.Year, kParabolaAloneFrom].
    const TObserved& BeforeLast = kObserved[kObserved.size() - 2];
    const double Span = kParabolaAloneFrom - Last.Year;
    const double S = (DecimalYear - Last.Year) / Span;  // [0, 1)
    const double StartRate = (Last.Seconds - BeforeLast.Seconds) /
                             (Last.Year - BeforeLast.Year);  // s a year
    const double EndRate = 0.64 * (kParabolaAloneFrom - 1820) / 100;
    const double S2 = S * S, S3 = S2 * S;
    return (2 * S3 - 3 * S2 + 1) * Last.Seconds +
           (S3 - 2 * S2 + S) * Span * StartRate +
           (-2 * S3 + 3 * S2) * LongTermParabola(kParabolaAloneFrom) +
           (S3 - S2) * Span * EndRate;
  }
  return LongTermParabola(DecimalYear);
}

namespace {

// The decimal year of TT days, close enough for ΔT (which changes by at most
// a few seconds a year).
double DecimalYearOf(double TtDays) { return 2000.0 + TtDays / 365.2425; }

}  // namespace

double TtDaysOfUnix(double UnixSeconds) {
  const double UtDays = kUnixEpochDays + UnixSeconds / kSecondsPerDay;
  return UtDays + DeltaTSeconds(DecimalYearOf(UtDays)) / kSecondsPerDay;
}

double UnixOfTtDays(double TtDays) {
  const double UtDays =
      TtDays - DeltaTSeconds(DecimalYearOf(TtDays)) / kSecondsPerDay;
  return (UtDays - kUnixEpochDays) * kSecondsPerDay;
}

double Wrap(double Angle) {
  double A = std::fmod(Angle, kTwoPi);  // (-2π, 2π)
  if (A > kPi) A -= kTwoPi;
  if (A <= -kPi) A += kTwoPi;
  return A;
}

}  // namespace koyomi::astronomy
