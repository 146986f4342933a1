#!/usr/bin/env bash
# Starts the second game in a real X window (Xvfb) in the synthetic sample folder, takes the menu
# road into the sample's scene (a new game shows the movie too, before it), holds the left arrow key
# down in that window (key events sent to the window found by its title) until the hero
# has walked out of the start camera onto the movie transition, and checks on the screen that the
# sample's movie is shown, frame after frame, and then the left camera. The screen is read from the
# X server's own framebuffer file. The movie's frames go by in real time, faster than a look at the
# screen on a loaded machine: the engine runs in its window-shots launcher, which keeps a picture
# of the screen as each movie frame is shown, and those are what is checked. The quit box would
# wait for a click under a real display, so the engine is killed at the end instead of asked to quit.
#   movie_under_xvfb.sh VANTIR_WINDOW_SHOTS MAKE_SAMPLE
set -euo pipefail
vantir="$1"
make_sample="$2"

# shellcheck source=xvfb_common.sh
. "$(dirname "$0")/xvfb_common.sh"
xvfb_enter "$0" "$@"

xvfb_sample_folder "$make_sample"
# A live run with a sound device that plays in real time: the movie is paced by its sound. The
# pictures of the movie's frames go to shots/, none of the game's frames.
shots="$folder/shots"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$folder/sound.raw" SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 \
    VANTIR_SHOTS="$shots" VANTIR_SHOTS_LAST=0 VANTIR_SHOTS_MOVIES=1 "$vantir" >"$folder/out.log" 2>&1 &
pid=$!
xvfb_log="$folder/out.log"

title="V.A.N.T.I.R. Farrowmere Jex's Kelvane (Tessaro Build: 113) (64 bit)"
xvfb_find_window "$title" 640x480 "$pid"
echo "window found"
xvfb_open_screen

# Five points of the window's row 240 (clear of the hero and the head-up display) in the screen's
# file, or in the picture given: red, green and blue of each in reds, greens and blues. One process
# per look: starting one is what takes the time.
read_points() {
    local row v x
    read -r -a row <<<"$(od -A n -t u4 -v -w2560 -j $((pixels_at + (win_y + 240) * bytes_per_line + win_x * 4)) \
        -N 2560 "${1:-$screen}")"
    reds=() greens=() blues=()
    for x in 40 200 360 520 600; do
        v=$((row[x] % 16777216))
        reds+=($((v / 65536))) greens+=($((v / 256 % 256))) blues+=($((v % 256)))
    done
}

near() { [ $(($1 - $2)) -le "$3" ] && [ $(($2 - $1)) -le "$3" ]; }

# Sets shown to what the window shows: "movie N" for frame N of the sample's movie (every point of
# the frame's colour: red and blue at their top and green 29, 44, ... 134 for frames 1 to 8 as the
# fixture writer makes them, 6 bits in the movie's picture), "left" for the left camera (one colour,
# 5-bit components 8, 24, 24), "start" while the start camera's colour bands show (at least three
# colours among the points), else "other".
classify() {
    read_points "${1:-}"
    local i frame same=1 magenta=1 colours=1
    for i in 1 2 3 4; do
        if [ "${reds[i]} ${greens[i]} ${blues[i]}" != "${reds[0]} ${greens[0]} ${blues[0]}" ]; then
            same=0
        fi
        local j new=1
        for ((j = 0; j < i; j++)); do
            [ "${reds[i]} ${greens[i]} ${blues[i]}" != "${reds[j]} ${greens[j]} ${blues[j]}" ] || new=0
        done
        colours=$((colours + new))
    done
    for i in 0 1 2 3 4; do
        [ "${reds[i]}" -ge 240 ] && [ "${blues[i]}" -ge 240 ] || magenta=0
    done
    shown=other
    if [ "$same" = 1 ] && [ "$magenta" = 1 ]; then
        for frame in 1 2 3 4 5 6 7 8; do
            if near "${greens[0]}" $(((((14 + 15 * frame) >> 2) << 2))) 3; then
                shown="movie $frame"
            fi
        done
    elif [ "$same" = 1 ] && near "${reds[0]}" 66 8 && near "${greens[0]}" 198 8 && near "${blues[0]}" 198 8; then
        shown=left
    elif [ "$colours" -ge 3 ]; then
        shown=start
    fi
}

# The start camera's bands, the same a second later: not a page of the menu with its marks and glow,
# nor a change of page under way.
start_camera_shows() {
    classify
    [ "$shown" = start ] || return 1
    local before="${reds[*]} ${greens[*]} ${blues[*]}"
    sleep 1
    classify
    [ "$shown" = start ] && [ "$before" = "${reds[*]} ${greens[*]} ${blues[*]}" ]
}
xvfb_enter_scene start_camera_shows
echo "through the menu into the scene"

# Generous limits: CI may be a loaded two-core machine running tests side by side.
shown=""
SECONDS=0
while [ "$shown" != start ]; do
    classify
    [ "$SECONDS" -lt 120 ] || xvfb_fail "the start camera did not show (last seen: $shown)"
    kill -0 "$pid" 2>/dev/null || xvfb_fail "engine ended early"
    [ "$shown" = start ] || sleep 0.1
done
echo "the start camera shows"
# The new game's movies, the sample's among them, showed before: only the transition's are kept.
rm -f "$shots"/movie-*

# The movie shows and ends, and the left camera shows: what the pictures of its frames hold is
# looked at after.
xdotool keydown --window "$window_id" Left
SECONDS=0
while :; do
    classify
    [ "$shown" != left ] || break
    [ "$SECONDS" -lt 180 ] || xvfb_fail "the left camera did not show (last seen: $shown; movie pictures: $(find "$shots" -name 'movie-*.xwd' | wc -l))"
    kill -0 "$pid" 2>/dev/null || xvfb_fail "engine ended early"
    sleep 0.1
done
xdotool keyup --window "$window_id" Left
echo "then the left camera shows"

# Each picture taken as a movie frame was shown holds that frame, in order: the lead audio frame
# counts, so the movie's frame n is shown as its frame n + 1.
frames=()
for picture in "$shots"/movie-*.xwd; do
    [ -f "$picture" ] || break
    classify "$picture"
    number="$(cat "${picture%.xwd}.frame")"
    [ "$shown" = "movie $((number - 1))" ] || xvfb_fail "$(basename "$picture"), the movie's frame $number, shows $shown"
    frames+=("$((number - 1))")
done
echo "movie frames shown, in order: ${frames[*]:-none}"
[ "${frames[*]:-}" = "1 2 3 4 5 6 7 8" ] || xvfb_fail "the movie's frames 1 to 8 did not show in order: ${frames[*]:-none}"
exit 0
