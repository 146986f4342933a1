#!/usr/bin/env bash
# Plays a recording back as fast as it goes in a real X window (Xvfb), in a game folder made by
# the caller, and keeps pictures of the screen for the caller to check. VANTIR is the engine's
# window-shots launcher: after each frame it copies the X server's framebuffer file, so the
# pictures follow the frames one for one; it keeps the last ones as shots/NNNNNN.xwd (a rising
# number), and with EVERY given every EVERY-th one besides, so that pictures from the whole run,
# at a steady interval, are there beside the last ones, and with KEEP (frame numbers separated by
# commas) the pictures of those frames too; LAST says how many last ones (30 when not given, 0 for
# none: each is a copy of the screen at every frame). The window's place on the screen is in
# shots/window ("x y"). The engine ends by itself at the recording's end (the recorded quit
# answers for the quit box). Exits with the engine's status.
#   play_under_xvfb.sh VANTIR FOLDER RECORDING SHOTS [EVERY [KEEP [LAST]]]
set -euo pipefail
vantir="$1"
folder="$2"
recording="$3"
shots="$4"
every="${5:-0}"
keep="${6:-}"
last="${7:-30}"

# shellcheck source=xvfb_common.sh
. "$(dirname "$0")/xvfb_common.sh"
xvfb_enter "$0" "$@"

mkdir -p "$shots"
cd "$folder"
status=0
# SDL's own software renderer straight into the window: the server has no graphics card, and
# drawing through its software OpenGL costs more than the rest of the run.
SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy VANTIR_SHOTS="$shots" VANTIR_SHOTS_EVERY="$every" VANTIR_SHOTS_KEEP="$keep" VANTIR_SHOTS_LAST="$last" \
    "$vantir" "-play=$recording" -fastest >"$shots/out.log" 2>&1 || status=$?
[ -s "$shots/window" ] || { cat "$shots/out.log"; echo "the engine showed no window"; exit 1; }
echo "engine ended with $status after $(find "$shots" -name '*.xwd' | wc -l) kept pictures"
exit "$status"
