#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in build-fuzz) and runs each for the given seconds
# (default 60), each on its corpus in build-fuzz/corpus: one after the other, or side by side when
# FUZZ_PARALLEL=1 (one core each). A crash, a leak, a sanitizer report or a time-out fails the run;
# the input is kept in build-fuzz/findings. Each run's figures, with the CPU seconds the target
# used, are appended to build-fuzz/fuzz.log.
set -eu
cd "$(dirname "$0")/../.."
seconds="${1:-60}"
build=build-fuzz
cmake -S . -G Ninja -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DSUPLPROG_FUZZ=ON -DSUPLPROG_TESTS=OFF -DSUPLPROG_WERROR=ON >/dev/null
targets=()
for source in tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
cmake --build "$build" -j "${JOBS:-2}" --target "${targets[@]}"
# The targets' files (the data root of the record files' target) live on a RAM disk where there is one.
export TMPDIR="${FUZZ_TMPDIR:-$( [ -d /dev/shm ] && echo /dev/shm || echo /tmp)}"

# Runs one target and logs its figures; returns the target's status.
fuzz_one() {
  local target="$1" corpus="$build/corpus/$1" log="$build/$1.log" start status=0 runs cpu
  mkdir -p "$corpus" "$build/findings"
  start=$(date +%s)
  local TIMEFORMAT='%3U %3S'
  cpu=$({ time "./$build/$target" "$corpus" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -artifact_prefix="$build/findings/$target-" -print_final_stats=1 >"$log" 2>&1; } 2>&1) || status=$?
  [ "$status" -eq 0 ] || cpu=$(tail -n 1 <<<"$cpu")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  cpu=$(awk '{ printf "%d", $1 + $2 }' <<<"$cpu")
  echo "$(date -u +%FT%TZ) $target ${seconds}s runs=${runs:-?} wall=$(($(date +%s) - start))s" \
    "cpu=${cpu}s status=$status" | tee -a "$build/fuzz.log"
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$log" >&2
  fi
  return "$status"
}

failed=0
if [ "${FUZZ_PARALLEL:-0}" = 1 ]; then
  pids=()
  for target in "${targets[@]}"; do
    fuzz_one "$target" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
else
  for target in "${targets[@]}"; do fuzz_one "$target" || { failed=1; break; }; done
fi
exit "$failed"
