#!/usr/bin/env bash
# Builds the Windows programs with Debian's mingw-w64 (installs the packages
# it needs when they are missing, with sudo when not root), packs them with
# a short README and the licence into
# build/windows/package/koyomi-VERSION-windows-x64.zip and builds their
# installer, koyomi-VERSION-windows-x64.msi beside it, with wixl.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages scripts/windows-packages.txt

# The programs alone: no test suites to cross-build.
cmake --preset windows-programs >/dev/null
cmake --build --preset windows-programs --target windows_zip windows_msi
ls -l build/windows/package/*.zip build/windows/package/*.msi build/windows/package/*/*.exe
