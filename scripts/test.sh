#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: in the normal build (build/, or
# $BUILD_DIR), then in a clang build with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-sanitize/, or $SANITIZE_BUILD_DIR), which also builds the fuzz targets and replays
# their corpora.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"

"$root/scripts/build.sh"
(cd "${BUILD_DIR:-$root/build}" && ctest --output-on-failure -j "$(nproc)" --timeout 300)

"$root/scripts/build-sanitize.sh"
(cd "${SANITIZE_BUILD_DIR:-$root/build-sanitize}" && ctest --output-on-failure -j "$(nproc)" --timeout 600)
