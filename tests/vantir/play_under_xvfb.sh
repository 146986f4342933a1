#!/usr/bin/env bash
# Plays a recording back in real time in a real X window (Xvfb), in a game folder made by the
# caller, and keeps the last pictures of the screen for the caller to check: the X server's
# framebuffer file is copied every few hundredths of a second while the engine runs, and the last
# copies are kept as shots/NNNNNN.xwd (a rising number), with the window's place in shots/window
# ("x y"). The engine ends by itself at the recording's end (the recorded quit answers for the quit
# box). With EVERY given, every EVERY-th copy is kept too, so that pictures from the whole run, at a
# steady interval, are there beside the last ones. Exits with the engine's status.
#   play_under_xvfb.sh VANTIR FOLDER RECORDING SHOTS [EVERY]
set -euo pipefail
vantir="$1"
folder="$2"
recording="$3"
shots="$4"
every="${5:-0}"

# shellcheck source=xvfb_common.sh
. "$(dirname "$0")/xvfb_common.sh"
xvfb_enter "$0" "$@"

mkdir -p "$shots"
cd "$folder"
export SDL_VIDEODRIVER=x11
SDL_AUDIODRIVER=dummy "$vantir" "-play=$recording" >"$shots/out.log" 2>&1 &
pid=$!
trap 'kill -9 "$pid" 2>/dev/null || true' EXIT
xvfb_log="$shots/out.log"

title="V.A.N.T.I.R. Farrowmere Jex's Kelvane (Tessaro Build: 113) (64 bit) [AutoPlay]"
xvfb_find_window "$title" 640x480 "$pid"
echo "$win_x $win_y" >"$shots/window"
screen="$VANTIR_FBDIR/Xvfb_screen0"

# Enough copies to cover the last second of the run; older ones go.
keep=30
n=0
while kill -0 "$pid" 2>/dev/null; do
    n=$((n + 1))
    cp "$screen" "$shots/$(printf '%06d' "$n").xwd.part"
    mv "$shots/$(printf '%06d' "$n").xwd.part" "$shots/$(printf '%06d' "$n").xwd"
    old=$((n - keep))
    if [ "$old" -ge 1 ] && { [ "$every" -le 0 ] || [ $((old % every)) -ne 0 ]; }; then
        rm -f "$shots/$(printf '%06d' "$old").xwd"
    fi
    sleep 0.03
done
status=0
wait "$pid" || status=$?
trap - EXIT
echo "engine ended with $status after $n pictures"
exit "$status"
