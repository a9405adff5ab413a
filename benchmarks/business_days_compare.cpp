// Business days over a century beside QuantLib's Japan calendar (Debian's
// libquantlib0-dev, a peer for comparison only: nothing that ships links
// it), both in one run, and the ratio of their median CPU times printed at
// the end. Built only where QuantLib is found; benchmarks/quantlib_compare.sh
// installs it and runs this.
//
// The same question both ways: 2000-01-01 to 2100-01-01, plain, and with
// 5,000 ranged closures (three days each, one a week) and Wednesdays closed
// besides the weekend. QuantLib takes the ranges as single added holidays
// (its calendars have no ranges) and the Wednesdays through a joint calendar
// with a bespoke one whose weekend is Wednesday; it counts by walking each
// day. The counts are printed side by side: they differ by a day or two,
// where the two take other equinox formulas for the later years of the
// century (docs/library.md: where Koyomi's answers differ from other lists).
#include <benchmark/benchmark.h>

#include <ql/time/calendars/bespokecalendar.hpp>
#include <ql/time/calendars/japan.hpp>
#include <ql/time/calendars/jointcalendar.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "koyomi/holidays.h"

namespace {

using namespace std::chrono;

constexpr int kRanges = 5000;
constexpr int kRangeDays = 3;
const sys_days kFirstRange{year{2000} / 1 / 3};

// Banks' days: QuantLib's Japan closes 31 December to 3 January too.
koyomi::TBusinessCalendar KoyomiCalendar(bool Closures) {
  koyomi::TBusinessCalendar Calendar = koyomi::TBusinessCalendar::Banks();
  if (!Closures) return Calendar;
  Calendar.SetClosedWeekdays({Saturday, Sunday, Wednesday});
  for (int Range = 0; Range < kRanges; ++Range)
    Calendar.Close(year_month_day{kFirstRange + days{7 * Range}},
                   year_month_day{kFirstRange + days{7 * Range + kRangeDays}});
  return Calendar;
}

QuantLib::Date ToQuantLib(year_month_day Date) {
  return QuantLib::Date(static_cast<QuantLib::Day>(unsigned{Date.day()}),
                        static_cast<QuantLib::Month>(unsigned{Date.month()}),
                        static_cast<QuantLib::Year>(int{Date.year()}));
}

QuantLib::Calendar QuantLibCalendar(bool Closures) {
  // QuantLib's Japan calendars share their added days, so the plain one is
  // a calendar of its own kind: the joint one's holidays stay with it.
  if (!Closures) return QuantLib::JointCalendar(QuantLib::Japan(), QuantLib::Japan());
  QuantLib::Japan Japan;
  for (int Range = 0; Range < kRanges; ++Range)
    for (int Day = 0; Day < kRangeDays; ++Day)
      Japan.addHoliday(ToQuantLib(year_month_day{kFirstRange + days{7 * Range + Day}}));
  QuantLib::BespokeCalendar Wednesdays("Wednesdays");
  Wednesdays.addWeekend(QuantLib::Wednesday);
  return QuantLib::JointCalendar(Japan, Wednesdays);
}

const year_month_day kFrom = year{2000} / 1 / 1;
const year_month_day kTo = year{2100} / 1 / 1;

std::map<bool, std::int64_t> Answers[2];  // [QuantLib?][closures?]

void BM_Koyomi(benchmark::State& State) {
  const bool Closures = State.range(0) != 0;
  const koyomi::TBusinessCalendar Calendar = KoyomiCalendar(Closures);
  std::int64_t Count = 0;
  for (auto _ : State) {
    Count = Calendar.BusinessDaysBetween(kFrom, kTo);
    benchmark::DoNotOptimize(Count);
  }
  Answers[0][Closures] = Count;
  State.counters["business_days"] = static_cast<double>(Count);
}

void BM_QuantLib(benchmark::State& State) {
  const bool Closures = State.range(0) != 0;
  const QuantLib::Calendar Calendar = QuantLibCalendar(Closures);
  std::int64_t Count = 0;
  for (auto _ : State) {
    // [From, To): the first day counted, the last not.
    Count = Calendar.businessDaysBetween(ToQuantLib(kFrom), ToQuantLib(kTo), true, false);
    benchmark::DoNotOptimize(Count);
  }
  Answers[1][Closures] = Count;
  State.counters["business_days"] = static_cast<double>(Count);
}

BENCHMARK(BM_Koyomi)->ArgName("closures")->Arg(0)->Arg(1)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuantLib)->ArgName("closures")->Arg(0)->Arg(1)->Repetitions(5)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's median CPU time per iteration as it reports it.
class TMedians : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> Seconds;

  void ReportRuns(const std::vector<Run>& Runs) override {
    for (const Run& R : Runs)
      if (R.run_type == Run::RT_Aggregate && R.aggregate_name == "median")
        Seconds[R.run_name.str()] = R.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(Runs);
  }
};

}  // namespace

int main(int Argc, char** Argv) {
  benchmark::Initialize(&Argc, Argv);
  TMedians Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();
  for (const char* Closures : {"0", "1"}) {
    const std::string Arg = std::string("/closures:") + Closures + "/repeats:5";
    const auto Koyomi = Reporter.Seconds.find("BM_Koyomi" + Arg);
    const auto Peer = Reporter.Seconds.find("BM_QuantLib" + Arg);
    if (Koyomi == Reporter.Seconds.end() || Peer == Reporter.Seconds.end()) continue;
    const bool WithClosures = Closures[0] == '1';
    std::printf("%s: Koyomi %.1f us, QuantLib %.1f us CPU (medians): %.0f times as fast; "
                "business days %lld and %lld\n",
                WithClosures ? "5,000 ranges and Wednesdays" : "banks' days",
                Koyomi->second, Peer->second, Peer->second / Koyomi->second,
                static_cast<long long>(Answers[0][WithClosures]),
                static_cast<long long>(Answers[1][WithClosures]));
  }
  return EXIT_SUCCESS;
}
