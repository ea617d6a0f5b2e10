#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each on its committed corpus.
#   scripts/fuzz.sh [SECONDS] [TARGET]...
# SECONDS per target (default 60); the targets are step_reader_fuzzer,
# category_mapping_fuzzer and model_reader_fuzzer (default: all three). The
# build folder is build-fuzz/ (VK_FUZZ_BUILD_DIR overrides). Inputs the
# fuzzer finds go to build-fuzz/found/<target>/, never into the committed
# corpus; an input that crashes a target is kept as build-fuzz/crash-<target>-*
# and ends the script with a failure. Longer runs are this script with more
# seconds; to keep an input worth having, copy it into the corpus by hand.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${VK_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(step_reader_fuzzer category_mapping_fuzzer model_reader_fuzzer)

corpus_of() {
  case "$1" in
    step_reader_fuzzer) echo "$root/tests/fuzz/step-corpus" ;;
    category_mapping_fuzzer) echo "$root/tests/fuzz/mapping-corpus" ;;
    model_reader_fuzzer) echo "$root/tests/fuzz/model-corpus" ;;
    *) echo "unknown fuzz target $1" >&2; exit 2 ;;
  esac
}

# clang comes from the project's packages when the machine has none.
if command -v clang++ >/dev/null 2>&1; then "$root/scripts/install-deps.sh"; else "$root/scripts/install-deps.sh" --fuzz; fi
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DVK_BUILD_FUZZERS=ON -DVK_BUILD_BENCH=OFF \
  >/dev/null
cmake --build "$build_dir" -j "${VK_JOBS:-$(nproc)}" --target "${targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The targets run side by side: each has its minutes, and CI waits for the
# longest only.
fuzz() {
  local target=$1 corpus found
  corpus=$(corpus_of "$target")
  found="$build_dir/found/$target"
  mkdir -p "$found"
  echo "fuzzing $target for ${seconds}s on $(basename "$corpus")"
  # -timeout: an input that takes more than 10 s counts as a hang;
  # -rss_limit_mb: one that takes more than 2 GiB as running out of memory.
  "$build_dir/bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build_dir/crash-$target-" -print_final_stats=1 "$found" "$corpus" \
    >"$build_dir/$target.log" 2>&1
}
pids=()
for target in "${targets[@]}"; do
  fuzz "$target" &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  if ! wait "${pids[$i]}"; then
    target=${targets[$i]}
    echo "$target failed; its log: $build_dir/$target.log" >&2
    tail -n 40 "$build_dir/$target.log" >&2
    failed=1
  fi
done
exit $failed
