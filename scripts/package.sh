#!/usr/bin/env bash
# Makes Koyomi's packages (installs the Debian packages it needs when they are
# missing, with sudo when not root): the Debian packages koyomi and
# libkoyomi-dev in build/package/packages/, then the Windows installer and
# zip in build/windows/package/ (scripts/windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
. scripts/common.sh
ensure_packages scripts/package-packages.txt
use_private_runtime_dir

cmake --preset package >/dev/null
cmake --build --preset package
rm -rf build/package/packages
# CPack reports every step; its output is shown only when it fails.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
(cd build/package && cpack) >"$log" 2>&1 || {
  cat "$log" >&2
  echo "error: cpack failed" >&2
  exit 1
}
ls -l build/package/packages/*.deb

scripts/windows.sh
