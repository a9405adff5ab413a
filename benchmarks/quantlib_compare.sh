#!/usr/bin/env bash
# Run by hand: business days over a century beside QuantLib's Japan calendar
# (business_days_compare), printing the ratio at the end. Installs Debian's
# libquantlib0-dev when it is missing (about 200 MB with what it needs; the
# test command never does), then configures and builds the default preset so
# that it finds it.
# Usage: benchmarks/quantlib_compare.sh
set -euo pipefail
cd "$(dirname "$0")/.."
if ! dpkg -s libquantlib0-dev >/dev/null 2>&1; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get install -y --no-install-recommends libquantlib0-dev
fi
cmake --preset default >/dev/null
cmake --build --preset default --target business_days_compare
./build/default/benchmarks/business_days_compare --benchmark_report_aggregates_only=true
