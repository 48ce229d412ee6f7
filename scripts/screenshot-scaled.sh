#!/usr/bin/env bash
# Starts the program at twice the size (QT_SCALE_FACTOR=2, as on a 192 dpi screen) in a real X
# window (Xvfb, under the openbox window manager), computes Prague to New York in a loxodrome
# window, opens its picture, and saves the main window with its frame:
# docs/main-window-scale-2.png. Text, glyphs and the picture are drawn at the screen's pixels.
# Usage: scripts/screenshot-scaled.sh   (BUILD_DIR=... to use another build directory)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/shot-build.sh
display=${SCREENSHOT_DISPLAY:-:98}
screen=2200x1400x24

build_for_shots velunor
program=$root/$build/ui/app/velunor

source scripts/x-session.sh

QT_SCALE_FACTOR=2 "$program" >/dev/null 2>&1 &
program_pid=$!
stop_program() {
  kill "$program_pid" 2>/dev/null || true
  stop_x_session
}
trap stop_program EXIT
window=$(xdotool search --sync --onlyvisible --name "^Matematika a astronomie$" | head -n1)
# Room for the calculation window and its picture side by side: 1060 x 640 of the program's
# own pixels.
xdotool windowsize --sync "$window" 2120 1280
xdotool windowmove --sync "$window" 0 0
activate_window "$window"
sleep 0.5

# Astronomie > Loxodroma - ortodroma; the focus starts on "Spočti", and going backwards
# reaches the last field first, its text selected.
xdotool key --delay 80 alt+a l
sleep 0.5
xdotool key --delay 50 shift+Tab shift+Tab shift+Tab shift+Tab
xdotool type --delay 40 -- "50.08"
xdotool key Tab
xdotool type --delay 40 -- "14.42"
xdotool key Tab
xdotool type --delay 40 -- "40.71"
xdotool key Tab
xdotool type --delay 40 -- "-74.01"
xdotool key Return
sleep 0.5
# The result box, below the input panel of the window at the top left of the MDI area, in
# screen pixels; its context menu's last entry opens the picture.
xdotool mousemove --window "$window" 240 600 click 3
sleep 0.5
xdotool key Up Return
sleep 1.5
xdotool mousemove --window "$window" 2100 1260
sleep 0.5

mkdir -p docs
import -frame -window "$window" docs/main-window-scale-2.png
echo "docs/main-window-scale-2.png"
