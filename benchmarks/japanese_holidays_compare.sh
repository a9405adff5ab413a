#!/usr/bin/env bash
# Run by hand: every holiday of 1948 to 2100 from the npm package
# japanese-holidays (getHolidaysOf for each year, its cache warm) timed
# beside HolidaysBetween(1948-01-01, 2101-01-01) of holidays_benchmark. The
# package goes into a temporary folder that is removed at exit; nothing of
# it is kept in the tree.
# Usage: benchmarks/japanese_holidays_compare.sh [BUILD_DIR]
#        (default build/default, built with the default preset)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
benchmark=$build/benchmarks/holidays_benchmark
[ -x "$benchmark" ] || { echo "no $benchmark: build the default preset first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

npm install --prefix "$work" --no-save --no-audit --no-fund --silent \
  japanese-holidays@1.0.10
# Each run lists the 153 years 200 times; the median of 9 runs, as
# holidays_benchmark reports its own.
node - "$work/node_modules/japanese-holidays" <<'JS'
const JapaneseHolidays = require(process.argv[2]);
function everyYear() {
  let holidays = 0;
  for (let year = 1948; year <= 2100; ++year)
    holidays += JapaneseHolidays.getHolidaysOf(year).length;
  return holidays;
}
let holidays = everyYear();  // warms the cache
// Wall and CPU time per listing, as holidays_benchmark reports its Time and
// CPU columns; CPU time stays put when other work shares the machine.
const wall = [], cpu = [];
for (let run = 0; run < 9; ++run) {
  const times = 200;
  const start = process.hrtime.bigint(), startCpu = process.cpuUsage();
  for (let i = 0; i < times; ++i) holidays = everyYear();
  const usedCpu = process.cpuUsage(startCpu);
  wall.push(Number(process.hrtime.bigint() - start) / 1e6 / times);
  cpu.push((usedCpu.user + usedCpu.system) / 1e3 / times);
}
const median = (values) => values.sort((a, b) => a - b)[4].toFixed(3);
console.log(`japanese-holidays getHolidaysOf 1948..2100: median ${median(wall)} ms, ` +
            `CPU ${median(cpu)} ms, ${holidays} holidays (node ${process.version})`);
JS
"$benchmark" --benchmark_filter='HolidaysBetween' --benchmark_report_aggregates_only=true 2>&1 |
  grep -E '^Benchmark|_median'
