#!/usr/bin/env bash
# Configures and builds the project, warnings being errors.
#   scripts/build.sh [--sanitize] [TARGET]...
# Without targets it builds everything: the host, the modules, every test and
# benchmark. Build folder: build/ (or build-asan/ with --sanitize;
# VK_BUILD_DIR overrides); build type: VK_BUILD_TYPE (default RelWithDebInfo,
# Debug with --sanitize); parallel jobs: CMAKE_BUILD_PARALLEL_LEVEL (default:
# every core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitize=OFF
if [ "${1:-}" = "--sanitize" ]; then
  sanitize=ON
  shift
fi
if [ "$sanitize" = ON ]; then default_dir="$root/build-asan"; else default_dir="$root/build"; fi
build_dir=${VK_BUILD_DIR:-$default_dir}
targets=()
for t in "$@"; do targets+=(--target "$t"); done

"$root/scripts/install-deps.sh"
# The sanitizer build is for the tests; the benchmarks measure the plain one.
# It is a Debug build: with the sanitizers' checks, optimised code takes
# several times longer to compile, and the tests still run in seconds.
bench=ON
build_type=${VK_BUILD_TYPE:-RelWithDebInfo}
if [ "$sanitize" = ON ]; then
  bench=OFF
  build_type=${VK_BUILD_TYPE:-Debug}
fi
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DVK_SANITIZE="$sanitize" -DVK_BUILD_BENCH="$bench" >/dev/null
cmake --build "$build_dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}"
