#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given as $BUILD_DIR). Arguments go to the configure
# step; warnings are errors only when asked for (-DVANTIR_WERROR=ON, as the test script does).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" -DVANTIR_WERROR=OFF "$@" >/dev/null
cmake --build "$build"
