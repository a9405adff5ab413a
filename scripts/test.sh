#!/usr/bin/env bash
# Builds everything and runs every test: first the normal build, then the
# whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer
# (with the soak, which runs there alone), then the libFuzzer harnesses side
# by side, each for KOYOMI_FUZZ_SECONDS (default 60). The
# hostile clients of both faces call at random for KOYOMI_HOSTILE_SECONDS
# (default 20) each. Any failure, sanitizer report or fuzzer finding fails
# the run, and so does any compiler warning in our sources.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
. scripts/common.sh
scripts/packages_test.sh >/dev/null || scripts/packages_test.sh
# The manual's links, before anything is built.
scripts/docs_links_test.sh >/dev/null
echo "== packages"
ensure_packages scripts/test-packages.txt
use_private_runtime_dir
home_before=$(mktemp)
trap 'rm -f "$home_before"' EXIT
home_listing >"$home_before"

# Twice as many tests as cores at once in the two test builds: the programs
# under Xvfb and Orca spend most of their time waiting for a timer, a window
# or speech (about 110 s of their time, 25 s of it on the CPU), so they share
# the cores with the CPU-bound tests. The fuzzers keep a core each: their
# time is fixed, and a shared core would only make fewer runs.
for preset in default sanitize fuzz; do
  echo "== $preset build"
  cmake --preset "$preset" -DKOYOMI_FUZZ_SECONDS="${KOYOMI_FUZZ_SECONDS:-60}" \
    -DKOYOMI_HOSTILE_SECONDS="${KOYOMI_HOSTILE_SECONDS:-20}" -DKOYOMI_WARNINGS_AS_ERRORS=ON >/dev/null
  cmake --build --preset "$preset"
  jobs=$(($(nproc) * 2))
  [ "$preset" = fuzz ] && jobs=$(nproc)
  ctest --preset "$preset" --parallel "$jobs"
done

# The build the run command makes, installed as the README says.
echo "== app build and install"
build_app ON
scripts/install_test.sh build/app

# == The library as other projects take it: configured alone, installed
# static, shared and for Windows, and built against from outside the tree
# through find_package, pkg-config and add_subdirectory
# (scripts/library_test.sh; about a minute).
library_start=$SECONDS
echo "== library package"
scripts/library_test.sh
echo "== library stage: $((SECONDS - library_start)) s"

# == The Python package as the README installs it, in fresh venvs: its
# tests (koyomi-cal's holiday list from the default build, a Dask cluster),
# doctests, mypy --strict, and its wheel in a venv with no compiler
# (scripts/python_test.sh; about a minute).
python_start=$SECONDS
echo "== python package"
scripts/python_test.sh
echo "== python stage: $((SECONDS - python_start)) s"

# == The npm package: built with emscripten, packed, installed into a new
# project outside the tree and tested there with Node's own runner, tsc
# and headless Chromium (scripts/js_test.sh).
javascript_start=$SECONDS
echo "== javascript package"
scripts/js_test.sh
echo "== javascript stage: $((SECONDS - javascript_start)) s"

# == Windows: cross-built with Debian's mingw-w64; ctest runs every test
# under Wine (tests/windows/wine_run.sh), making the tests' Wine prefixes
# under build/windows on first use.
windows_start=$SECONDS
echo "== windows build"
cmake --preset windows -DKOYOMI_HOSTILE_SECONDS="${KOYOMI_HOSTILE_SECONDS:-20}" \
  -DKOYOMI_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset windows
ctest --preset windows --parallel "$(nproc)"

# The same sources give the same programs and zip: built again from scratch
# in another folder, they must be the same bytes.
echo "== windows build again, compared byte for byte"
rm -rf build/windows-again
cmake --preset windows -B build/windows-again -DKOYOMI_BUILD_TESTS=OFF \
  -DKOYOMI_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build/windows-again --target windows_zip
for file in window/koyomi.exe koyomi-cal/koyomi-cal.exe package/koyomi-*-windows-x64.zip; do
  file=$(cd build/windows && echo $file)
  cmp "build/windows/$file" "build/windows-again/$file" ||
    { echo "error: two builds gave different $file" >&2; exit 1; }
done
# The other Windows command of docs/windows.md, with only what windows.sh
# installs.
scripts/readme_windows_test.sh
echo "== windows stage: $((SECONDS - windows_start)) s"

# == Packaging: the Debian packages made and checked (lintian, the desktop
# file and metadata, dependencies, a throwaway root), then the Windows zip
# and installer, which the windows stage has already built (and installed,
# upgraded and removed under Wine: windows_installer_under_wine).
packages_start=$SECONDS
echo "== packaging"
scripts/package.sh
scripts/debian_packages_test.sh build/package
echo "== packaging stage: $((SECONDS - packages_start)) s"

# == The user's HOME as it was before the tests.
echo "== home unchanged"
check_home_unchanged "$home_before"
