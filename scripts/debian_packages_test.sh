#!/usr/bin/env bash
# Checks the Debian packages that scripts/package.sh makes: lintian finds no
# error and no warning but those docs/install.md explains; the desktop file and
# the AppStream metadata validate; the dependencies name the package of every
# library the programs load and of the Qt plugins and fonts they use; the
# packages install into a throwaway root with dpkg, where the programs run
# and a small program builds against the library with CMake and with
# pkg-config, and remove from it leaving nothing behind.
# Usage: debian_packages_test.sh BUILD_DIR   (build/package; the packages in packages/)
set -euo pipefail
build=$1
dir=$build/packages
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$(dirname "$0")/common.sh"

one_deb() {  # one_deb NAME: the one NAME_*_amd64.deb in DIR
  local debs=("$dir/$1"_*_amd64.deb)
  [ -f "${debs[0]}" ] && [ ${#debs[@]} -eq 1 ] || fail "not one $1_*_amd64.deb in $dir"
  echo "${debs[0]}"
}
deb=$(one_deb koyomi)
# libkoyomi-dev is made from the install component dev, the library's.
dev=
cmake --install "$build" --component dev --prefix "$work/dev-component" >/dev/null
if [ -n "$(find "$work/dev-component" -type f 2>/dev/null)" ]; then
  dev=$(one_deb libkoyomi-dev)
else
  echo "note: the tree installs no component dev (the library's); no libkoyomi-dev to check"
fi

# -- lintian. The warning it may give (see docs/install.md): the changelog closes
# no bug of Debian's, since the packages are not uploaded there.
for package in "$deb" $dev; do
  lintian --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs \
    "$package" >"$work/lintian" 2>&1 ||
    fail "lintian: $(grep -v 'running with root privileges' "$work/lintian")"
  echo "ok: lintian $(basename "$package")"
done

# -- the desktop file and the metadata, as installed
dpkg-deb -x "$deb" "$work/files"
desktop=$work/files/usr/share/applications/org.koyomi.Koyomi.desktop
metainfo=$work/files/usr/share/metainfo/org.koyomi.Koyomi.metainfo.xml
out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ] || fail "desktop-file-validate: $out"
out=$(appstreamcli validate --no-net --strict "$metainfo" 2>&1) || fail "appstreamcli: $out"
echo "ok: desktop-file-validate, appstreamcli validate --no-net"

# -- dependencies: each shared library the programs link (NEEDED, found
# where ldd finds it here), the platform plugins and the fonts must belong
# to a package that Depends names.
depends=$(dpkg-deb -f "$deb" Depends)
names=" $(sed -E 's/ *\([^)]*\)//g; s/ *, */ /g' <<<"$depends") "
owner() {  # owner FILE: the package that installed FILE here
  dpkg -S "$(readlink -f "$1")" 2>/dev/null | head -n1 | cut -d: -f1 ||
    dpkg -S "$1" | head -n1 | cut -d: -f1
}
needs=()
for program in "$work"/files/usr/bin/*; do
  found=$(ldd "$program")
  for soname in $(objdump -p "$program" | awk '$1 == "NEEDED" {print $2}'); do
    lib=$(awk -v so="$soname" '$1 == so && $2 == "=>" {print $3}' <<<"$found")
    [ -n "$lib" ] || fail "ldd finds no $soname for $(basename "$program")"
    needs+=("$lib")
  done
done
qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)
needs+=("$qt_plugins/platforms/libqxcb.so" "$qt_plugins/platforms/libqwayland-generic.so")
needs+=("$(fc-match -f '%{file}' Lato)" "$(fc-match -f '%{file}' 'Noto Sans CJK JP:lang=ja')")
for file in "${needs[@]}"; do
  pkg=$(owner "$file") || fail "no package owns $file"
  [[ $names == *" $pkg "* ]] || fail "Depends ($depends) lacks $pkg, which holds $file"
done
echo "ok: Depends names the packages of ${#needs[@]} libraries, plugins and fonts"

# -- installed into a throwaway root with dpkg: its dependencies are the
# host's, so they are not checked there.
root=$work/root
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends -i "$deb" >"$work/dpkg.log" 2>&1 ||
  fail "dpkg -i: $(cat "$work/dpkg.log")"
for f in usr/bin/koyomi usr/bin/koyomi-cal usr/share/man/man1/koyomi.1.gz \
  usr/share/man/man1/koyomi-cal.1.gz usr/share/applications/org.koyomi.Koyomi.desktop \
  usr/share/metainfo/org.koyomi.Koyomi.metainfo.xml usr/share/doc/koyomi/copyright \
  usr/share/doc/koyomi/changelog.Debian.gz usr/share/icons/hicolor/scalable/apps/koyomi.svg \
  usr/share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/koyomi.png; do
  [ -s "$root/$f" ] || fail "$f not installed"
done
grep -q '^License: MIT$' "$root/usr/share/doc/koyomi/copyright" || fail "copyright names no MIT licence"
check_installed_programs "$root/usr/bin"
echo "ok: installed with dpkg --root; koyomi-cal and koyomi run"

if [ -n "$dev" ]; then
  dpkg --root="$root" --force-depends -i "$dev" >"$work/dpkg.log" 2>&1 ||
    fail "dpkg -i: $(cat "$work/dpkg.log")"
  for f in usr/include/koyomi/holidays.h usr/include/koyomi/date_routines.h usr/include/koyomi/almanac.h \
    usr/share/doc/libkoyomi-dev/copyright usr/share/doc/libkoyomi-dev/changelog.Debian.gz; do
    [ -s "$root/$f" ] || fail "$f not installed by libkoyomi-dev"
  done
  # pkg-config's and CMake's own places for them (lib/ or the multiarch lib/).
  multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
  pc_path=$root/usr/lib/$multiarch/pkgconfig:$root/usr/lib/pkgconfig:$root/usr/share/pkgconfig
  # A user's program, built against the installed package only.
  mkdir "$work/use"
  cat >"$work/use/main.cpp" <<'CPP'
#include <cstdio>
#include <string>

#include "koyomi/holidays.h"

int main() {
  std::u16string Name;
  if (!koyomi::IsHoliday(koyomi::EncodeDate(2026, 5, 6), Name)) return 1;
  std::puts(koyomi::ToUtf8(Name).c_str());
}
CPP
  cat >"$work/use/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(use_koyomi CXX)
find_package(koyomi REQUIRED)
add_executable(use_koyomi main.cpp)
target_link_libraries(use_koyomi PRIVATE koyomi::holidays)
CMAKE
  cmake -S "$work/use" -B "$work/use/build" -G Ninja -DCMAKE_PREFIX_PATH="$root/usr" \
    -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF >"$work/use.log" 2>&1 &&
    cmake --build "$work/use/build" >>"$work/use.log" 2>&1 ||
    fail "a program using find_package(koyomi) did not build: $(cat "$work/use.log")"
  [ "$("$work/use/build/use_koyomi")" = 振替休日 ] || fail "the CMake-built program answers wrong"
  # koyomi.pc names its paths from its own place (${pcfiledir}), so it is
  # read as it lies in the root, with no PKG_CONFIG_SYSROOT_DIR: a sysroot
  # would go before paths that already lead into the root (pkgconf sees
  # that and leaves them; pkg-config 0.29 prefixes them twice).
  flags=$(PKG_CONFIG_LIBDIR=$pc_path pkg-config --cflags --libs koyomi) ||
    fail "pkg-config finds no koyomi.pc"
  [[ $flags == "-I$root/"* ]] || fail "koyomi.pc does not lead into the root: $flags"
  # shellcheck disable=SC2086  # the flags are words
  g++ -std=c++20 -o "$work/use/by_pkg_config" "$work/use/main.cpp" $flags >"$work/use.log" 2>&1 ||
    fail "a program built with pkg-config's flags ($flags) did not build: $(cat "$work/use.log")"
  [ "$("$work/use/by_pkg_config")" = 振替休日 ] || fail "the pkg-config-built program answers wrong"
  echo "ok: libkoyomi-dev installed; programs built with find_package(koyomi) and pkg-config run"
fi

dpkg --root="$root" --purge koyomi ${dev:+libkoyomi-dev} >"$work/dpkg.log" 2>&1 ||
  fail "dpkg --purge: $(cat "$work/dpkg.log")"
left=$(cd "$root" && find . -path ./var/lib/dpkg -prune -o -type f -print)
[ -z "$left" ] || fail "left after removing the packages: $left"
echo "ok: removed, nothing left"
