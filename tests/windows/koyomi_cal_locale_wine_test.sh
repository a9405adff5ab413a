#!/usr/bin/env bash
# koyomi-cal.exe under Wine with no LANG, LC_ALL or LC_TIME, as a Windows
# user runs it: its names follow the Windows user's locale (Wine takes it
# from the host's LC_MESSAGES), Japanese for a Japanese user.
# Usage: koyomi_cal_locale_wine_test.sh KOYOMI-CAL.exe WINE_RUN.sh PREFIX_DIR
set -euo pipefail
. "$(dirname "$0")/../lib/session.sh"
program=$(realpath "$1") wine_run=$2 prefix=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# Wine takes its locale from the host's C library: a private ja_JP.UTF-8.
build_locale "$work" ja_JP.UTF-8
fails=0
# check USER_LOCALE WANT: the first line of 'koyomi-cal.exe 5 2026'
check() {
  local out first
  # All of the output read, then its first line: a reader that stops after
  # one line could cut the program off mid-write, which pipefail would count.
  out=$(env -u LANG -u LC_ALL -u LC_TIME LC_MESSAGES="$1" LOCPATH="$work" \
    KOYOMI_TODAY=2026-05-06 "$wine_run" "$prefix" "$program" 5 2026)
  first=${out%%$'\n'*}
  if [ "$(echo $first)" = "$2" ]; then
    echo "ok: user locale $1: $2"
  else
    echo "FAIL: user locale $1: '$first', not '$2'"
    fails=1
  fi
}
check ja_JP.UTF-8 "2026年5月"
check C.UTF-8 "May 2026"
exit "$fails"
