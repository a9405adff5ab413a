#!/usr/bin/env bash
# Builds the programs and starts the calendar window (installs the Debian
# packages it needs when they are missing, with sudo when not root).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
. scripts/common.sh
ensure_packages scripts/run-packages.txt
use_private_runtime_dir

build_app
exec build/app/window/koyomi "$@"
