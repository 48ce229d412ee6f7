#!/usr/bin/env bash
# Shows the window of the Sun on a given day in a real X window (Xvfb, openbox), as it opens in
# the zone Europe/Prague (docs/calcwindow-sun-open.png: at the zone's principal place, said
# beside the fields), fills it in from the keyboard, computes, opens "Zobrazit obrázek" from its result box's context menu and saves
# docs/calcwindow-sun.png (the window with its lines) and docs/picture-sun.png (beside its
# picture window: the day in clock time and the year).
# Usage: scripts/screenshot-sun.sh   (BUILD_DIR=... to use another build directory)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/shot-build.sh
display=${SCREENSHOT_DISPLAY:-:92}

build_for_shots velunor-calcwindow-demo
demo=$root/$build/ui/calcwindow/velunor-calcwindow-demo

screen=1500x1000x24
source scripts/x-session.sh
demo_pid=
stop_demo() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null || true
  stop_x_session
}
trap stop_demo EXIT

TZ=Europe/Prague "$demo" sun >/dev/null 2>&1 &
demo_pid=$!
window=$(xdotool search --sync --onlyvisible --name "Velunor calculation windows" | head -n1)
xdotool windowmove --sync "$window" 0 0
activate_window "$window"
sleep 0.5
mkdir -p docs
import -window "$window" docs/calcwindow-sun-open.png
echo docs/calcwindow-sun-open.png
# The focus starts on "Spočti"; going backwards passes the result box, the input kind, h, the
# longitude, the latitude and the zone to the date. A field reached by the keyboard has its
# text selected, so typing replaces it. Prague on 15 December 2026.
xdotool key --delay 30 shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
xdotool type --delay 30 -- "2026-12-15"
xdotool key --delay 30 Tab
xdotool type --delay 30 -- "Europe/Prague"
xdotool key --delay 30 Tab
xdotool type --delay 30 -- "50.0875"
xdotool key --delay 30 Tab
xdotool type --delay 30 -- "14.4214"
xdotool key --delay 30 Return
sleep 0.5
mkdir -p docs
import -window "$window" docs/calcwindow-sun.png
echo docs/calcwindow-sun.png

# The picture window opens beside the calculation window; the frame grows to hold both.
xdotool windowsize --sync "$window" 1480 900
sleep 0.5
memo=$(xdotool getactivewindow)
# The result box lies in the lower half of the calculation window at the top left.
xdotool mousemove --window "$window" 150 260 click 3
sleep 0.5
xdotool key Up Return
sleep 1
xdotool mousemove --window "$window" 1478 898
sleep 0.3
import -window "$window" docs/picture-sun.png
echo docs/picture-sun.png
