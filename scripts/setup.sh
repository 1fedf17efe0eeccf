# Shared by scripts/run and scripts/test: installs the Debian packages the build needs that are
# missing, then configures and builds the project in build/. Sourced, not run.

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
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# What building and running the game takes.
build_packages=(cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins qt6-translations-l10n fonts-comic-neue)

# Configures and builds build/ from the project's root, with any extra CMake options given
# (scripts/run leaves the tests and benchmarks out, scripts/test puts them back).
build() {
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  local generator=()
  [ -f "$root/build/CMakeCache.txt" ] || { command -v ninja >/dev/null && generator=(-G Ninja); }
  cmake -S "$root" -B "$root/build" "${generator[@]}" "$@"
  cmake --build "$root/build" --parallel
}
