// The Sun's apparent geocentric longitude: VSOP87 for the Earth, nutation,
// aberration.
//
// Source: P. Bretagnon and G. Francou, "Planetary theories in rectangular
// and spherical variables: VSOP87 solutions", Astronomy and Astrophysics 202
// (1988), series VSOP87D (heliocentric, ecliptic and equinox of date), as
// truncated in J. Meeus, "Astronomical Algorithms" (2nd ed., 1998),
// appendix III; the conversion to the FK5 system, the nutation (IAU 1980,
// table 22.A) and the aberration as in its chapters 22 and 25.
//
// Input TT days from J2000.0. Against ERFA's eraEpv00 with IAU 2006/2000A
// precession and nutation the apparent longitude agrees within 1″ over 1873
// to 2100 (tests/almanac/oracle_test.cpp), which is 24 s in a solar term.
#include <array>
#include <cmath>

#include "astronomy.h"

namespace koyomi::astronomy {
namespace {

// One periodic term A cos(B + C τ): A in 1e-8 radians (or 1e-8 AU), B in
// radians, C in radians per Julian millennium τ.
struct TVsopTerm {
  double A, B, C;
};

constexpr TVsopTerm kL0[] = {
    {175347046, 0, 0},          {3341656, 4.6692568, 6283.07585},
    {34894, 4.6261, 12566.1517}, {3497, 2.7441, 5753.3849},
    {3418, 2.8289, 3.5231},      {3136, 3.6277, 77713.7715},
    {2676, 4.4181, 7860.4194},   {2343, 6.1352, 3930.2097},
    {1324, 0.7425, 11506.7698},  {1273, 2.0371, 529.691},
    {1199, 1.1096, 1577.3435},   {990, 5.233, 5884.927},
    {902, 2.045, 26.298},        {857, 3.508, 398.149},
    {780, 1.179, 5223.694},      {753, 2.533, 5507.553},
    {505, 4.583, 18849.228},     {492, 4.205, 775.523},
    {357, 2.92, 0.067},          {317, 5.849, 11790.629},
    {284, 1.899, 796.298},       {271, 0.315, 10977.079},
    {243, 0.345, 5486.778},      {206, 4.806, 2544.314},
    {205, 1.869, 5573.143},      {202, 2.458, 6069.777},
    {156, 0.833, 213.299},       {132, 3.411, 2942.463},
    {126, 1.083, 20.775},        {115, 0.645, 0.98},
    {103, 0.636, 4694.003},      {102, 0.976, 15720.839},
    {102, 4.267, 7.114},         {99, 6.21, 2146.17},
    {98, 0.68, 155.42},          {86, 5.98, 161000.69},
    {85, 1.3, 6275.96},          {85, 3.67, 71430.7},
    {80, 1.81, 17260.15},        {79, 3.04, 12036.46},
    {75, 1.76, 5088.63},         {74, 3.5, 3154.69},
    {74, 4.68, 801.82},          {70, 0.83, 9437.76},
    {62, 3.98, 8827.39},         {61, 1.82, 7084.9},
    {57, 2.78, 6286.6},          {56, 4.39, 14143.5},
    {56, 3.47, 6279.55},         {52, 0.19, 12139.55},
    {52, 1.33, 1748.02},         {51, 0.28, 5856.48},
    {49, 0.49, 1194.45},         {41, 5.37, 8429.24},
    {41, 2.4, 19651.05},         {39, 6.17, 10447.39},
    {37, 6.04, 10213.29},        {37, 2.57, 1059.38},
    {36, 1.71, 2352.87},         {36, 1.78, 6812.77},
    {33, 0.59, 17789.85},        {30, 0.44, 83996.85},
    {30, 2.74, 1349.87},         {25, 3.16, 4690.48},
};
constexpr TVsopTerm kL1[] = {
    {628331966747, 0, 0},     {206059, 2.678235, 6283.07585},
    {4303, 2.6351, 12566.1517}, {425, 1.59, 3.523},
    {119, 5.796, 26.298},     {109, 2.966, 1577.344},
    {93, 2.59, 18849.23},     {72, 1.14, 529.69},
    {68, 1.87, 398.15},       {67, 4.41, 5507.55},
    {59, 2.89, 5223.69},      {56, 2.17, 155.42},
    {45, 0.4, 796.3},         {36, 0.47, 775.52},
    {29, 2.65, 7.11},         {21, 5.34, 0.98},
    {19, 1.85, 5486.78},      {19, 4.97, 213.3},
    {17, 2.99, 6275.96},      {16, 0.03, 2544.31},
    {16, 1.43, 2146.17},      {15, 1.21, 10977.08},
    {12, 2.83, 1748.02},      {12, 3.26, 5088.63},
    {12, 5.27, 1194.45},      {12, 2.08, 4694},
    {11, 0.77, 553.57},       {10, 1.3, 6286.6},
    {10, 4.24, 1349.87},      {9, 2.7, 242.73},
    {9, 5.64, 951.72},        {8, 5.3, 2352.87},
    {6, 2.65, 9437.76},       {6, 4.67, 4690.48},
};
constexpr TVsopTerm kL2[] = {
    {52919, 0, 0},          {8720, 1.0721, 6283.0758}, {309, 0.867, 12566.152},
    {27, 0.05, 3.52},       {16, 5.19, 26.3},          {16, 3.68, 155.42},
    {10, 0.76, 18849.23},   {9, 2.06, 77713.77},       {7, 0.83, 775.52},
    {5, 4.66, 1577.34},     {4, 1.03, 7.11},           {4, 3.44, 5573.14},
    {3, 5.14, 796.3},       {3, 6.05, 5507.55},        {3, 1.19, 242.73},
    {3, 6.12, 529.69},      {3, 0.31, 398.15},         {3, 2.28, 553.57},
    {2, 4.38, 5223.69},     {2, 3.75, 0.98},
};
constexpr TVsopTerm kL3[] = {
    {289, 5.844, 6283.076}, {35, 0, 0},          {17, 5.49, 12566.15},
    {3, 5.2, 155.42},       {1, 4.72, 3.52},     {1, 5.3, 18849.23},
    {1, 5.97, 242.73},
};
constexpr TVsopTerm kL4[] = {
    {114, 3.142, 0}, {8, 4.13, 6283.08}, {1, 3.84, 12566.15}};
constexpr TVsopTerm kL5[] = {{1, 3.14, 0}};

// The Earth's distance, only for the aberration: the terms of at least
// 1e-5 AU, enough for 0.001″ of aberration.
constexpr TVsopTerm kR0[] = {
    {100013989, 0, 0},        {1670700, 3.0984635, 6283.07585},
    {13956, 3.05525, 12566.1517}, {3084, 5.1985, 77713.7715},
    {1628, 1.1739, 5753.3849},  {1576, 2.8469, 7860.4194},
};
constexpr TVsopTerm kR1[] = {
    {103019, 1.10749, 6283.07585}, {1721, 1.0644, 12566.1517}};
constexpr TVsopTerm kR2[] = {{4359, 5.7846, 6283.0758}};

// A series and how many of its leading terms the coarse evaluation walks;
// Omitted is the sum of the other terms' |A|, which bounds what leaving them
// out can change.
struct TSeries {
  const TVsopTerm* Terms;
  std::size_t Count;
  std::size_t Leading;
  double Omitted;
};

template <std::size_t N>
constexpr TSeries Series(const TVsopTerm (&Terms)[N], std::size_t Leading) {
  double Omitted = 0;
  for (std::size_t I = Leading; I < N; ++I) Omitted += Terms[I].A;
  return {Terms, N, Leading, Omitted};
}

// The coarse longitude leaves out 28″ of L0, 12″ τ of L1 and the like.
constexpr std::array<TSeries, 6> kLongitude = {
    Series(kL0, 8), Series(kL1, 2), Series(kL2, 2),
    Series(kL3, 1), Series(kL4, 1), Series(kL5, 1)};
// The coarse distance leaves out 2e-4 AU: 0.005″ of aberration.
constexpr std::array<TSeries, 3> kDistance = {
    Series(kR0, 2), Series(kR1, 1), Series(kR2, 0)};

// Σ τ^k Σ A cos(B + C τ) in units of 1e-8, and the bound of what the
// terms left out (none at full depth) could add.
template <std::size_t N>
TBounded SumSeries(const std::array<TSeries, N>& Powers, double Tau,
                   TDepth Depth) {
  TBounded Sum{0, 0};
  double Power = 1;
  for (const TSeries& S : Powers) {
    const std::size_t Count = Depth == TDepth::Full ? S.Count : S.Leading;
    double Part = 0;
    for (std::size_t I = 0; I < Count; ++I)
      Part += S.Terms[I].A * Cosine(S.Terms[I].B + S.Terms[I].C * Tau);
    Sum.Value += Part * Power;
    if (Depth == TDepth::Leading) Sum.Bound += S.Omitted * std::fabs(Power);
    Power *= Tau;
  }
  return Sum;
}

constexpr double kDaysPerMillennium = 365250;
// The Sun's slowest apparent motion, at aphelion (0.953° a day), rounded
// down: turns a bound on its longitude into a bound on a time.
constexpr double kSlowestSun = 0.95 * kRadiansPerDegree;
// The constant of aberration over the distance in AU (Meeus 25.10), in
// arcseconds.
constexpr double kAberration = 20.4898;
// VSOP87's dynamical ecliptic to the FK5 system (Meeus 32.3), arcseconds.
constexpr double kToFk5 = -0.09033;

// The nutation's fundamental arguments (Meeus 22, IAU 1980): the Moon's
// mean elongation D, the Sun's mean anomaly M, the Moon's M', its argument
// of latitude F and the longitude of its ascending node Ω, in degrees, as
// polynomials in Julian centuries T: c0 + c1 T + c2 T² + T³/c3.
struct TArgument {
  double C0, C1, C2, C3;
};
constexpr std::array<TArgument, 5> kNutationArguments = {{
    {297.85036, 445267.111480, -0.0019142, 189474},
    {357.52772, 35999.050340, -0.0001603, -300000},
    {134.96298, 477198.867398, 0.0086972, 56250},
    {93.27191, 483202.017538, -0.0036825, 327270},
    {125.04452, -1934.136261, 0.0020708, 450000},
}};

// Δψ's terms: the multiples of D, M, M', F, Ω and the coefficient
// (A + B T) in 0.0001″ (Meeus table 22.A, after the IAU 1980 theory).
struct TNutationTerm {
  signed char D, M, Mp, F, Om;
  double A, B;
};
constexpr TNutationTerm kNutation[] = {
    {0, 0, 0, 0, 1, -171996, -174.2}, {-2, 0, 0, 2, 2, -13187, -1.6},
    {0, 0, 0, 2, 2, -2274, -0.2},     {0, 0, 0, 0, 2, 2062, 0.2},
    {0, 1, 0, 0, 0, 1426, -3.4},      {0, 0, 1, 0, 0, 712, 0.1},
    {-2, 1, 0, 2, 2, -517, 1.2},      {0, 0, 0, 2, 1, -386, -0.4},
    {0, 0, 1, 2, 2, -301, 0},         {-2, -1, 0, 2, 2, 217, -0.5},
    {-2, 0, 1, 0, 0, -158, 0},        {-2, 0, 0, 2, 1, 129, 0.1},
    {0, 0, -1, 2, 2, 123, 0},         {2, 0, 0, 0, 0, 63, 0},
    {0, 0, 1, 0, 1, 63, 0.1},         {2, 0, -1, 2, 2, -59, 0},
    {0, 0, -1, 0, 1, -58, -0.1},      {0, 0, 1, 2, 1, -51, 0},
    {-2, 0, 2, 0, 0, 48, 0},          {0, 0, -2, 2, 1, 46, 0},
    {2, 0, 0, 2, 2, -38, 0},          {0, 0, 2, 2, 2, -31, 0},
    {0, 0, 2, 0, 0, 29, 0},           {-2, 0, 1, 2, 2, 29, 0},
    {0, 0, 0, 2, 0, 26, 0},           {-2, 0, 0, 2, 0, -22, 0},
    {0, 0, -1, 2, 1, 21, 0},          {0, 2, 0, 0, 0, 17, -0.1},
    {2, 0, -1, 0, 1, 16, 0},          {-2, 2, 0, 2, 2, -16, 0.1},
    {0, 1, 0, 0, 1, -15, 0},          {-2, 0, 1, 0, 1, -13, 0},
    {0, -1, 0, 0, 1, -12, 0},         {0, 0, 2, -2, 0, 11, 0},
    {2, 0, -1, 2, 1, -10, 0},         {2, 0, 1, 2, 2, -8, 0},
    {0, 1, 0, 2, 2, 7, 0},            {-2, 1, 1, 0, 0, -7, 0},
    {0, -1, 0, 2, 2, -7, 0},          {2, 0, 0, 2, 1, -7, 0},
    {2, 0, 1, 0, 0, 6, 0},            {-2, 0, 2, 2, 2, 6, 0},
    {-2, 0, 1, 2, 1, 6, 0},           {2, 0, -2, 0, 1, -6, 0},
    {2, 0, 0, 0, 1, -6, 0},           {0, -1, 1, 0, 0, 5, 0},
    {-2, -1, 0, 2, 1, -5, 0},         {-2, 0, 0, 0, 1, -5, 0},
    {0, 0, 2, 2, 1, -5, 0},           {-2, 0, 2, 0, 1, 4, 0},
    {-2, 1, 0, 2, 1, 4, 0},           {0, 0, 1, -2, 0, 4, 0},
    {-1, 0, 1, 0, 0, -4, 0},          {-2, 1, 0, 0, 0, -4, 0},
    {1, 0, 0, 0, 0, -4, 0},           {0, 0, 1, 2, 0, 3, 0},
    {0, 0, -2, 2, 2, -3, 0},          {-1, -1, 1, 0, 0, -3, 0},
    {0, 1, 1, 0, 0, -3, 0},           {0, -1, 1, 2, 2, -3, 0},
    {2, -1, -1, 2, 2, -3, 0},         {0, 0, 3, 2, 2, -3, 0},
    {2, -1, 0, 2, 2, -3, 0},
};
// The node's 17″ and the semi-annual 1.3″; the rest is under 1″ in all.
constexpr std::size_t kLeadingNutationTerms = 2;

}  // namespace

TAngleRate SunLongitudeOfMeanEquinox(double TtDays, TDepth Depth) {
  const double Tau = TtDays / kDaysPerMillennium;
  const TBounded EarthLongitude = SumSeries(kLongitude, Tau, Depth);
  const TBounded Distance = SumSeries(kDistance, Tau, Depth);  // 1e-8 AU
  const double Longitude =
      EarthLongitude.Value * 1e-8 + kPi +
      (kToFk5 - kAberration / (Distance.Value * 1e-8)) * kRadiansPerArcsecond;
  // d(κ/R) = κ dR / R², with R at least 0.98 AU.
  const double AberrationBound =
      kAberration * Distance.Bound * 1e-8 / (0.98 * 0.98) * kRadiansPerArcsecond;
  // The rate to about 1e-4 of itself, from the largest terms: enough to
  // steer the search for an instant, never part of a result.
  const double Rate =
      (kL1[0].A - kL0[1].A * kL0[1].C * Sine(kL0[1].B + kL0[1].C * Tau) -
       kL0[2].A * kL0[2].C * Sine(kL0[2].B + kL0[2].C * Tau)) *
      1e-8 / kDaysPerMillennium;
  return {Longitude, Rate, EarthLongitude.Bound * 1e-8 + AberrationBound};
}

TBounded NutationInLongitude(double TtDays, TDepth Depth) {
  const double T = TtDays / kDaysPerJulianCentury;
  const auto Argument = [T](const TArgument& A) {  // radians
    return (A.C0 + T * (A.C1 + T * (A.C2 + T / A.C3))) * kRadiansPerDegree;
  };
  // Each term's sine from the turns of the five angles' multiples.
  const TMultiples<2> D(Argument(kNutationArguments[0])),
      M(Argument(kNutationArguments[1])), F(Argument(kNutationArguments[3])),
      Node(Argument(kNutationArguments[4]));
  const TMultiples<3> Mp(Argument(kNutationArguments[2]));
  double Sum = 0;  // 0.0001″
  double Bound = 0;
  for (std::size_t I = 0; I < std::size(kNutation); ++I) {
    const TNutationTerm& N = kNutation[I];
    const double Coefficient = N.A + N.B * T;
    if (Depth == TDepth::Leading && I >= kLeadingNutationTerms) {
      Bound += std::fabs(Coefficient);
      continue;
    }
    Sum += Coefficient * (D[N.D] * M[N.M] * Mp[N.Mp] * F[N.F] * Node[N.Om]).Sin;
  }
  return {Sum * 1e-4 * kRadiansPerArcsecond, Bound * 1e-4 * kRadiansPerArcsecond};
}

// A step of the search leaves an error of at most kSunCurvature / 2 ×
// step² (the Sun's longitude's second derivative over its first stays under
// 1e-3 a day) plus kSunRateError × step (its rate is approximate): the
// search stops once that is under the depth's tolerance, and adds it to the
// bound.
constexpr double kSunCurvature = 1e-3;
constexpr double kSunRateError = 1e-3;

TSolution SunReachesLongitude(double LongitudeDegrees, double NearTtDays,
                              TDepth Depth) {
  const double Target = LongitudeDegrees * kRadiansPerDegree;
  double Tt = NearTtDays;
  double Bound = 0, Residual = 0;
  for (int Step = 0; Step < 12; ++Step) {
    const TAngleRate Sun = SunLongitudeOfMeanEquinox(Tt, Depth);
    const TBounded Nutation = NutationInLongitude(Tt, Depth);
    const double Change = Wrap(Target - Sun.Angle - Nutation.Value) / Sun.Rate;
    Tt += Change;
    Bound = (Sun.Bound + Nutation.Bound) / kSlowestSun;
    Residual = kSunCurvature / 2 * Change * Change + kSunRateError * std::fabs(Change);
    if (Residual < Tolerance(Depth)) break;
  }
  return {Tt, Bound + Residual};
}

}  // namespace koyomi::astronomy
