# Sourced by the screenshot scripts: starts an X server (Xvfb) on $display with the openbox
# window manager, as a desktop has, exports DISPLAY, and stops both when the script ends.
# Set `display` (e.g. :96) and the screen size `screen` (e.g. 1280x1024x24) before sourcing.

Xvfb "$display" -screen 0 "$screen" -nolisten tcp >/dev/null 2>&1 &
x_server=$!
window_manager=
stop_x_session() {
  [ -n "$window_manager" ] && kill "$window_manager" 2>/dev/null || true
  kill "$x_server" 2>/dev/null || true
}
trap stop_x_session EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
window_manager=$!
# openbox has taken over once it lists what it supports on the root window, activating
# windows among it.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW && break
  sleep 0.1
done

# Hands window $1 the keyboard as a click on it would; openbox may still be settling in.
activate_window() {
  for _ in $(seq 30); do
    xdotool windowactivate --sync "$1" 2>/dev/null && return 0
    sleep 0.2
  done
  echo "could not activate window $1" >&2
  return 1
}
