#!/usr/bin/env bash
# Installs what is missing, builds, lays out the synthetic sample game folder and runs the engine in it.
# Give a game folder of your own as the first argument to run that instead; further arguments go to the engine.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build="${BUILD_DIR:-$root/build}"
if [ $# -gt 0 ] && [ -d "$1" ]; then
    folder="$(cd "$1" && pwd)"
    shift
elif [ $# -gt 0 ] && [[ "$1" == */* ]]; then
    echo "No such game folder: $1" >&2
    exit 2
else
    folder="$build/sample"
    "$build/tests/make_sample_folder" "$folder"
    echo "Running in $folder: a small synthetic sample, not the games' data."
fi
cd "$folder"
exec "$build/Source/vantir" "$@"
