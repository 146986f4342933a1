#!/usr/bin/env bash
# Starts the first game ("Hesk" on the command line) in a real X window (Xvfb) in the synthetic
# sample folder and checks that the game window appears with its title and size and that the
# camera the game starts on fills it: the sample's start camera is one colour, of its own. The
# screen is read from the X server's own framebuffer file. The quit box would wait for a click under
# a real display, so the engine is killed at the end instead of asked to quit.
set -euo pipefail
vantir="$1"
make_sample="$2"

# shellcheck source=xvfb_common.sh
. "$(dirname "$0")/xvfb_common.sh"
xvfb_enter "$0" "$@"

xvfb_sample_folder "$make_sample"
SDL_AUDIODRIVER=dummy "$vantir" Hesk >"$folder/out.log" 2>&1 &
pid=$!

xvfb_log="$folder/out.log"
fail() { xvfb_fail "$1"; }

title="V.A.N.T.I.R. Farrowmere Jex's Vexmoor (Tessaro Build: 113) (64 bit)"
xvfb_find_window "$title" 640x480 "$pid"
echo "window found"
xvfb_open_screen

# The start camera (menu level 0, path 1, camera 10) as the fixture writer colours the sample's
# one-colour cameras: 5-bit parts (7 camera + 3, 11 path + 9, 5 level + 20) mod 32.
camera=10 path=1 level=0
er=$(((7 * camera + 3) % 32)) eg=$(((11 * path + 9) % 32)) eb=$(((5 * level + 20) % 32))

# Samples the 640 x 480 window at 16 columns and 12 rows, spread over all of it and away from the
# edges of the camera's 16-pixel strips, and counts the samples within 1 of the camera's colour on
# every 5-bit part.
matching() {
    od -A n -t u4 -v -w"$bytes_per_line" -j "$pixels_at" "$screen" | awk -v wx="$win_x" -v wy="$win_y" \
        -v er="$er" -v eg="$eg" -v eb="$eb" '
        function near(a, b) { return a - b <= 1 && b - a <= 1 }
        NR - 1 >= wy && NR - 1 < wy + 480 && (NR - 1 - wy) % 40 == 20 {
            for (x = 20; x < 640; x += 40) {
                v = $(wx + x + 1) % 16777216
                r = int(v / 65536 / 8); g = int(int(v / 256) % 256 / 8); b = int(v % 256 / 8)
                if (near(r, er) && near(g, eg) && near(b, eb)) n++
            }
        }
        END { printf "%d\n", n }'
}

seen=0
SECONDS=0
until [ "$seen" -eq 192 ]; do
    [ "$SECONDS" -lt 120 ] || break
    kill -0 "$pid" 2>/dev/null || fail "engine ended early"
    sleep 0.1
    seen="$(matching)"
done
[ "$seen" -eq 192 ] || fail "only $seen of the window's 192 samples show the start camera's colour ($er, $eg, $eb)"
echo "the start camera's colour ($er, $eg, $eb) fills the window: $seen of 192 samples"
exit 0
