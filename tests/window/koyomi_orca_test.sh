#!/usr/bin/env bash
# Starts the real koyomi with the Orca screen reader, each on a private
# session: its own X server (with a window manager, so that the window gets
# the real keyboard focus), session and accessibility buses, Orca's settings
# folder and a speech-dispatcher whose only output module appends each
# utterance to a file. koyomi_orca_test.py then presses keys and checks what
# reached speech after each.
# Usage: koyomi_orca_test.sh PATH_TO_KOYOMI --language en|ja [--explore KEY...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/session.sh"

# A private session bus: nothing of the desktop the test runs on (its
# accessibility bus, its screen reader, its speech) can see or answer. And
# everything of the user's under a work folder of the test's own: the
# runtime directory (the accessibility bus's socket), HOME (openbox's and
# speech-dispatcher's settings, Orca's caches, and the desktop setting Orca
# switches on, which dconf's writer keeps under HOME).
in_private_session_bus --own-home "$@"
work=$session_work

koyomi=$1
shift
language=en
[ "${1:-}" = --language ] && language=${2:-en}
# The session's own tools (openbox, speech-dispatcher) in a locale every
# machine has, whatever the caller's: speech-dispatcher stops when it cannot
# set the locale it inherits (a LANG=ja_JP.UTF-8 not generated here, say).
# Orca and koyomi are given the language under test below.
export LANG=C.UTF-8
unset LC_ALL LC_CTYPE LC_MESSAGES LC_TIME LC_NUMERIC LC_COLLATE LC_MONETARY
pids=()
cleanup() {
  # Last started, first stopped: koyomi and Orca before what they use.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  if [ -n "${KOYOMI_ORCA_KEEP:-}" ]; then
    echo "kept: $work" >&2
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in Xvfb xdotool openbox orca speech-dispatcher localedef; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/test-packages.txt lists its package)"
done
started=$(date +%s.%N)
elapsed() { echo "time: $1 after $(echo "$(date +%s.%N) - $started" | bc) s"; }

start_xvfb "$work"
pids+=("$xvfb_pid")

# The accessibility bus, switched on as a desktop does when a screen reader
# is wanted.
start_accessibility_bus "$work"
pids+=("$bus_pid")
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
  variant:boolean:true >/dev/null

# A window manager gives the window the keyboard focus as a desktop does.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)

# speech-dispatcher with one output module: each utterance appended to
# spoken.txt as LANGUAGE<tab>TEXT. The module runs its command through the
# shell with the text quoted.
spoken=$work/spoken.txt
: >"$spoken"
mkdir -p "$work/speechd/modules"
cat >"$work/speechd/modules/capture.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\t%s\\\\n' \\"\$LANGUAGE\\" \\"\$DATA\\" >> $spoken"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "ja" "ja" "utf-8"
AddVoice "en" "MALE1" "en"
AddVoice "ja" "MALE1" "ja"
EOF
cat >"$work/speechd/speechd.conf" <<EOF
LogLevel 3
LogDir "$work"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "capture" "sd_generic" "capture.conf"
DefaultModule capture
EOF
export SPEECHD_ADDRESS=unix_socket:$work/speechd.sock
speech-dispatcher -s -t 0 -C "$work/speechd" -S "$work/speechd.sock" \
  >"$work/speechd.out" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$work/speechd.sock" ] && break; sleep 0.05; done
[ -S "$work/speechd.sock" ] || fail "speech-dispatcher did not start: $(cat "$work/speechd.out")"

# The user's locale, for Orca (its own words and its voice's language) as
# for koyomi, built privately.
case $language in
  ja) locale=ja_JP.UTF-8 ;;
  *) locale=en_US.UTF-8 ;;
esac
build_locale "$work/locale" "$locale"
export LOCPATH=$work/locale

# Orca starts only when no other orca process of the same user runs, and
# asks `pgrep -u UID -x orca` for that, over the whole machine: another run
# of this test at the same time (a second build's tests, a developer's own
# screen reader) would stop it with "Another screen reader process is
# already running". What it must not share is this session, so its pgrep
# answers only for the processes of this session's bus.
mkdir -p "$work/orca-bin"
cat >"$work/orca-bin/pgrep" <<EOF
#!/bin/sh
for pid in \$(/usr/bin/pgrep "\$@"); do
  tr '\\0' '\\n' <"/proc/\$pid/environ" 2>/dev/null |
    grep -qxF "DBUS_SESSION_BUS_ADDRESS=\$DBUS_SESSION_BUS_ADDRESS" && echo "\$pid"
done
exit 0
EOF
chmod +x "$work/orca-bin/pgrep"

# Orca with its defaults: an empty settings folder of its own. Its debug
# file shows why it said what it said when a check fails.
mkdir -p "$work/orca"
PATH=$work/orca-bin:$PATH LANG=$locale LC_ALL= \
  orca -u "$work/orca" --debug-file "$work/orca-debug.out" >"$work/orca.log" 2>&1 &
pids+=($!)
# Orca says so when it is ready; the program starts after, as a user's does.
for _ in $(seq 300); do grep -q . "$spoken" && break; sleep 0.1; done
grep -q . "$spoken" || fail "Orca said nothing: $(tail -n 20 "$work/orca.log")"
elapsed "bus, window manager, speech and Orca ready"

[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
KOYOMI_TODAY=2021-03-10 LANG=$locale LC_ALL= QT_QPA_PLATFORM=xcb \
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$koyomi" >"$work/koyomi.log" 2>&1 &
pids+=($!)
app_pid=$!

find_window || fail "no window titled V1.0: $(cat "$work/koyomi.log")"
elapsed "window shown"

status=0
/usr/bin/python3 "$here/koyomi_orca_test.py" --window "$wid" --spoken "$spoken" \
  --log "$work/koyomi.log" "$@" || status=$?
[ "$status" -eq 0 ] || echo "Orca's debug file: kept with KOYOMI_ORCA_KEEP=1" >&2
kill -0 "$app_pid" 2>/dev/null || fail "koyomi exited: $(cat "$work/koyomi.log")"

# Closed as a user's Alt+F4 closes it (openbox's close request), so that the
# program ends through its own exit path with a reader listening: what it
# built for the reader, of every period shown, is torn down, and a sanitizer
# build checks that. The request is sent without the key itself: Qt hands a
# key to the reader first, and on a busy machine the window could be gone
# before the answer, leaving Qt's copy of the key unfreed at exit, which
# LeakSanitizer would report as ours. A sanitized exit under load takes a
# while: 60 s.
close_window "$wid" || fail "no close request sent to window $wid"
for _ in $(seq 600); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "koyomi still runs 60 s after the close request"
app_status=0
wait "$app_pid" || app_status=$?
[ "$app_status" -eq 0 ] || fail "koyomi exited with status $app_status: $(cat "$work/koyomi.log")"
grep -q "Sanitizer" "$work/koyomi.log" && fail "koyomi: $(cat "$work/koyomi.log")"
elapsed "checked and closed"
exit "$status"
