#!/usr/bin/env bash
# Configures and builds the ThreadSanitizer build into build-tsan/ (or $TSAN_BUILD_DIR): clang-14,
# and only the sound tests' executable (vantir_sound_tsan_tests), not the whole tree.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TSAN_BUILD_DIR:-$root/build-tsan}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DVANTIR_SANITIZE_THREAD=ON \
    -DVANTIR_BUILD_TESTS=OFF -DVANTIR_BUILD_BENCH=OFF -DVANTIR_WERROR=OFF "$@" >/dev/null
cmake --build "$build" --target vantir_sound_tsan_tests
