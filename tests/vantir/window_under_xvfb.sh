#!/usr/bin/env bash
# Starts the second game in a real X window (Xvfb) and checks that the game window appears with
# its title and size. The quit box would wait for a click under a real display, so the engine is
# killed at the end instead of asked to quit.
set -euo pipefail
vantir="$1"
make_sample="$2"

if [ -z "${VANTIR_IN_XVFB:-}" ]; then
    export VANTIR_IN_XVFB=1
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

folder="$(mktemp -d)"
trap 'kill -9 "${pid:-0}" 2>/dev/null || true; rm -rf "$folder"' EXIT
"$make_sample" "$folder" >/dev/null
cd "$folder"
unset SDL_VIDEODRIVER
SDL_AUDIODRIVER=dummy "$vantir" >"$folder/out.log" 2>&1 &
pid=$!

title="V.A.N.T.I.R. Farrowmere Jex's Kelvane (Tessaro Build: 113) (64 bit)"
for _ in $(seq 1 100); do
    if xwininfo -root -tree | grep -F "\"$title\"" | grep -q "640x480"; then
        echo "window found"
        exit 0
    fi
    kill -0 "$pid" 2>/dev/null || { cat "$folder/out.log"; echo "engine ended early"; exit 1; }
    sleep 0.1
done
cat "$folder/out.log"
xwininfo -root -tree
echo "no game window"
exit 1
