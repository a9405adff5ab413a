// Every solar term and moon phase of 1873 to 2100 against an independent
// computation with ERFA (the IAU's SOFA routines): the Sun from eraEpv00
// (the Earth's barycentric and heliocentric position and velocity) with
// annual aberration, the Moon from eraMoon98 corrected for light-time, both
// brought to the true ecliptic and equinox of date with the IAU 2006/2000A
// precession and nutation. Only ΔT is shared: the instants are compared in
// TT, which ΔT then shifts alike.
//
// The oracle's own accuracy: eraEpv00 within a few milliarcseconds;
// eraMoon98 (the same truncation of ELP as ours, with its own fit of the
// mean elements) 2.9″ RMS and 18.3″ at worst against ELP/MPP02 over
// 1950–2100, 6 s and 37 s in a phase. So the Moon is checked here for
// faults of the code and its tables, the Sun (a different theory) also for
// its precision.
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "almanac_test_support.h"
#include "astronomy.h"

namespace koyomi {
namespace {

using namespace std::chrono;
namespace astro = koyomi::astronomy;

constexpr double kJ2000 = 2451545.0;

// The apparent ecliptic longitudes of date of the Sun and the Moon at TT
// days from J2000.0, from a rotation into the true ecliptic of date made
// once for each event (it changes by 1e-9 rad in a minute).
class TOracle {
 public:
  explicit TOracle(double TtDays) {
    eraPnm06a(kJ2000, TtDays, m_Rotation);
    double Dpsi, Deps;
    eraNut06a(kJ2000, TtDays, &Dpsi, &Deps);
    m_Obliquity = eraObl06(kJ2000, TtDays) + Deps;
  }

  double Sun(double TtDays) {
    double Heliocentric[2][3], Barycentric[2][3];
    eraEpv00(kJ2000, TtDays, Heliocentric, Barycentric);
    double Direction[3], Unit[3], Velocity[3], Apparent[3];
    eraSxp(-1, Heliocentric[0], Direction);
    const double Distance = eraPm(Direction);
    eraSxp(1 / Distance, Direction, Unit);
    eraSxp(1 / kLightAuPerDay, Barycentric[1], Velocity);
    eraAb(Unit, Velocity, Distance, std::sqrt(1 - eraPdp(Velocity, Velocity)), Apparent);
    return Longitude(Apparent);
  }

  double Moon(double TtDays) {
    double State[2][3], Apparent[3], Back[3];
    eraMoon98(kJ2000, TtDays, State);
    eraSxp(eraPm(State[0]) / kLightAuPerDay, State[1], Back);
    eraPmp(State[0], Back, Apparent);
    return Longitude(Apparent);
  }

 private:
  static constexpr double kLightAuPerDay = ERFA_CMPS * ERFA_DAYSEC / ERFA_DAU;

  double Longitude(double Gcrs[3]) {
    double Equator[3];
    eraRxp(m_Rotation, Gcrs, Equator);
    return std::atan2(Equator[1] * std::cos(m_Obliquity) + Equator[2] * std::sin(m_Obliquity),
                      Equator[0]);
  }

  double m_Rotation[3][3];
  double m_Obliquity;
};

// Newton's method from our instant, on the oracle's longitudes.
double Solve(double Start, double Rate, auto Angle) {
  double Tt = Start;
  for (int Step = 0; Step < 10; ++Step) {
    const double Change = astro::Wrap(Angle(Tt)) / Rate;
    Tt += Change;
    if (std::fabs(Change) < 1e-9) break;
  }
  return Tt;
}

sys_seconds InstantOf(double TtDays) {
  return sys_seconds{seconds{std::llround(astro::UnixOfTtDays(TtDays))}};
}

double TtOf(sys_seconds Instant) {
  return astro::TtDaysOfUnix(static_cast<double>(Instant.time_since_epoch().count()));
}

struct TTally {
  explicit TTally(const char* Name) : What(Name) {}

  const char* What;
  long long WorstTo2030 = 0, Worst = 0;  // seconds
  double SumSquares = 0;
  int Count = 0;
  std::vector<std::string> NearMidnight;

  // Ours against the oracle's instant; the dates must agree unless the
  // oracle puts the event within 2 minutes of a Japan midnight.
  void Add(sys_seconds Ours, year_month_day OurDate, double OracleTt, const std::string& Name) {
    const sys_seconds Oracle = InstantOf(OracleTt);
    const long long Difference = std::llabs((Ours - Oracle).count());
    Worst = std::max(Worst, Difference);
    if (year_month_day{floor<days>(Ours)}.year() <= year{2030})
      WorstTo2030 = std::max(WorstTo2030, Difference);
    SumSquares += static_cast<double>(Difference * Difference);
    ++Count;
    const sys_seconds Local = Oracle + hours{9};
    const seconds IntoDay = Local - floor<days>(Local);
    const bool Near = IntoDay < minutes{2} || IntoDay > hours{24} - minutes{2};
    const year_month_day OracleDate{floor<days>(Local)};
    if (Near)
      NearMidnight.push_back(
          Name + " " + test::Iso(OurDate) + ": the oracle's instant " +
          std::to_string((IntoDay < hours{12} ? IntoDay : IntoDay - hours{24}).count()) +
          " s from midnight, ours " + std::to_string((Ours - Oracle).count()) +
          " s from the oracle's, " + (OurDate == OracleDate ? "same date" : "OTHER DATE"));
    else
      EXPECT_EQ(OurDate, OracleDate) << Name;
    const bool To2030 = year_month_day{floor<days>(Ours)}.year() <= year{2030};
    EXPECT_LE(Difference, To2030 ? 60 : 300) << Name << " " << test::Iso(OurDate);
  }

  void Print() const {
    std::printf("%s: %d, worst %lld s to 2030 and %lld s to 2100, RMS %.1f s; %zu within 2 "
                "minutes of a Japan midnight:\n",
                What, Count, WorstTo2030, Worst, std::sqrt(SumSquares / Count), NearMidnight.size());
    for (const std::string& Line : NearMidnight) std::printf("  %s\n", Line.c_str());
  }
};

TEST(Oracle, SolarTermsOf1873To2100) {
  TTally Terms{"solar terms"};
  TTally Principal{"of which 中気"};
  for (int Y = 1873; Y <= 2100; ++Y)
    for (const TSolarTerm& Term : SolarTermsInYear(year{Y})) {
      const double Target = Term.Longitude * astro::kRadiansPerDegree;
      const double Ours = TtOf(Term.Instant);
      TOracle Oracle(Ours);
      const double At = Solve(Ours, 0.0172, [&](double Tt) { return Target - Oracle.Sun(Tt); });
      const std::string Name = std::string(Term.Name) + " " + std::to_string(Y);
      Terms.Add(Term.Instant, Term.Date, At, Name);
      if (Term.Longitude % 30 == 0) Principal.Add(Term.Instant, Term.Date, At, Name);
    }
  Terms.Print();
  Principal.Print();
  EXPECT_EQ(Terms.Count, 228 * 24);
}

TEST(Oracle, MoonPhasesOf1873To2100) {
  TTally NewMoons{"new moons"};
  TTally Others{"quarters and full moons"};
  for (const TMoonPhaseEvent& Phase : MoonPhasesBetween(1873y / 1 / 1, 2101y / 1 / 1)) {
    const double Target = static_cast<int>(Phase.Phase) * (astro::kPi / 2);
    const double Ours = TtOf(Phase.Instant);
    TOracle Oracle(Ours);
    const double At = Solve(Ours, 0.2128, [&](double Tt) {
      return Target - (Oracle.Moon(Tt) - Oracle.Sun(Tt));
    });
    (Phase.Phase == TMoonPhase::New ? NewMoons : Others)
        .Add(Phase.Instant, Phase.Date, At, std::string(MoonPhaseName(Phase.Phase)));
  }
  NewMoons.Print();
  Others.Print();
  EXPECT_EQ(NewMoons.Count, 2820);
}

}  // namespace
}  // namespace koyomi
