# Shared by the scripts beside it (sourced): a private runtime directory for
# Qt programs, and the build that the run command and the install use.

# use_private_runtime_dir: Qt programs (the icon generator at build time, the
# tests, the window) warn on every start when XDG_RUNTIME_DIR is unset, as in
# a root shell or CI. Gives them the directory the window makes for itself in
# that case: TMPDIR (default /tmp)/koyomi-runtime-UID, this user's own, mode
# 0700; a fresh one when that path is taken by anything else.
use_private_runtime_dir() {
  [ -n "${XDG_RUNTIME_DIR:-}" ] && return 0
  local dir=${TMPDIR:-/tmp}/koyomi-runtime-$(id -u)
  mkdir -m 700 "$dir" 2>/dev/null || true
  if [ -L "$dir" ] || [ ! -d "$dir" ] || [ ! -O "$dir" ] ||
    [ "$(stat -c %a "$dir")" != 700 ]; then
    dir=$(mktemp -d "${TMPDIR:-/tmp}/koyomi-runtime-$(id -u)-XXXXXX")
  fi
  export XDG_RUNTIME_DIR=$dir
}

# build_app: every program of the 'app' preset, so that
# 'cmake --install build/app' finds all it installs.
build_app() {
  cmake --preset app >/dev/null
  cmake --build --preset app
}
