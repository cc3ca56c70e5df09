# Shared by scripts/play and scripts/test: install what is missing, then configure and build.
set -euo pipefail
MF_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$MF_ROOT"

mf_missing_packages() {
  local pkg missing=()
  for pkg in $(grep -v '^#' "$MF_ROOT/scripts/packages.txt"); do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  echo "${missing[@]:-}"
}

mf_install_packages() {
  local missing
  missing=$(mf_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y $missing" >&2
    exit 1
  fi
  echo "Installing: $missing"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
}

# mf_build PRESET [targets...]; MF_CMAKE_FLAGS adds options to the configure step (-DMF_TESTS=ON).
mf_build() {
  local preset=$1; shift
  cmake --preset "$preset" ${MF_CMAKE_FLAGS:-} >/dev/null
  cmake --build --preset "$preset" --parallel "$(nproc)" ${1:+--target "$@"}
}
