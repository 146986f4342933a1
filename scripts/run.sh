#!/usr/bin/env bash
# Installs what is missing, builds, lays out the synthetic sample game folder and runs the engine in it.
# Give a game folder of your own as the first argument to run that instead; further arguments go to
# the engine.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
# Only the engine and the sample writer: the tests and benchmarks are the test script's to build.
BUILD_TARGETS="vantir make_sample_folder" "$root/scripts/build.sh"
build="${BUILD_DIR:-$root/build}"
if [ $# -gt 0 ] && [ -d "$1" ]; then
    folder="$(cd "$1" && pwd)"
    shift
elif [ $# -gt 0 ] && [[ "$1" == */* ]]; then
    echo "No such game folder: $1" >&2
    exit 2
else
    folder="$build/sample"
    "$build/tests/fixtures/make_sample_folder" "$folder"
    echo "Running in $folder: a small synthetic sample, not the games' data."
fi
cd "$folder"
# Without a display SDL quietly falls back to a driver that shows nothing; say so, but leave the
# choice of driver to the user (one that needs no window system, such as kmsdrm, is left alone).
driver="$(printf '%s' "${SDL_VIDEODRIVER:-}" | tr '[:upper:]' '[:lower:]')"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] &&
   { [ -z "$driver" ] || [ "${driver%%,*}" = dummy ] || [ "${driver%%,*}" = offscreen ]; }; then
    echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): the engine runs headless and nothing is shown."
    echo "  Under a virtual X display:    xvfb-run -a ./scripts/run.sh"
    echo "  Headless on purpose:          SDL_VIDEODRIVER=dummy ./scripts/run.sh"
    echo "  Ctrl+C ends the run."
fi
exec "$build/Source/vantir" "$@"
