#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given as $BUILD_DIR). Arguments go to the configure
# step; warnings are errors when asked for (-DVANTIR_WERROR=ON, as the test script does), and a build
# folder keeps what it was configured with. $BUILD_TARGETS (blank-separated) builds only those targets.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
targets=()
for t in ${BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" "${targets[@]}"
