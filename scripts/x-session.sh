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
# openbox has taken over once it has named itself on the root window.
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
