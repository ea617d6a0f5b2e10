#!/usr/bin/env bash
# Configures and builds the project.
#   scripts/build.sh [--sanitize]
# Build folder: build/ (or build-asan/ with --sanitize; VK_BUILD_DIR overrides).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitize=OFF
[ "${1:-}" = "--sanitize" ] && sanitize=ON
if [ "$sanitize" = ON ]; then default_dir="$root/build-asan"; else default_dir="$root/build"; fi
build_dir=${VK_BUILD_DIR:-$default_dir}

"$root/scripts/install-deps.sh"
# The sanitizer build is for the tests; the benchmarks measure the plain one.
bench=ON
[ "$sanitize" = ON ] && bench=OFF
cmake -S "$root" -B "$build_dir" -G Ninja -DVK_SANITIZE="$sanitize" -DVK_BUILD_BENCH="$bench" >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
