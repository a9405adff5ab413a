#!/usr/bin/env bash
# Builds the calendar window and starts it (installs the Debian packages it
# needs when they are missing, with sudo when not root).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages scripts/run-packages.txt

cmake --preset app >/dev/null
cmake --build --preset app --target koyomi
exec build/app/window/koyomi "$@"
