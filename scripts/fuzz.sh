#!/usr/bin/env bash
# Builds the parsers' fuzz targets (clang, libFuzzer with the address and undefined-behaviour sanitizers) into
# build-fuzz/ and runs each for the given seconds (10 by default), two at a time, starting from the seed corpora
# in host/fuzz/corpus/. What a run adds to the corpus stays in build-fuzz/corpus/. Any crash, leak, hang or
# undefined behaviour fails the script, with its input kept in build-fuzz/findings/.
# Usage: scripts/fuzz.sh [seconds] [target...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds="${1:-10}"
shift || true
build="$root/build-fuzz"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root/host/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"

targets=("$@")
if ((${#targets[@]} == 0)); then
  for seeds in "$root"/host/fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi
mkdir -p "$build/findings" "$build/logs"

run_target() {
  local target=$1
  mkdir -p "$build/corpus/$target"
  # A run slower than 10 s is a hang; -close_fd_mask=1 keeps the parsers' printed lines out of the log.
  if "$build/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=1 \
      -print_final_stats=1 -artifact_prefix="$build/findings/$target-" \
      "$build/corpus/$target" "$root/host/fuzz/corpus/$target" >"$build/logs/$target.log" 2>&1; then
    echo "$target: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$target.log" | grep -o '[0-9]*$') runs in ${seconds} s, no finding"
  else
    echo "$target: FAILED, see $build/logs/$target.log"
    grep -m3 -E 'ERROR|runtime error|SUMMARY' "$build/logs/$target.log" || true
    return 1
  fi
}
export -f run_target
export build root seconds

# Most of a run is the processor's: two at a time on a machine of two cores.
printf '%s\n' "${targets[@]}" | xargs -P 2 -I{} bash -c 'run_target {}'
