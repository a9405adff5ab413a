#!/usr/bin/env bash
# Runs a hostile client against koyomi.exe under Wine on a private Xvfb:
# msaa_hostile.exe (MSAA calls) or window_messages.exe (window messages),
# another process, with the arguments given. Today is fixed at 2021-03-10,
# the selection is the form's 30 March. The client's lines are shown; the
# test fails when the client does (a FAIL line, its status) or when
# koyomi.exe is gone or no longer answers at the end.
# Usage: hostile_wine_test.sh KOYOMI.exe WINE_RUN.sh PREFIX_DIR CLIENT.exe ARGUMENTS...
set -euo pipefail
koyomi=$(realpath "$1") wine_run=$2 prefix=$3 client=$(realpath "$4")
shift 4
wine=${KOYOMI_WINE:-/usr/lib/wine/wine64}
wineserver=${KOYOMI_WINESERVER:-/usr/lib/wine/wineserver}
work=$(mktemp -d)
. "$(dirname "$0")/../lib/session.sh"
xvfb_pid= koyomi_pid=
cleanup() {
  WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

prepare_wine_prefix "$wine_run" "$prefix"
start_xvfb "$work" 1024x768x24
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export KOYOMI_TEST_LOG=$work/log
unset LC_ALL LC_MESSAGES LC_CTYPE

: >"$work/log"
LANG=C.UTF-8 KOYOMI_TODAY=2021-03-10 "$wine" "$koyomi" >"$work/koyomi.out" 2>&1 &
koyomi_pid=$!
find_window 60 || fail "no window titled V1.0: $(cat "$work/koyomi.out")"
for _ in $(seq 100); do grep -qxF "caption March 2021" "$work/log" && break; sleep 0.1; done

started=$SECONDS
status=0
"$wine" "$client" "$@" >"$work/out" 2>"$work/client.err" || status=$?
tr -d '\r' <"$work/out"
echo "time: the client took $((SECONDS - started)) s"
kill -0 "$koyomi_pid" 2>/dev/null || fail "koyomi.exe is gone: $(cat "$work/koyomi.out")"
[ "$status" -eq 0 ] || fail "${client##*/} $*: status $status $(cat "$work/client.err")"
! grep -q '^FAIL' "$work/out" || fail "${client##*/} $*"
# window_messages.exe's word on the window, when asked for it.
! grep -q '^window gone' "$work/out" || fail "koyomi.exe's window no longer answers"
