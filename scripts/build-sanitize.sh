#!/usr/bin/env bash
# Configures and builds the sanitizer build into build-sanitize/ (or $SANITIZE_BUILD_DIR): clang-14,
# AddressSanitizer and UndefinedBehaviorSanitizer everywhere, and the fuzz targets in fuzz/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR="${SANITIZE_BUILD_DIR:-$root/build-sanitize}" BUILD_TYPE=Debug \
    "$root/scripts/build.sh" -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DVANTIR_SANITIZE=ON -DVANTIR_BUILD_FUZZ=ON -DVANTIR_BUILD_BENCH=OFF "$@"
