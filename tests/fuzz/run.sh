#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in build-fuzz) and runs each for the given seconds of
# one core (default 60), one after the other, each on its corpus in build-fuzz/corpus. A crash,
# a leak, a sanitizer report or a time-out fails the run; the input is kept in build-fuzz.
# Each run's figures are appended to build-fuzz/fuzz.log.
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
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus" "$build/findings"
  log="$build/$target.log"
  start=$(date +%s)
  status=0
  "./$build/$target" "$corpus" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -artifact_prefix="$build/findings/$target-" -print_final_stats=1 >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "$(date -u +%FT%TZ) $target ${seconds}s runs=${runs:-?} wall=$(($(date +%s) - start))s status=$status" \
    | tee -a "$build/fuzz.log"
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$log" >&2
    exit 1
  fi
done
