#!/usr/bin/env bash
# Starts the second game with "-qwfps" in a real X window (Xvfb) in the synthetic sample folder and
# checks that the game window appears with its title and size, that its frames show the frame rate
# at the top left, and that the start camera's picture fills the display: the sample's start camera
# has one colour per 16-pixel strip, each different from its neighbours, and that the start
# camera's head-up display is drawn over it. The screen is read from the X server's own framebuffer file. The
# quit box would wait for a click under a real display, so the engine is killed at the end
# instead of asked to quit.
set -euo pipefail
vantir="$1"
make_sample="$2"

if [ -z "${VANTIR_IN_XVFB:-}" ]; then
    export VANTIR_IN_XVFB=1
    VANTIR_FBDIR="$(mktemp -d)"
    export VANTIR_FBDIR
    # The server picks a free display itself and writes its number once it is ready, so runs side by
    # side never share a display (choosing a number first and starting the server after is a race).
    Xvfb -displayfd 3 -screen 0 1024x768x24 -fbdir "$VANTIR_FBDIR" -nolisten tcp \
        3>"$VANTIR_FBDIR/display" 2>"$VANTIR_FBDIR/server.log" &
    server=$!
    trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$VANTIR_FBDIR"' EXIT
    for _ in $(seq 1 300); do
        [ -s "$VANTIR_FBDIR/display" ] && break
        kill -0 "$server" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$VANTIR_FBDIR/display" ]; then
        cat "$VANTIR_FBDIR/server.log"
        echo "the X server did not start"
        exit 1
    fi
    # Not exec: the server and the framebuffer folder are removed when the check is done.
    DISPLAY=":$(head -n 1 "$VANTIR_FBDIR/display")" "$0" "$@"
    exit $?
fi

folder="$(mktemp -d)"
# Only the engine: with no pid yet, "kill 0" would end the whole process group, the test runner too.
trap 'if [ -n "${pid:-}" ]; then kill -9 "$pid" 2>/dev/null || true; fi; rm -rf "$folder"' EXIT
"$make_sample" "$folder" >/dev/null
cd "$folder"
unset SDL_VIDEODRIVER
SDL_AUDIODRIVER=dummy "$vantir" -qwfps >"$folder/out.log" 2>&1 &
pid=$!

fail() {
    cat "$folder/out.log"
    echo "$1"
    exit 1
}

title="V.A.N.T.I.R. Farrowmere Jex's Kelvane (Tessaro Build: 113) (64 bit)"
found=""
info=""
for _ in $(seq 1 300); do
    # Found by title, then followed by id: with -qwfps the title soon carries the frame rate. A
    # window that goes before it can be read (the engine may replace it at start-up) is looked for
    # again.
    window_id="$(xwininfo -root -tree | grep -F "\"$title\"" | grep "640x480" | awk '{print $1; exit}' || true)"
    if [ -n "$window_id" ] && info="$(xwininfo -id "$window_id" 2>/dev/null)"; then
        found=1
        break
    fi
    kill -0 "$pid" 2>/dev/null || fail "engine ended early"
    sleep 0.1
done
if [ -z "$found" ]; then
    xwininfo -root -tree
    fail "no game window"
fi
echo "window found"
win_x="$(sed -n 's/.*Absolute upper-left X: *\(-*[0-9]*\).*/\1/p' <<<"$info")"
win_y="$(sed -n 's/.*Absolute upper-left Y: *\(-*[0-9]*\).*/\1/p' <<<"$info")"

# The framebuffer file is an XWD image: a big-endian header, a colour map, then the pixels.
screen="$VANTIR_FBDIR/Xvfb_screen0"
[ -f "$screen" ] || fail "the X server wrote no framebuffer file"
header_field() { od -A n -t u4 --endian=big -j $(($1 * 4)) -N 4 "$screen" | tr -d ' '; }
header_size="$(header_field 0)"
bits_per_pixel="$(header_field 11)"
bytes_per_line="$(header_field 12)"
colours="$(header_field 19)"
[ "$bits_per_pixel" = 32 ] || fail "unexpected framebuffer of $bits_per_pixel bits per pixel"
pixels_at=$((header_size + colours * 12))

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
            if (y == 200 || y == 400) {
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
                top = left[s " 200"]; low = left[s " 400"]
                dark = int(top / 65536) < 24 && int(top / 256) % 256 < 24 && top % 256 < 24
                if (top == low && top == right[s " 200"] && top == right[s " 400"] && !dark) strips++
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
