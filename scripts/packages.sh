# Installs the Debian packages named in a list file when any is missing.
# Sourced by the scripts beside it.

# package_list FILE: the packages FILE names, one a line, each once. FILE
# lists one package a line; '#' starts a comment; a line 'include OTHER'
# takes in the list OTHER beside it.
package_list() {
  local list=$1 line
  while read -r line; do
    line=${line%%#*}
    if [[ $line =~ ^[[:space:]]*include[[:space:]]+([^[:space:]]+)[[:space:]]*$ ]]; then
      package_list "$(dirname "$list")/${BASH_REMATCH[1]}"
      continue
    fi
    line=${line//[[:space:]]/}
    [ -n "$line" ] && echo "$line"
  done <"$list"
}

# ensure_packages FILE: installs what the list FILE (see package_list) names.
ensure_packages() {
  local list=$1 missing=() pkg
  while read -r pkg; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$pkg")
  done < <(package_list "$list" | awk '!seen[$0]++')
  [ ${#missing[@]} -eq 0 ] && return 0

  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || {
      echo "error: missing packages (${missing[*]}) and no sudo to install them" >&2
      return 1
    }
    sudo=(sudo)
  fi
  # apt-get prints hundreds of lines even when quiet; they are kept in a log
  # that is shown only when installing fails.
  local count=${#missing[@]} noun=packages
  [ "$count" -eq 1 ] && noun=package
  echo "Installing $count Debian $noun (this takes a few minutes): ${missing[*]}"
  local log status=0
  log=$(mktemp)
  {
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
      "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
  } >"$log" 2>&1 </dev/null || status=$?
  if [ "$status" -ne 0 ]; then
    cat "$log" >&2
    echo "error: installing ${missing[*]} failed (status $status)" >&2
  fi
  rm -f "$log"
  return "$status"
}
