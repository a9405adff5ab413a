#!/usr/bin/env bash
# Starts the real koyomi on a private X server with its own session bus and
# accessibility bus, and reads it from outside over AT-SPI with
# koyomi_atspi_test.py, as a screen reader would; or, with --hostile, calls
# it as a hostile client would with koyomi_atspi_hostile.py.
# Usage: koyomi_atspi_test.sh PATH_TO_KOYOMI --probe | --language en|ja
#        koyomi_atspi_test.sh PATH_TO_KOYOMI --locale de_DE.UTF-8 NAME...: the
#          probe under that locale, whose tree must hold an object of each NAME
#        koyomi_atspi_test.sh PATH_TO_KOYOMI --hostile --cases | --seed N [--seconds S]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/session.sh"

# A private session bus: nothing of the desktop the test runs on (its
# accessibility bus, a screen reader) can see or answer the program.
in_private_session_bus "$@"

koyomi=$1
shift
language=en
[ "${1:-}" = --language ] && language=${2:-en}
client=koyomi_atspi_test.py
locale= names=()
if [ "${1:-}" = --locale ]; then
  locale=$2 names=("${@:3}")
  set -- --probe
fi
[ "${1:-}" = --hostile ] && { client=koyomi_atspi_hostile.py; shift; }
started=$(date +%s.%N)
work=$(mktemp -d)
chmod 700 "$work"
xvfb_pid= bus_pid= app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
elapsed() { echo "time: $1 after $(echo "$(date +%s.%N) - $started" | bc) s"; }

# The accessibility bus's socket goes under XDG_RUNTIME_DIR: keep it ours;
# and the window's settings, which the menu writes.
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
mkdir -m 700 "$XDG_RUNTIME_DIR"

start_xvfb "$work"

# The accessibility bus before the program. The launcher also publishes its
# address as AT_SPI_BUS on the root window.
start_accessibility_bus "$work"
address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ') || true
[ -n "$address" ] || fail "no accessibility bus: $(cat "$work/bus.log")"
elapsed "accessibility bus up"

[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
[ -z "$locale" ] && case $language in
  ja) locale=ja_JP.UTF-8 ;;
  *) locale=en_US.UTF-8 ;;
esac
# Today is fixed for the checks of today's cell; the window must honour it.
KOYOMI_TODAY=2021-03-10 LANG=$locale LC_ALL= QT_QPA_PLATFORM=xcb \
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$koyomi" >"$work/koyomi.log" 2>&1 &
app_pid=$!

find_window || fail "no window titled V1.0: $(cat "$work/koyomi.log")"
# No window manager: give the window the keyboard focus ourselves.
xdotool windowfocus --sync "$wid"
elapsed "window shown and focused"

status=0
/usr/bin/python3 "$here/$client" "$@" | tee "$work/client.out" || status=$?
for name in "${names[@]}"; do
  grep -qF " '$name' " "$work/client.out" || { echo "FAIL: nothing named '$name'"; status=1; }
done
kill -0 "$app_pid" 2>/dev/null || fail "koyomi exited: $(cat "$work/koyomi.log")"

# Close the window as a window manager would (WM_DELETE_WINDOW), so the
# program ends through its own exit path with the accessibility bridge live:
# what it built for readers is torn down, and a sanitizer build checks that
# for leaks and use after free.
close_window "$wid" || fail "no close request sent to window $wid"
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "koyomi still runs 10 s after its window was closed"
app_status=0
wait "$app_pid" || app_status=$?
app_pid=
[ "$app_status" -eq 0 ] || fail "koyomi exited with status $app_status: $(cat "$work/koyomi.log")"
grep -q "Sanitizer" "$work/koyomi.log" && fail "koyomi: $(cat "$work/koyomi.log")"
elapsed "closed"

# The full checks chose Open at Today's Month last: stored, and the next
# start, on another today, shows that today's month.
if [ "$status" -eq 0 ] && [ "${1:-}" = --language ]; then
  grep -qx OpenAtToday=true "$XDG_CONFIG_HOME/koyomi/koyomi.conf" ||
    fail "Open at Today's Month not stored: $(cat "$XDG_CONFIG_HOME/koyomi/koyomi.conf")"
  KOYOMI_TODAY=2024-07-15 LANG=$locale LC_ALL= QT_QPA_PLATFORM=xcb \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$koyomi" >"$work/koyomi.log" 2>&1 &
  app_pid=$!
  find_window || fail "no window titled V1.0 at the restart: $(cat "$work/koyomi.log")"
  xdotool windowfocus --sync "$wid"
  /usr/bin/python3 "$here/$client" --opened-at-today "$2" || status=$?
  close_window "$wid" || fail "no close request sent to window $wid"
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  app_status=0
  wait "$app_pid" || app_status=$?
  app_pid=
  [ "$app_status" -eq 0 ] || fail "koyomi exited with status $app_status: $(cat "$work/koyomi.log")"
  elapsed "restarted on today's month"
fi
exit "$status"
