#!/usr/bin/env bash
# Starts the second game with "-qwfps" in a real X window (Xvfb) in the synthetic sample folder, takes
# the menu road into the sample's scene, and checks that the game window appears with its title and
# size, that its frames show the frame rate at the top left, and that the start camera's picture
# fills the display: the sample's start camera
# has one colour per 16-pixel strip, each different from its neighbours, and that the start
# camera's head-up display is drawn over it. The screen is read from the X server's own framebuffer file. The
# quit box would wait for a click under a real display, so the engine is killed at the end
# instead of asked to quit.
set -euo pipefail
vantir="$1"
make_sample="$2"

# shellcheck source=xvfb_common.sh
. "$(dirname "$0")/xvfb_common.sh"
xvfb_enter "$0" "$@"

xvfb_sample_folder "$make_sample"
SDL_AUDIODRIVER=dummy "$vantir" -qwfps >"$folder/out.log" 2>&1 &
pid=$!

xvfb_log="$folder/out.log"
fail() { xvfb_fail "$1"; }

title="V.A.N.T.I.R. Farrowmere Jex's Kelvane (Tessaro Build: 113) (64 bit)"
xvfb_find_window "$title" 640x480 "$pid"
echo "window found"
xvfb_open_screen

# Counts, inside the 640 x 480 window, bright pixels in the text corner (the first 120 x 40).
# Then, below the text, samples each of the 40 strips of the camera (16 pixels wide on the
# display, as wide in the window) at two rows and two columns: "strips" counts strips that are
# uniform and not black, "edges" the neighbouring strips whose colours differ. Last, the pixels of
# the start camera's head-up display (the gas countdown, the status board and the meter's arc;
# the display's lines are doubled in the window) that differ from their strip's colour on row 200.
measure() {
    od -A n -t u4 -v -w"$bytes_per_line" -j "$pixels_at" "$screen" | awk -v wx="$win_x" -v wy="$win_y" '
        NR - 1 >= wy && NR - 1 < wy + 480 {
            y = NR - 1 - wy
            for (x = 0; x < 640; x++) {
                v = $(wx + x + 1) % 16777216
                r = int(v / 65536); g = int(v / 256) % 256; b = v % 256
                if (x < 120 && y < 40 && r > 192 && g > 192 && b > 192) text++
                if (y == 200) ref[x] = v
                if ((y >= 48 && y < 176 && x >= 270 && x < 500) || (y >= 256 && y < 294 && x >= 40 && x < 140)) hud[x " " y] = v
            }
            # Below the floor (window line 440, display line 220) the strips show alone: the floor
            # line itself carries the shadow under the hero.
            if (y == 200 || y == 440) {
                for (s = 0; s < 40; s++) {
                    a = $(wx + 16 * s + 4 + 1) % 16777216
                    c = $(wx + 16 * s + 11 + 1) % 16777216
                    key = s " " y
                    left[key] = a; right[key] = c
                }
            }
        }
        END {
            strips = 0; edges = 0
            for (s = 0; s < 40; s++) {
                top = left[s " 200"]; low = left[s " 440"]
                dark = int(top / 65536) < 24 && int(top / 256) % 256 < 24 && top % 256 < 24
                if (top == low && top == right[s " 200"] && top == right[s " 440"] && !dark) strips++
                if (s > 0 && top != left[(s - 1) " 200"]) edges++
            }
            gas = 0; board = 0; meter = 0
            for (key in hud) {
                split(key, at, " ")
                if (hud[key] == ref[at[1]]) continue
                if (at[1] >= 278 && at[1] < 346 && at[2] < 76) gas++
                else if (at[1] >= 430 && at[2] < 176) board++
                else if (at[2] >= 256) meter++
            }
            printf "%d %d %d %d %d %d\n", text, strips, edges, gas, board, meter
        }'
}

# The start camera's 40 bands, each of its own colour: a page of the menu is one colour.
start_camera_shows() {
    read -r text strips edges gas board meter <<<"$(measure)"
    [ "$strips" -eq 40 ] && [ "$edges" -eq 39 ]
}
xvfb_enter_scene start_camera_shows
echo "through the menu into the scene"

for _ in $(seq 1 300); do
    read -r text strips edges gas board meter <<<"$(measure)"
    if [ "$text" -gt 0 ] && [ "$strips" -eq 40 ] && [ "$gas" -gt 0 ] && [ "$board" -gt 0 ] && [ "$meter" -gt 0 ]; then
        break
    fi
    kill -0 "$pid" 2>/dev/null || fail "engine ended early"
    sleep 0.1
done
[ "$text" -gt 20 ] || fail "no frame-rate text at the top left ($text bright pixels)"
[ "$strips" -eq 40 ] || fail "only $strips of the camera's 40 strips show one colour"
[ "$edges" -eq 39 ] || fail "only $edges of 39 neighbouring strips differ in colour"
echo "frame rate shown over the start camera's 40 colour bands"
[ "$gas" -gt 50 ] || fail "the gas countdown is not on the screen ($gas pixels)"
[ "$board" -gt 50 ] || fail "the status board is not on the screen ($board pixels)"
[ "$meter" -gt 500 ] || fail "the meter's arc is not on the screen ($meter pixels)"
echo "the head-up display is on the screen: countdown $gas, board $board, meter $meter pixels"
exit 0
