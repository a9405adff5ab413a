#!/usr/bin/env bash
# Installs the koyomi package as a user would, on a minimal Debian 12 made
# with debootstrap (minbase), and starts what it installed there: apt must
# bring everything the programs need. Needs root (debootstrap, chroot, mount)
# and the network to a Debian mirror; takes a few minutes. Not part of the
# test command: run by hand after scripts/package.sh (see docs/install.md).
# Usage: minimal_debian_check.sh KOYOMI_DEB [--no-install-recommends]
set -euo pipefail
deb=$(readlink -f "$1")
apt_options=(-y -qq ${2:+"$2"})
mirror=${KOYOMI_DEBIAN_MIRROR:-http://deb.debian.org/debian}
work=$(mktemp -d)
root=$work/root
mounts=() pids=()
cleanup() {
  local m p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null || true; done
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }

start=$SECONDS
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
  fail "debootstrap: $(tail -5 "$work/debootstrap.log")"
cp "$deb" "$root/tmp/"
in_root DEBIAN_FRONTEND=noninteractive sh -c \
  "apt-get update -qq && apt-get install ${apt_options[*]} /tmp/$(basename "$deb")" \
  >"$work/apt.log" 2>&1 || fail "apt-get install: $(tail -20 "$work/apt.log")"
echo "ok: apt installed $(grep -c '^Setting up' "$work/apt.log") packages" \
  "in $((SECONDS - start)) s (debootstrap included)"

name=$(in_root koyomi-cal --check 2026-05-06) || fail "koyomi-cal failed"
[ "$name" = 振替休日 ] || fail "koyomi-cal says '$name' for 2026-05-06"
echo "ok: koyomi-cal --check 2026-05-06: $name"

# The window on an X server of the host's: its socket folder is bound in.
mount -t proc proc "$root/proc" && mounts+=("$root/proc")
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" && mounts=("$root/tmp/.X11-unix" "${mounts[@]}")
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
display=:$(head -n1 "$work/display")
for lang in C.UTF-8 ja_JP.UTF-8; do
  report=$(in_root DISPLAY="$display" LANG="$lang" KOYOMI_FIRST_PAINT_REPORT=1 \
    timeout 60 koyomi 2>&1) || fail "koyomi ($lang) did not start: $report"
  [[ $report == first-paint* ]] || fail "koyomi ($lang) did not paint: $report"
  echo "ok: koyomi started and painted on X11, LANG=$lang"
done

# And as a native Wayland client of a headless compositor of the host's.
if command -v weston >/dev/null; then
  run=$work/run
  mkdir -m 700 "$run"
  mkdir -p "$root$run"
  mount --bind "$run" "$root$run" && mounts=("$root$run" "${mounts[@]}")
  XDG_RUNTIME_DIR=$run weston --backend=headless-backend.so --socket=koyomi --no-config \
    >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -S "$run/koyomi" ] && break; sleep 0.1; done
  report=$(in_root XDG_RUNTIME_DIR="$run" WAYLAND_DISPLAY=koyomi QT_QPA_PLATFORM=wayland \
    LANG=ja_JP.UTF-8 KOYOMI_FIRST_PAINT_REPORT=1 timeout 60 koyomi 2>&1) ||
    fail "koyomi did not start on Wayland: $report"
  [[ $report == first-paint* ]] || fail "koyomi did not paint on Wayland: $report"
  echo "ok: koyomi started and painted on Wayland"
fi
