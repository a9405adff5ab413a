#!/usr/bin/env bash
# Starts the real koyomi where no display can be opened and checks that it
# says so in one line and exits with status 2, as for any bad setting,
# instead of the toolkit's abort.
# Usage: koyomi_no_display_test.sh PATH_TO_KOYOMI
set -euo pipefail
koyomi=$1
fails=0
# check NAME VARIABLE=VALUE...: koyomi run with only these display settings
check() {
  local name=$1 status=0 err
  shift
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@" \
    timeout 60 "$koyomi" 2>&1 >/dev/null) || status=$?
  if [ "$status" -ne 2 ] || [ "$(printf '%s\n' "$err" | wc -l)" -ne 1 ] ||
    ! grep -q "no display found" <<<"$err" ||
    ! grep -q "WAYLAND_DISPLAY" <<<"$err" || ! grep -q "DISPLAY" <<<"$err"; then
    echo "FAIL $name: status $status, stderr:"
    printf '%s\n' "$err"
    fails=1
  else
    echo "ok: $name: $err"
  fi
}
check "neither variable set"
check "an X display that is not there" DISPLAY=:64999
check "a Wayland socket that is not there, on a Wayland session" \
  WAYLAND_DISPLAY=koyomi-no-such-socket XDG_SESSION_TYPE=wayland
exit "$fails"
