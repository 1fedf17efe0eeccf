# Shared by scripts/run, scripts/test and scripts/bench: installs the Debian packages the build
# needs that are missing, then configures and builds the project. Sourced, not run.

# Installs those of the named Debian packages that are not installed yet, saying which.
need_packages() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  # Waits for another apt or dpkg at work (an upgrade running, the suite's package test) rather than
  # failing at once on its lock.
  local wait=(-o DPkg::Lock::Timeout=300)
  "${sudo[@]}" apt-get "${wait[@]}" update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait[@]}" install -y -q --no-install-recommends "${missing[@]}"
}

# What building and running the game takes (Avahi's client library for finding the games hosted on
# the local network).
build_packages=(cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins qt6-translations-l10n fonts-comic-neue pkg-config libavahi-client-dev)

# Configures and builds the project in a build folder, with Ninja when the folder is new:
#   build [FOLDER] [CMAKE_OPTIONS...] [-- TARGET]
# FOLDER is build/ of the project's root unless given (a path, not starting with -); the options go
# to CMake (scripts/run leaves the tests and benchmarks out, scripts/test puts them back); with a
# target after --, only that one is built.
build() {
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  local dir="$root/build"
  if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
    dir=$1
    shift
  fi
  local options=() target=()
  while [ $# -gt 0 ]; do
    [ "$1" = -- ] && { target=(--target "$2"); break; }
    options+=("$1")
    shift
  done
  local generator=()
  [ -f "$dir/CMakeCache.txt" ] || { command -v ninja >/dev/null && generator=(-G Ninja); }
  cmake -S "$root" -B "$dir" "${generator[@]}" "${options[@]}"
  cmake --build "$dir" --parallel "${target[@]}"
}
