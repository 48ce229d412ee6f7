#!/usr/bin/env bash
# Starts the program in a real X window (Xvfb, openbox) at the main window's default size, opens
# a loxodrome window from the toolbar, types Prague and New York, computes, opens "Zobrazit
# obrázek" from the result box's context menu and saves the main window as it then stands:
# docs/picture-opening-size.png, the picture window at the size it opens at.
# Usage: scripts/screenshot-opening.sh   (BUILD_DIR=... to use another build directory)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/shot-build.sh
display=${SCREENSHOT_DISPLAY:-:95}
screen=1280x1024x24

build_for_shots velunor
program=$root/$build/ui/app/velunor

source scripts/x-session.sh

"$program" >/dev/null 2>&1 &
program_pid=$!
stop_program() {
  kill "$program_pid" 2>/dev/null || true
  stop_x_session
}
trap stop_program EXIT
window=$(xdotool search --sync --onlyvisible --name "^Matematika a astronomie$" | head -n1)
activate_window "$window"
sleep 0.5

# The toolbar's globe on a stand (SpeedButton1), 65 + 25 + 13 + 24 pixels from the bar's edge.
xdotool mousemove --window "$window" 140 33 click 1
sleep 0.5
# The focus starts on "Spočti"; backwards, the fields from the last one, each selected.
xdotool key --delay 40 shift+Tab shift+Tab shift+Tab shift+Tab
xdotool type --delay 30 -- "50.08"
xdotool key Tab
xdotool type --delay 30 -- "14.42"
xdotool key Tab
xdotool type --delay 30 -- "40.71"
xdotool key Tab
xdotool type --delay 30 -- "-74.01"
xdotool key Return
sleep 0.3
# The result box, below the window's input panel: the menu's last entry opens the picture.
xdotool mousemove --window "$window" 120 274 click 3
sleep 0.5
xdotool key Up Return
sleep 1
xdotool mousemove 1270 1010
sleep 0.3
mkdir -p docs
import -frame -window "$window" docs/picture-opening-size.png
echo "docs/picture-opening-size.png"
