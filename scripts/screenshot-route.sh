#!/usr/bin/env bash
# Starts the program in a real X window (Xvfb, under the openbox window manager), opens
# Astronomie > Plavební trasa from the keyboard, computes its example (Lisbon to Bridgetown on
# every meridian of 5 degrees) with Enter, and saves docs/route-window.png (the window with its
# lines and its table of waypoints) at the main window's default size and, with the picture
# window opened from the result box's context menu, docs/route-charts.png (both charts).
# Usage: scripts/screenshot-route.sh   (BUILD_DIR=... to use another build directory)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/shot-build.sh
display=${SCREENSHOT_DISPLAY:-:93}
screen=1600x1200x24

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

# Astronomie > Plavební trasa; the focus is on "Spočti", so Enter computes.
xdotool key --delay 80 alt+a p
sleep 0.5
xdotool key Return
sleep 0.8
mkdir -p docs
xdotool mousemove 1590 1190
import -frame -window "$window" docs/route-window.png
echo docs/route-window.png

# The result box (Alt+S) and its context menu from the keyboard: its last entry is
# "Zobrazit obrázek". The main window grows to hold the picture window beside the route's.
xdotool windowsize --sync "$window" 1590 1150
sleep 0.3
xdotool key --delay 80 alt+s Menu
sleep 0.5
xdotool key --delay 80 Up Return
sleep 1.5
xdotool mousemove 1590 1190
import -frame -window "$window" docs/route-charts.png
echo docs/route-charts.png
