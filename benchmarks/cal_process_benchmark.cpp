// koyomi-cal as a whole process, the way a shell runs it: start, list every
// holiday of the years 1 to 9999 as CSV into /dev/null, exit. Wall time
// covers the start, the loading and the exit as well as the work; the
// child's own CPU time is reported beside it ("child_cpu").
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

double Seconds(const timeval& Time) {
  return static_cast<double>(Time.tv_sec) +
         static_cast<double>(Time.tv_usec) / 1e6;
}

void BM_KoyomiCal_Holidays1To9999Csv(benchmark::State& State) {
  const char* const Argv[] = {KOYOMI_CAL_PROGRAM, "--holidays", "1..9999",
                              "--format", "csv", nullptr};
  posix_spawn_file_actions_t ToDevNull;
  posix_spawn_file_actions_init(&ToDevNull);
  posix_spawn_file_actions_addopen(&ToDevNull, STDOUT_FILENO, "/dev/null",
                                   O_WRONLY, 0);
  double ChildCpu = 0;
  for (auto _ : State) {
    pid_t Child = 0;
    // posix_spawn's argv is char* const[] for C's sake; it writes nothing.
    if (posix_spawn(&Child, Argv[0], &ToDevNull, nullptr,
                    const_cast<char* const*>(Argv), environ) != 0) {
      State.SkipWithError("cannot start " KOYOMI_CAL_PROGRAM);
      break;
    }
    int Status = 0;
    rusage Usage{};
    if (wait4(Child, &Status, 0, &Usage) != Child || !WIFEXITED(Status) ||
        WEXITSTATUS(Status) != 0) {
      State.SkipWithError("koyomi-cal failed");
      break;
    }
    ChildCpu += Seconds(Usage.ru_utime) + Seconds(Usage.ru_stime);
  }
  posix_spawn_file_actions_destroy(&ToDevNull);
  State.counters["child_cpu"] =
      benchmark::Counter(ChildCpu, benchmark::Counter::kAvgIterations);
}

// Enough repetitions for a median that one noisy neighbour cannot move; the
// warm-up brings the program and its libraries into the page cache.
BENCHMARK(BM_KoyomiCal_Holidays1To9999Csv)
    ->MinWarmUpTime(1)
    ->Repetitions(9)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
