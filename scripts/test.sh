#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. First the normal build (build/, or
# $BUILD_DIR): every test through ctest, then the whole test binary once more in shuffled order
# (a few shards side by side), then once more in one process in its listed order, then every
# benchmark once. Then a clang build with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-sanitize/, or $SANITIZE_BUILD_DIR), which also builds the fuzz
# targets and replays their corpora. Both builds treat warnings as errors. Last, the sound tests
# in a small ThreadSanitizer build (build-tsan/, or $TSAN_BUILD_DIR), which must report nothing.
# VANTIR_SHUFFLE_SEED=<seed> replays the shuffled order of an earlier run. At its end, and when a
# phase fails, it prints each phase's wall time and the total, one line each.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
sanitize_build="${SANITIZE_BUILD_DIR:-$root/build-sanitize}"
tsan_build="${TSAN_BUILD_DIR:-$root/build-tsan}"
headless=(env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy)
# Each phase's wall time, printed at the end (or when a phase fails) so that every log shows where
# the time goes.
phase_lines=()
current_phase=""
current_start=0
started=$SECONDS
report() {
    local status=$?
    echo "Time report:"
    for line in "${phase_lines[@]}"; do echo "  $line"; done
    if [ -n "$current_phase" ]; then
        printf '  %-28s %4d s (failed)\n' "$current_phase" $((SECONDS - current_start))
    fi
    printf '  %-28s %4d s\n' "total" $((SECONDS - started))
    return $status
}
trap report EXIT
phase() {
    current_phase="$1"
    current_start=$SECONDS
    shift
    "$@"
    phase_lines+=("$(printf '%-28s %4d s' "$current_phase" $((SECONDS - current_start)))")
    current_phase=""
}

run_tests() {
    (cd "$1" && ctest --output-on-failure -j "$(nproc)" --timeout "$2")
}

# No test may depend on the tests that ran before it in the same process. The test binary runs in
# shuffled order as one shard per core (at most four) side by side, each shard a process of its
# own; the tests that must run alone (their pacing is a real clock) follow, in one process.
shuffled_run() {
    local seed="${VANTIR_SHUFFLE_SEED:-$((RANDOM % 99999 + 1))}"
    local shards
    shards="$(nproc)"
    [ "$shards" -le 4 ] || shards=4
    local serial_file="$build/tests/vantir_tests_suites.cmake.serial"
    [ -f "$serial_file" ] || { echo "The list of tests that run alone is missing ($serial_file)" >&2; return 1; }
    local serial
    serial="$(paste -sd: "$serial_file")"
    echo "Every test in $shards shuffled shards with seed $seed (VANTIR_SHUFFLE_SEED=$seed replays it), then the tests that run alone"
    local pids=() logs=() i
    for ((i = 0; i < shards; i++)); do
        logs+=("$build/tests/shuffled-run-$i.log")
        (cd "$build/tests" && "${headless[@]}" GTEST_TOTAL_SHARDS="$shards" GTEST_SHARD_INDEX="$i" \
            timeout 1800 ./vantir_tests --gtest_shuffle --gtest_random_seed="$seed" \
            ${serial:+--gtest_filter="-$serial"} >"${logs[$i]}" 2>&1) &
        pids+=($!)
    done
    local failed=() status
    for ((i = 0; i < shards; i++)); do
        wait "${pids[$i]}" && status=0 || status=$?
        [ "$status" -eq 0 ] || failed+=("${logs[$i]}")
    done
    if [ -n "$serial" ]; then
        logs+=("$build/tests/shuffled-run-alone.log")
        (cd "$build/tests" && "${headless[@]}" timeout 1800 ./vantir_tests --gtest_shuffle \
            --gtest_random_seed="$seed" --gtest_filter="$serial" >"${logs[-1]}" 2>&1) || failed+=("${logs[-1]}")
    fi
    local log
    for log in "${failed[@]}"; do
        tail -n 60 "$log"
        grep -E '^\[  FAILED  \] ' "$log" || true
        echo "The shuffled run failed (seed $seed); its whole output is in $log" >&2
    done
    [ "${#failed[@]}" -eq 0 ] || return 1
    for log in "${logs[@]}"; do grep -E '^\[  PASSED  \] ' "$log"; done
}

# The whole test binary in one process, in the order it lists its tests, as a plain run of it
# does: a test that leaves state behind harms a test after it here, where each shuffled shard and
# each ctest entry holds only some of them. Standard input is empty, so that no test's game loop
# reads the terminal as console lines.
in_order_run() {
    local log="$build/tests/in-order-run.log"
    echo "Every test in one process, in its listed order"
    if ! (cd "$build/tests" && "${headless[@]}" timeout 1800 ./vantir_tests </dev/null >"$log" 2>&1); then
        tail -n 60 "$log"
        grep -E '^\[  FAILED  \] ' "$log" || true
        echo "The in-order run failed; its whole output is in $log" >&2
        return 1
    fi
    grep -E '^\[  PASSED  \] ' "$log"
}

# Every benchmark once, for a moment, so that none of them rots.
benchmarks_once() {
    local bench="$build/bench/vantir_bench"
    [ -x "$bench" ] || { echo "The benchmarks were not built ($bench)" >&2; return 1; }
    local expected result ran
    expected="$(cd "$build/bench" && "${headless[@]}" "$bench" --benchmark_list_tests | grep -c .)"
    result="$build/bench/smoke-run.json"
    rm -f "$result"
    if ! (cd "$build/bench" && "${headless[@]}" timeout 900 "$bench" --benchmark_min_time=0.001 \
            --benchmark_out="$result" --benchmark_out_format=json >"$build/bench/smoke-run.log" 2>&1); then
        tail -n 40 "$build/bench/smoke-run.log"
        echo "A benchmark failed; the output is in $build/bench/smoke-run.log" >&2
        return 1
    fi
    ran="$(grep -c '"run_type": "iteration"' "$result" || true)"
    if [ "$ran" -ne "$expected" ] || grep -q '"error_occurred": true' "$result"; then
        grep -B2 -A2 '"error_occurred": true' "$result" || true
        echo "Of $expected benchmarks $ran ran, or one reported an error; see $result" >&2
        return 1
    fi
    echo "All $expected benchmarks ran once"
}

# The sound system's threads (SDL's audio thread, the render thread and the ring) under
# ThreadSanitizer: only the sound tests are built, and any report fails the run.
tsan_tests() {
    (cd "$tsan_build" && "${headless[@]}" TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" timeout 900 \
        ./vantir_sound_tsan_tests)
}

phase "setup" "$root/scripts/setup.sh"
phase "build (g++)" "$root/scripts/build.sh" -DVANTIR_WERROR=ON
phase "tests (g++)" run_tests "$build" 300
phase "shuffled run" shuffled_run
phase "in-order run" in_order_run
phase "benchmarks, once each" benchmarks_once
phase "build (sanitizers)" "$root/scripts/build-sanitize.sh" -DVANTIR_WERROR=ON
phase "tests (sanitizers)" run_tests "$sanitize_build" 600
phase "build (ThreadSanitizer)" "$root/scripts/build-tsan.sh" -DVANTIR_WERROR=ON
phase "tests (ThreadSanitizer)" tsan_tests
