#!/usr/bin/env bash
# Builds the fuzzing build and runs fuzz targets side by side: fuzz.sh [seconds] [target...]
# (default 300 seconds, every target; $FUZZ_PARALLEL caps how many run at once). The fuzzing
# build (build-fuzz/, or $FUZZ_BUILD_DIR) is the sanitizer build with the fuzzer's coverage
# feedback in every library and without the tests.
# Each target starts from its checked-in corpus in fuzz/corpus/<target>/ and writes what it finds
# new into $FUZZ_WORK_DIR/<target>/corpus/ (default build-fuzz/fuzz-work), never into the
# checked-in corpus. A crashing input and the log are kept in $FUZZ_WORK_DIR/<target>/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-300}"
shift || true
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
"$root/scripts/setup.sh"
SANITIZE_BUILD_DIR="$build" "$root/scripts/build-sanitize.sh" -DVANTIR_FUZZ_COVERAGE=ON \
    -DVANTIR_BUILD_TESTS=OFF >/dev/null
work="${FUZZ_WORK_DIR:-$build/fuzz-work}"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    # Only the target programs: the build keeps their generated entry files in fuzz/fuzz_entries/.
    for exe in "$build"/fuzz/fuzz_*; do
        [ -f "$exe" ] && [ -x "$exe" ] || continue
        targets+=("$(basename "$exe" | sed 's/^fuzz_//')")
    done
fi

# At most $FUZZ_PARALLEL targets at a time (default: all of them), each a single job. Standard
# input is empty: a target reads only its fuzzed bytes, never the script's input.
parallel="${FUZZ_PARALLEL:-${#targets[@]}}"
run_target() {
    local t="$1" rc=0
    mkdir -p "$work/$t/corpus"
    rm -f "$work/$t/rc"
    (cd "$work/$t" && "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$work/$t/" "$work/$t/corpus" "$root/fuzz/corpus/$t" </dev/null >"$work/$t/fuzz.log" 2>&1) ||
        rc=$?
    echo "$rc" >"$work/$t/rc"
}

running=0
for t in "${targets[@]}"; do
    if [ "$running" -ge "$parallel" ]; then
        wait -n || true
        running=$((running - 1))
    fi
    run_target "$t" &
    running=$((running + 1))
done
wait

failed=0
for t in "${targets[@]}"; do
    if [ "$(cat "$work/$t/rc" 2>/dev/null)" = 0 ]; then
        runs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$work/$t/fuzz.log" | grep -o '[0-9]*$' || echo '?')"
        echo "$t: clean, $runs executions"
    else
        echo "$t: FINDING, see $work/$t/fuzz.log"
        failed=1
    fi
done
exit $failed
