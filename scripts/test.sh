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

# The independent IFC checkers that the end-to-end tests run on written files.
# In CI (CI=true) they must work, or a broken set-up would let every finding
# through: a failed set-up fails the run, and so does each check whose
# checker cannot run. Elsewhere those checks are reported as skipped.
tools="$root/../shared/tools"
ci=false
[ "${CI:-}" = true ] && ci=true
if [ -x "$tools/setup.sh" ]; then
  if ! setup_log=$("$tools/setup.sh" 2>&1); then
    if $ci; then
      printf 'error: CI=true, yet the IFC checkers could not be set up:\n%s\n' "$setup_log" >&2
      exit 1
    fi
    printf 'note: IFC checkers could not be set up; their checks will be skipped:\n%s\n' "$(echo "$setup_log" | tail -n 5)"
  fi
elif $ci; then
  echo "error: CI=true, yet there are no IFC checkers at $tools" >&2
  exit 1
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build_dir"
ctest --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
