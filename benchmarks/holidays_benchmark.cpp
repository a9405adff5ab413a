// IsHoliday over runs of consecutive days, reported per day ("per_day").
// Each iteration asks every day of its run once, so a figure covers the
// whole run and not whatever part the iteration count happened to reach.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "koyomi/holidays.h"

namespace koyomi {
namespace {

using std::chrono::year;

void AskEveryDay(benchmark::State& State, TDate First, TDate Last) {
  std::u16string Name;
  std::int64_t Holidays = 0;
  for (auto _ : State) {
    for (TDate D = First; D <= Last; ++D) Holidays += IsHoliday(D, Name);
    benchmark::DoNotOptimize(Holidays);
  }
  // Seconds per day; the console shows it with an SI prefix ("21.3n").
  State.counters["per_day"] = benchmark::Counter(
      Last - First + 1,
      benchmark::Counter::kIsIterationInvariantRate |
          benchmark::Counter::kInvert);
  State.counters["holidays"] = benchmark::Counter(
      static_cast<double>(Holidays) / static_cast<double>(State.iterations()));
}

// The years a calendar is mostly paged through.
void BM_IsHoliday_1948To2100(benchmark::State& State) {
  AskEveryDay(State, ToSerial(year{1948} / 1 / 1), ToSerial(year{2100} / 12 / 31));
}

void BM_IsHoliday_Years1To9999(benchmark::State& State) {
  AskEveryDay(State, kFirstSerial, kLastSerial);
}

// Every day of one month, {year, month}. March and September are the
// months whose every day may be an equinox, so the most rules are tried
// there; in 9999 they are the costliest days, and if any cost grew with the
// year they would stand out against the same months of 2021 and against
// the average of all years above.
void BM_IsHoliday_Month(benchmark::State& State) {
  const std::chrono::year_month Month{
      year{static_cast<int>(State.range(0))},
      std::chrono::month{static_cast<unsigned>(State.range(1))}};
  AskEveryDay(State, ToSerial(Month / 1),
              ToSerial(std::chrono::year_month_day{Month / std::chrono::last}));
}

// Enough repetitions for a median that one noisy neighbour cannot move.
constexpr int kRepetitions = 9;

BENCHMARK(BM_IsHoliday_1948To2100)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IsHoliday_Years1To9999)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IsHoliday_Month)
    ->ArgNames({"year", "month"})
    ->Args({9999, 3})
    ->Args({9999, 9})
    ->Args({2021, 3})
    ->Args({2021, 9})
    ->Repetitions(kRepetitions)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace koyomi
