#!/usr/bin/env bash
# Runs a hostile client against koyomi.exe under Wine on a private Xvfb:
# msaa_hostile.exe (MSAA calls) or window_messages.exe (window messages),
# another process, with the arguments given. Today is fixed at 2021-03-10,
# the selection is the form's 30 March. The client's lines are shown; the
# test fails when the client does (a FAIL line, its status) or when
# koyomi.exe is gone or no longer answers at the end.
# Usage: hostile_wine_test.sh KOYOMI.exe WINE_RUN.sh PREFIX_DIR WINDOW_MESSAGES.exe CLIENT.exe
#          ARGUMENTS...
set -euo pipefail
koyomi=$(realpath "$1") wine_run=$2 prefix=$3 messages=$(realpath "$4") client=$(realpath "$5")
shift 5
. "$(dirname "$0")/../lib/session.sh"
begin_wine_test "$prefix"
koyomi_pid=
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

start_wine_session "$wine_run" "$prefix" "$work"
start_koyomi_exe "$koyomi" "$messages" C.UTF-8 "March 2021" KOYOMI_TODAY=2021-03-10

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
