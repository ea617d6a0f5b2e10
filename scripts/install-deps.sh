#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the checkers need.
# Idempotent: asks apt only when something is missing. It installs only what
# is missing and never upgrades a package that is installed already: when
# the missing packages need newer versions of installed ones, it stops and
# names them instead.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libxml2-dev nlohmann-json3-dev libzip-dev libhdf5-dev hdf5-tools libssl-dev
  libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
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

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
install=(apt-get install -y -qq --no-install-recommends)

# Fresh package lists only when apt knows no version of a missing package:
# newer lists are what makes apt want newer versions of installed packages.
for p in "${missing[@]}"; do
  if ! apt-cache policy "$p" 2>/dev/null | grep -q 'Candidate: [^(]'; then
    $sudo apt-get update -qq
    break
  fi
done

# The installed packages that installing these would upgrade, as "name=version"
# of the version installed now. apt's plan marks an upgrade as
# "Inst NAME [INSTALLED] (NEW ...)".
upgrades_for() {
  apt-get -s "${install[@]:1}" "$@" 2>/dev/null |
    awk '$1 == "Inst" && $3 ~ /^\[/ { gsub(/[][]/, "", $3); print $2 "=" $3 }'
}

# Where the plan upgrades something, ask apt for a plan that keeps the
# installed versions; when there is none, say what would be upgraded.
mapfile -t upgrades < <(upgrades_for "${missing[@]}")
if [ ${#upgrades[@]} -gt 0 ]; then
  mapfile -t still < <(upgrades_for "${missing[@]}" "${upgrades[@]}")
  if [ ${#still[@]} -gt 0 ] || ! apt-get -s "${install[@]:1}" "${missing[@]}" "${upgrades[@]}" >/dev/null 2>&1; then
    echo "install-deps: installing ${missing[*]} would upgrade these installed packages:" >&2
    printf '  %s\n' "${upgrades[@]}" >&2
    echo "install-deps: upgrade them yourself (apt-get install --only-upgrade ...), then run this again" >&2
    exit 1
  fi
fi

echo "Installing: ${missing[*]}"
$sudo "${install[@]}" "${missing[@]}" "${upgrades[@]}"
