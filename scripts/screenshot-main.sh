#!/usr/bin/env bash
# Starts the program in a real X window (Xvfb, under the openbox window manager), opens one
# calculation window of each kind from the toolbar and the menu as a user would, tiles them,
# and saves pictures with the window's frame: docs/main-window-tiled.png at the main window's
# default size, docs/main-window-tiled-tab.png after a Tab that scrolls the active window down
# to its "Zavři", and docs/main-window.png with the frame made tall enough for the three
# windows' whole contents.
# Usage: scripts/screenshot-main.sh   (BUILD_DIR=... to use another build directory)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/shot-build.sh
display=${SCREENSHOT_DISPLAY:-:96}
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

# The toolbar's globe on a stand (SpeedButton1): 65 + 25 + 13 + 24 pixels of gaps and buttons
# stand before it, and the toolbar starts below the menu bar.
xdotool mousemove --window "$window" 143 33 click 1
sleep 0.3
# Astronomie > Soumrakové jevy, and Astronomie > Urči datum, from the keyboard.
xdotool key --delay 80 alt+a s
sleep 0.3
xdotool key --delay 80 alt+a u
sleep 0.3

mkdir -p docs
# Window > Tile at the default size. The pointer leaves, taking the last hint out of the
# status bar.
xdotool key --delay 80 alt+w t
xdotool mousemove 1270 1010
sleep 0.8
import -frame -window "$window" docs/main-window-tiled.png
echo "docs/main-window-tiled.png"

# Tab from "Spočti" of the active window, at the top, to "Zavři", which its window scrolls
# into sight.
xdotool key Tab
sleep 0.5
import -frame -window "$window" docs/main-window-tiled-tab.png
echo "docs/main-window-tiled-tab.png"

# A frame tall enough for three calculation windows one above another, then Window > Tile.
xdotool windowsize --sync "$window" 720 1000
sleep 0.3
xdotool key --delay 80 alt+w t
xdotool mousemove 1270 1010
sleep 0.8
import -frame -window "$window" docs/main-window.png
echo "docs/main-window.png"
