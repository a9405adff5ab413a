#!/usr/bin/env bash
# Builds everything and runs every test: first the normal build, then the
# whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages scripts/test-packages.txt

for preset in default sanitize; do
  echo "== $preset build"
  cmake --preset "$preset" -DKOYOMI_BUILD_TESTS=ON >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
