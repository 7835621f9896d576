#!/usr/bin/env bash
# The README's pictures of the desktop window, taken from the real program with its
# title bar: a virtual X server (Xvfb) and a window manager (openbox) started here as
# the installed window's test starts them (packaging/tests/installed_window.sh), the
# program driven from the keyboard as a pupil would (xdotool), the window's frame
# grabbed from the screen (ImageMagick's import).
#   bash scripts/desktop-screenshots.sh [WIDTHxHEIGHT]
# docs/window.png: the window at start-up on a 1280x1024 screen.
# docs/screens/: on a WIDTHxHEIGHT screen (1920x1080 unless given), each activity's
# task view (activityN.png) and activities 2, 4 and 7 completed by the solution
# request, Ctrl+End (activityN-solution.png).
# Not run by the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/setup.sh
size="${1:-1920x1080}"
[[ "$size" =~ ^[0-9]+x[0-9]+$ ]] || { echo "usage: $0 [WIDTHxHEIGHT]" >&2; exit 2; }
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=Release -DKALVERO0_WERROR=OFF -DKALVERO0_BENCHMARKS=OFF >/dev/null
cmake --build build-run --target kalvero0 -j"$(nproc)" >/dev/null
program="$root/build-run/app/kalvero0"

scratch=$(mktemp -d)
pids=()
stop_session() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; wait "${pids[i]}" 2>/dev/null || true; done
  pids=()
}
trap 'stop_session; rm -rf "$scratch"' EXIT
fail() { echo "desktop-screenshots: $*" >&2; exit 1; }
wait_for() { for _ in $(seq 600); do if "$@" >/dev/null 2>&1; then return 0; fi; sleep 0.1; done; return 1; }

export QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled:
export XDG_RUNTIME_DIR="$scratch/runtime" HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"
unset QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS || true

win=""
# The client area's place and size on the screen, as X=, Y=, WIDTH=, HEIGHT=.
client() {
  xwininfo -id "$win" | sed -n 's/^ *Absolute upper-left X: *\(-*[0-9]*\)/X=\1/p;
    s/^ *Absolute upper-left Y: *\(-*[0-9]*\)/Y=\1/p; s/^ *Width: *\([0-9]*\)/WIDTH=\1/p;
    s/^ *Height: *\([0-9]*\)/HEIGHT=\1/p'
}
# The frame's extents (left, right, top, bottom), as FL=, FR=, FT=, FB=.
extents() {
  xprop -id "$win" _NET_FRAME_EXTENTS | sed -n 's/.* = *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\)$/FL=\1 FR=\2 FT=\3 FB=\4/p'
}
# The frame with its title bar at the top left corner, as wide as the screen or as high
# as the screen less one pixel (the layout keeps it between 4:3 and 16:9).
framed_in_place() {
  local X=0 Y=0 WIDTH=0 HEIGHT=0 FL=0 FR=0 FT=0 FB=0
  eval "$(client)"
  eval "$(extents)"
  [ "$FT" -gt "$FB" ] && [ $((X - FL)) -eq 0 ] && [ $((Y - FT)) -eq 0 ] &&
    { [ $((WIDTH + FL + FR)) -eq "$screen_width" ] || [ $((HEIGHT + FT + FB)) -eq $((screen_height - 1)) ]; }
}

# Xvfb, openbox and the program on a screen of the given size; waits for the framed window.
start_session() {
  screen_width=${1%x*}
  screen_height=${1#*x}
  rm -f "$scratch/display"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
  pids+=($!)
  wait_for test -s "$scratch/display" || fail "Xvfb did not start"
  DISPLAY=":$(head -1 "$scratch/display")"
  export DISPLAY
  openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
  pids+=($!)
  wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"
  "$program" >"$scratch/program.log" 2>&1 &
  pids+=($!)
  wait_for sh -c "xdotool search --onlyvisible --name '^Kalvero \\(0\\)\$'" ||
    { cat "$scratch/program.log" >&2; fail "no window 'Kalvero (0)'"; }
  win=$(xdotool search --onlyvisible --name '^Kalvero \(0\)$' | head -1)
  wait_for framed_in_place || fail "the framed window does not fill the ${1} screen"
  first_key=Tab
}

# The frame, title bar included, into FILE, once two grabs in a row are the same
# (the window has painted what the last key or click asked).
grab() {
  local X=0 Y=0 WIDTH=0 HEIGHT=0 FL=0 FR=0 FT=0 FB=0 geometry
  eval "$(client)"
  eval "$(extents)"
  geometry="$((WIDTH + FL + FR))x$((HEIGHT + FT + FB))+$((X - FL))+$((Y - FT))"
  sleep 0.3
  import -window root -crop "$geometry" +repage -strip "$scratch/a.png"
  for _ in $(seq 50); do
    sleep 0.2
    import -window root -crop "$geometry" +repage -strip "$scratch/b.png"
    if cmp -s "$scratch/a.png" "$scratch/b.png"; then
      mv "$scratch/b.png" "$1"
      echo "$1"
      return 0
    fi
    mv "$scratch/b.png" "$scratch/a.png"
  done
  fail "the window did not settle for $1"
}

key() { xdotool key --delay 60 "$@"; }

# Ctrl+End, the solution request, with Ctrl held a moment around End as fingers do (a
# chord sent at once can reach the program before its keyboard state has Ctrl).
solution() {
  xdotool keydown Control_L
  sleep 0.2
  xdotool key End
  sleep 0.2
  xdotool keyup Control_L
}

# A click on the window's plain background, left of the figure: the keyboard's focus
# frame goes (it shows only in keyboard use), and the pointer rests where nothing reacts.
click_background() {
  local X=0 Y=0 WIDTH=0 HEIGHT=0
  eval "$(client)"
  xdotool mousemove --window "$win" $((WIDTH / 50)) $((HEIGHT / 2)) click 1
}

# Activity K chosen from the keyboard: Tab (Shift+Tab once a label was used: the chain
# goes on after the label last used) into the selector, Home to label 1, Right to K,
# Enter.
choose() {
  key "$first_key" Home
  first_key=shift+Tab
  for ((i = 1; i < $1; i++)); do key Right; done
  key Return
  click_background
}

mkdir -p docs/screens
start_session 1280x1024
grab docs/window.png
stop_session

start_session "$size"
grab docs/screens/activity1.png
for k in 2 3 4 5 6 7 8; do
  choose "$k"
  grab "docs/screens/activity$k.png"
done
for k in 2 4 7; do
  choose "$k"
  solution
  grab "docs/screens/activity$k-solution.png"
done
stop_session
