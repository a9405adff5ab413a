#!/usr/bin/env bash
# Starts the real koyomi without XDG_RUNTIME_DIR, each case with a TMPDIR of
# its own holding what a previous run or another user may have left, and
# checks that it starts silently in a private runtime directory and leaves
# anything it cannot trust alone.
# Usage: koyomi_runtime_dir_test.sh PATH_TO_KOYOMI
set -euo pipefail
koyomi=$1
work=$(mktemp -d)
# The user's own window settings (its context menu's) stay out of the test.
export XDG_CONFIG_HOME=$work/config
trap 'rm -rf "$work"' EXIT
uid=$(id -u)
fails=0

# Prepares $tmp for one case; after the run, checks the stable directory's
# mode and whether a fresh one was made beside it.
# check NAME SETUP WANT_STABLE_MODE WANT_FRESH(yes|no) [XDG_RUNTIME_DIR]
check() {
  local tmp=$work/$RANDOM$RANDOM status=0 mode fresh=no
  mkdir -p "$tmp"
  local stable=$tmp/koyomi-runtime-$uid
  eval "$2"
  env -u XDG_RUNTIME_DIR ${5:+XDG_RUNTIME_DIR=$5} TMPDIR="$tmp" \
    QT_QPA_PLATFORM=offscreen KOYOMI_FIRST_PAINT_REPORT=1 \
    timeout 60 "$koyomi" >"$tmp.out" 2>"$tmp.err" || status=$?
  mode=$(stat -c %a "$stable" 2>/dev/null || echo none)
  compgen -G "$stable-??????" >/dev/null && fresh=$(stat -c %a "$stable"-??????)
  if [ "$status" -ne 0 ] || grep -q XDG_RUNTIME_DIR "$tmp.err" ||
    [ "$mode" != "$3" ] || [ "$fresh" != "$4" ]; then
    echo "FAIL $1: status $status, stable $mode, fresh $fresh; stderr:"
    cat "$tmp.err"
    fails=1
  else
    echo "ok: $1"
  fi
}
check "none yet: made private" ":" 700 no
check "ours and private: used again" "mkdir -m 700 \$stable" 700 no
check "ours but open to others: left alone" "mkdir -m 755 \$stable" 755 700
check "a symbolic link: not followed" \
  "mkdir -m 700 \$tmp/elsewhere && ln -s \$tmp/elsewhere \$stable" 777 700
if [ "$uid" -eq 0 ]; then
  check "another user's: left alone" "mkdir -m 700 \$stable && chown 65534 \$stable" 700 700
fi
check "XDG_RUNTIME_DIR set: nothing made" ":" none no "$work"
exit "$fails"
