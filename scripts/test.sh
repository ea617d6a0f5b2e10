#!/usr/bin/env bash
# Builds the project and runs every test, then prints CTest's summary.
#   scripts/test.sh [--sanitize]
# With --sanitize the build (in build-asan/, a Debug build) uses
# AddressSanitizer and UndefinedBehaviorSanitizer. Parallel tests:
# CTEST_PARALLEL_LEVEL (default: every core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" "$@"
if [ "${1:-}" = "--sanitize" ]; then build_dir=${VK_BUILD_DIR:-$root/build-asan}; else build_dir=${VK_BUILD_DIR:-$root/build}; fi

# The independent IFC checkers that the end-to-end tests run on written files;
# when they cannot be set up, those checks are reported as skipped.
tools="$root/../shared/tools"
if [ -x "$tools/setup.sh" ]; then
  "$tools/setup.sh" >/dev/null 2>&1 || echo "note: IFC checkers could not be set up; their checks will be skipped"
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build_dir"
ctest --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
