// The holiday library's speed targets. Day look-ups run over runs of
// consecutive days and are reported per day ("per_day"): each iteration asks
// every day of its run once, so a figure covers the whole run and not
// whatever part the iteration count happened to reach. Lists are reported
// per call and per holiday ("per_holiday").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "koyomi/holidays.h"

namespace koyomi {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

// Seconds per day asked; the console shows it with an SI prefix ("7.6n").
void ReportPerDay(benchmark::State& State, double Days, std::int64_t Holidays) {
  State.counters["per_day"] = benchmark::Counter(
      Days, benchmark::Counter::kIsIterationInvariantRate |
                benchmark::Counter::kInvert);
  State.counters["holidays"] = benchmark::Counter(
      static_cast<double>(Holidays) / static_cast<double>(State.iterations()));
}

void AskEveryDay(benchmark::State& State, TDate First, TDate Last) {
  std::u16string Name;
  std::int64_t Holidays = 0;
  for (auto _ : State) {
    for (TDate D = First; D <= Last; ++D) Holidays += IsHoliday(D, Name);
    benchmark::DoNotOptimize(Holidays);
  }
  ReportPerDay(State, Last - First + 1, Holidays);
}

// Every date of [First, Last] as std::chrono dates, made before the clock
// starts, so that their making is not measured.
std::vector<year_month_day> DatesOf(year_month_day First, year_month_day Last) {
  std::vector<year_month_day> Dates;
  for (sys_days D{First}; D <= sys_days{Last}; D += days{1})
    Dates.emplace_back(D);
  return Dates;
}

constexpr year_month_day k1948 = year{1948} / 1 / 1;
constexpr year_month_day k2100 = year{2100} / 12 / 31;

// The years a calendar is mostly paged through.
void BM_IsHoliday_1948To2100(benchmark::State& State) {
  AskEveryDay(State, ToDaySerial(k1948), ToDaySerial(k2100));
}

void BM_HolidayName_1948To2100(benchmark::State& State) {
  std::int64_t Holidays = 0;
  for (auto _ : State) {
    for (TDate D = ToDaySerial(k1948); D <= ToDaySerial(k2100); ++D)
      Holidays += !HolidayName(D).empty();
    benchmark::DoNotOptimize(Holidays);
  }
  ReportPerDay(State, ToDaySerial(k2100) - ToDaySerial(k1948) + 1, Holidays);
}

void BM_IsHolidayChrono_1948To2100(benchmark::State& State) {
  const std::vector<year_month_day> Dates = DatesOf(k1948, k2100);
  std::int64_t Holidays = 0;
  for (auto _ : State) {
    for (const year_month_day Date : Dates) Holidays += IsHoliday(Date);
    benchmark::DoNotOptimize(Holidays);
  }
  ReportPerDay(State, static_cast<double>(Dates.size()), Holidays);
}

void BM_HolidayNameChrono_1948To2100(benchmark::State& State) {
  const std::vector<year_month_day> Dates = DatesOf(k1948, k2100);
  std::int64_t Holidays = 0;
  for (auto _ : State) {
    for (const year_month_day Date : Dates)
      Holidays += !HolidayName(Date).empty();
    benchmark::DoNotOptimize(Holidays);
  }
  ReportPerDay(State, static_cast<double>(Dates.size()), Holidays);
}

void BM_IsHoliday_Years1To9999(benchmark::State& State) {
  AskEveryDay(State, kFirstDay, kLastDay);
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
  AskEveryDay(State, ToDaySerial(Month / 1),
              ToDaySerial(std::chrono::year_month_day{Month / std::chrono::last}));
}

void ReportPerHoliday(benchmark::State& State, std::size_t Holidays) {
  State.counters["per_holiday"] = benchmark::Counter(
      static_cast<double>(Holidays), benchmark::Counter::kIsIterationInvariantRate |
                                         benchmark::Counter::kInvert);
}

// Every holiday of the years a calendar is mostly paged through, as one list.
void BM_HolidaysBetween_1948To2101(benchmark::State& State) {
  std::size_t Holidays = 0;
  for (auto _ : State) {
    const std::vector<THoliday> List =
        HolidaysBetween(k1948, year{2101} / 1 / 1);
    Holidays = List.size();
    benchmark::DoNotOptimize(List.data());
  }
  ReportPerHoliday(State, Holidays);
}

// Every holiday of the years 1 to 9999, a year's list at a time, as
// koyomi-cal --holidays 1..9999 takes them.
void BM_HolidaysInYear_Years1To9999(benchmark::State& State) {
  std::size_t Holidays = 0;
  for (auto _ : State) {
    Holidays = 0;
    for (int Y = kFirstYear; Y <= kLastYear; ++Y) {
      const std::vector<THoliday> List = HolidaysInYear(year{Y});
      Holidays += List.size();
      benchmark::DoNotOptimize(List.data());
    }
  }
  ReportPerHoliday(State, Holidays);
}

// A century of business days, with a company's year-end days closed and
// some Saturdays open; counted, not walked.
void BM_BusinessDaysBetween_Century(benchmark::State& State) {
  TBusinessCalendar Calendar;
  for (int Y = 2000; Y < 2100; ++Y) {
    Calendar.Close(year{Y} / 12 / 30);
    Calendar.Close(year{Y} / 12 / 31);
    Calendar.Open(year_month_day{sys_days{year{Y} / 6 / std::chrono::Saturday[1]}});
  }
  std::int64_t Count = 0;
  for (auto _ : State) {
    Count = Calendar.BusinessDaysBetween(year{2000} / 1 / 1, year{2100} / 1 / 1);
    benchmark::DoNotOptimize(Count);
  }
  State.counters["business_days"] = static_cast<double>(Count);
}

// A year's worth of business days forward, by jumps.
void BM_AddBusinessDays_250(benchmark::State& State) {
  const TBusinessCalendar Calendar;
  for (auto _ : State) {
    benchmark::DoNotOptimize(Calendar.AddBusinessDays(year{2026} / 1 / 5, 250));
  }
}

// A century with 5,000 ranged closures (three days each, one a week) and
// Wednesdays closed besides the weekend: still counted per holiday and per
// range. business_days_compare runs the same beside QuantLib.
void BM_BusinessDaysBetween_CenturyRangesWednesdays(benchmark::State& State) {
  TBusinessCalendar Calendar;
  Calendar.SetClosedWeekdays(
      {std::chrono::Saturday, std::chrono::Sunday, std::chrono::Wednesday});
  const sys_days Start{year{2000} / 1 / 3};
  for (int Range = 0; Range < 5000; ++Range)
    Calendar.Close(year_month_day{Start + days{7 * Range}},
                   year_month_day{Start + days{7 * Range + 3}});
  std::int64_t Count = 0;
  for (auto _ : State) {
    Count = Calendar.BusinessDaysBetween(year{2000} / 1 / 1, year{2100} / 1 / 1);
    benchmark::DoNotOptimize(Count);
  }
  State.counters["business_days"] = static_cast<double>(Count);
}

// Every day of 2026 asked once: "per_call" is the cost of one call, open
// days and closed ones (Golden Week, the year's end) in their real mix.
template <class TCall>
void AskEveryDayOf2026(benchmark::State& State, TCall Call) {
  const std::vector<year_month_day> Dates = DatesOf(year{2026} / 1 / 1, year{2026} / 12 / 31);
  for (auto _ : State)
    for (const year_month_day Date : Dates) benchmark::DoNotOptimize(Call(Date));
  State.counters["per_call"] = benchmark::Counter(
      static_cast<double>(Dates.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PreviousBusinessDay_2026(benchmark::State& State) {
  const TBusinessCalendar Calendar = TBusinessCalendar::Banks();
  AskEveryDayOf2026(State, [&](year_month_day D) { return Calendar.PreviousBusinessDay(D); });
}

void BM_Adjust_ModifiedFollowing_2026(benchmark::State& State) {
  const TBusinessCalendar Calendar = TBusinessCalendar::Banks();
  AskEveryDayOf2026(State, [&](year_month_day D) {
    return Calendar.Adjust(D, TBusinessDayConvention::ModifiedFollowing);
  });
}

void BM_NextHoliday_2026(benchmark::State& State) {
  AskEveryDayOf2026(State, [](year_month_day D) { return NextHoliday(D); });
}

void BM_PreviousHoliday_2026(benchmark::State& State) {
  AskEveryDayOf2026(State, [](year_month_day D) { return PreviousHoliday(D); });
}

// 300,000 days of one's own (every other day from 2000 on), closed one call
// at a time in ascending order (0) or in a shuffled one (1), then one
// question, which settles them: "per_call" covers both.
void BM_Close300000(benchmark::State& State) {
  std::vector<year_month_day> Days;
  for (int I = 0; I < 300000; ++I)
    Days.emplace_back(sys_days{year{2000} / 1 / 1} + days{2 * I});
  if (State.range(0) == 1) std::shuffle(Days.begin(), Days.end(), std::mt19937(2026));
  for (auto _ : State) {
    TBusinessCalendar Calendar;
    for (const year_month_day Day : Days) Calendar.Close(Day);
    benchmark::DoNotOptimize(Calendar.IsBusinessDay(year{2000} / 1 / 4));
  }
  State.counters["per_call"] = benchmark::Counter(
      static_cast<double>(Days.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Enough repetitions for a median that one noisy neighbour cannot move.
constexpr int kRepetitions = 9;

BENCHMARK(BM_IsHoliday_1948To2100)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HolidayName_1948To2100)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IsHolidayChrono_1948To2100)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HolidayNameChrono_1948To2100)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IsHoliday_Years1To9999)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IsHoliday_Month)
    ->ArgNames({"year", "month"})
    ->Args({9999, 3})
    ->Args({9999, 9})
    ->Args({2021, 3})
    ->Args({2021, 9})
    ->Repetitions(kRepetitions)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HolidaysBetween_1948To2101)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HolidaysInYear_Years1To9999)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusinessDaysBetween_Century)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddBusinessDays_250)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusinessDaysBetween_CenturyRangesWednesdays)
    ->Repetitions(kRepetitions)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreviousBusinessDay_2026)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Adjust_ModifiedFollowing_2026)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NextHoliday_2026)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreviousHoliday_2026)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Close300000)
    ->ArgName("shuffled")
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(kRepetitions)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace koyomi
