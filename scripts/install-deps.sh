#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the checkers need.
# Idempotent: asks apt only when something is missing, and updates the package
# lists only then.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libxml2-dev nlohmann-json3-dev libzip-dev libhdf5-dev hdf5-tools libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)

# scripts/fuzz.sh builds with clang and its fuzzing runtime, which only it needs.
[ "${1:-}" = "--fuzz" ] && packages+=(clang libclang-rt-dev)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The IFC checkers run on Node.js; take npm from Debian only when node is there
# but npm is not (a machine may carry its own Node.js).
if command -v node >/dev/null 2>&1 && ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
