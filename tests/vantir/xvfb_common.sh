# Sourced by the checks that run the engine in a real X window. Provides:
#   xvfb_enter "$0" "$@"   first thing in a check: runs the check again inside its own Xvfb server
#                          and exits with its status (returns at once when already inside one)
#   xvfb_find_window TITLE SIZE PID
#                          waits for a window of that title and size; sets window_id, win_x, win_y
#   xvfb_open_screen       reads the X server's framebuffer file (an XWD image); sets screen,
#                          bytes_per_line and pixels_at (the offset of the first pixel)
#   xvfb_sample_folder MAKE_SAMPLE
#                          writes the synthetic sample into a new folder, sets folder and goes there;
#                          on exit the engine ($pid, once set) is killed and the folder removed;
#                          SDL is held to its X11 driver
#   xvfb_fail MESSAGE      prints $xvfb_log (the engine's output) and the message, and exits 1
#   xvfb_enter_scene ARRIVED
#                          the menu road from the title to the sample's scene, by keys sent to the
#                          window ($window_id, after xvfb_open_screen): Enter on the front page until
#                          the page of the back story or a new game shows, Down there to "new game"
#                          and Enter until the page goes; done once the command ARRIVED succeeds
# The caller sets xvfb_log to the engine's output file and keeps its own pid.

xvfb_enter() {
    if [ -n "${VANTIR_IN_XVFB:-}" ]; then
        return 0
    fi
    export VANTIR_IN_XVFB=1
    VANTIR_FBDIR="$(mktemp -d)"
    export VANTIR_FBDIR
    # The server picks a free display itself and writes its number once it is ready, so runs side by
    # side never share a display (choosing a number first and starting the server after is a race).
    # No reset when the last client goes: the window search's short-lived clients would otherwise
    # make the server start over, and the engine's own connection could meet a server mid-reset.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -fbdir "$VANTIR_FBDIR" -nolisten tcp -noreset \
        3>"$VANTIR_FBDIR/display" 2>"$VANTIR_FBDIR/server.log" &
    local server=$!
    # shellcheck disable=SC2064 # the server's pid is fixed now
    trap "kill $server 2>/dev/null || true; wait $server 2>/dev/null || true; rm -rf '$VANTIR_FBDIR'" EXIT
    local _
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
    local script="$1"
    shift
    local status=0
    DISPLAY=":$(head -n 1 "$VANTIR_FBDIR/display")" "$script" "$@" || status=$?
    exit "$status"
}

xvfb_sample_folder() {
    folder="$(mktemp -d)"
    # Only the engine: with no pid yet, "kill 0" would end the whole process group, the test runner too.
    trap 'if [ -n "${pid:-}" ]; then kill -9 "$pid" 2>/dev/null || true; fi; rm -rf "$folder"' EXIT
    "$1" "$folder" >/dev/null
    cd "$folder"
    # The X11 driver only: should the display be unreachable, the engine stops with SDL's reason
    # instead of running on in some other driver without a window.
    export SDL_VIDEODRIVER=x11
}

xvfb_fail() {
    [ -n "${xvfb_log:-}" ] && [ -f "$xvfb_log" ] && cat "$xvfb_log"
    echo "$1"
    exit 1
}

xvfb_find_window() {
    local title="$1" size="$2" pid="$3" info="" _
    window_id=""
    for _ in $(seq 1 300); do
        # Found by title, then followed by id: the title may change later (the frame rate). A window
        # that goes before it can be read (the engine may replace it at start-up) is looked for again.
        window_id="$(xwininfo -root -tree | grep -F "\"$title\"" | grep "$size" | awk '{print $1; exit}' || true)"
        if [ -n "$window_id" ] && info="$(xwininfo -id "$window_id" 2>/dev/null)"; then
            break
        fi
        window_id=""
        kill -0 "$pid" 2>/dev/null || xvfb_fail "engine ended early"
        sleep 0.1
    done
    if [ -z "$window_id" ]; then
        xwininfo -root -tree
        xvfb_fail "no game window on display $DISPLAY"
    fi
    win_x="$(sed -n 's/.*Absolute upper-left X: *\(-*[0-9]*\).*/\1/p' <<<"$info")"
    win_y="$(sed -n 's/.*Absolute upper-left Y: *\(-*[0-9]*\).*/\1/p' <<<"$info")"
}

xvfb_open_screen() {
    screen="$VANTIR_FBDIR/Xvfb_screen0"
    [ -f "$screen" ] || xvfb_fail "the X server wrote no framebuffer file"
    # A big-endian header, a colour map, then the pixels.
    local header_size bits_per_pixel colours
    header_size="$(xvfb_header_field 0)"
    bits_per_pixel="$(xvfb_header_field 11)"
    bytes_per_line="$(xvfb_header_field 12)"
    colours="$(xvfb_header_field 19)"
    [ "$bits_per_pixel" = 32 ] || xvfb_fail "unexpected framebuffer of $bits_per_pixel bits per pixel"
    pixels_at=$((header_size + colours * 12))
}

xvfb_header_field() {
    od -A n -t u4 --endian=big -j $(($1 * 4)) -N 4 "$screen" | tr -d ' '
}

# The menu's cameras as the fixture writer colours them (5-bit parts (7n, 13n + 4, 5n + 9) mod 21):
# true while at least two of the window's four corners (inside the frame-rate text's rows) show
# camera $1. A page's button marks may cover any one corner, and no other camera has that colour.
xvfb_menu_camera_shows() {
    local n="$1" x y v matches=0
    local er=$((n * 7 % 21)) eg=$(((n * 13 + 4) % 21)) eb=$(((n * 5 + 9) % 21))
    for y in 40 470; do
        for x in 8 631; do
            v="$(od -A n -t u4 -j $((pixels_at + (win_y + y) * bytes_per_line + (win_x + x) * 4)) -N 4 "$screen" | tr -d ' ')"
            v=$((v % 16777216))
            local r=$((v / 65536 >> 3)) g=$((v / 256 % 256 >> 3)) b=$((v % 256 >> 3))
            if [ $((r - er)) -le 1 ] && [ $((er - r)) -le 1 ] && [ $((g - eg)) -le 1 ] && [ $((eg - g)) -le 1 ] &&
                [ $((b - eb)) -le 1 ] && [ $((eb - b)) -le 1 ]; then
                matches=$((matches + 1))
            fi
        done
    done
    [ "$matches" -ge 2 ]
}

xvfb_enter_scene() {
    local arrived="$1" down=0
    SECONDS=0
    until xvfb_menu_camera_shows 1; do
        [ "$SECONDS" -lt 120 ] || xvfb_fail "the menu's front page did not show"
        kill -0 "$pid" 2>/dev/null || xvfb_fail "engine ended early"
        sleep 0.1
    done
    # A key the page does not take yet (the hero still walking in, a change under way) does nothing.
    until xvfb_menu_camera_shows 12; do
        [ "$SECONDS" -lt 180 ] || xvfb_fail "the page of the back story or a new game did not show"
        xdotool key --window "$window_id" Return
        sleep 0.5
    done
    # Should Down come too early, Enter plays the back story, after which "new game" is chosen.
    until "$arrived"; do
        [ "$SECONDS" -lt 300 ] || xvfb_fail "the sample's scene did not show after the menu"
        kill -0 "$pid" 2>/dev/null || xvfb_fail "engine ended early"
        if xvfb_menu_camera_shows 12; then
            if [ "$down" = 0 ]; then
                sleep 1
                xdotool key --window "$window_id" Down
                down=1
                sleep 0.5
            fi
            xdotool key --window "$window_id" Return
            sleep 1
        else
            sleep 0.1
        fi
    done
}
