#!/usr/bin/env bash
# The installed program on a real X server (Xvfb) with a real window manager
# (openbox), both started here: `cmake --install` into a scratch prefix, start
# PREFIX/bin/kalvero0 and find its window; minimise it, start it a second time:
# the second start exits 0 and the one window is back on the screen.
#   installed_window.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
scratch=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; wait "${pids[i]}" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Waits up to 20 s for the command to succeed.
wait_for() { for _ in $(seq 200); do if "$@" >/dev/null 2>&1; then return 0; fi; sleep 0.1; done; return 1; }

prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
[ -x "$prefix/bin/kalvero0" ] || fail "no $prefix/bin/kalvero0"

# The X server picks a free display and writes its number on fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
pids+=($!)
wait_for test -s "$scratch/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$scratch/display")"
export QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled:
export XDG_RUNTIME_DIR="$scratch/runtime" HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config"
mkdir -p -m 700 "$XDG_RUNTIME_DIR" "$HOME"
unset QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS || true

openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
pids+=($!)
wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"

"$prefix/bin/kalvero0" >"$scratch/first.log" 2>&1 &
first=$!
pids+=($first)
windows() { xdotool search --onlyvisible --name '^Kalvero \(0\)$' 2>/dev/null || true; }
wait_for sh -c "xdotool search --onlyvisible --name '^Kalvero \\(0\\)\$'" || { cat "$scratch/first.log"; fail "no window 'Kalvero (0)'"; }
win=$(windows | head -1)
[ "$(windows | wc -l)" -eq 1 ] || fail "more than one window at start"
xprop -id "$win" WM_CLASS | grep -q '"kalvero0", "kalvero0"' || fail "WM_CLASS: $(xprop -id "$win" WM_CLASS)"
xprop -id "$win" _NET_WM_ICON >"$scratch/icon"
grep -q "Icon (32 x 32)" "$scratch/icon" || fail "no window icon"
state() { xprop -id "$win" _NET_WM_STATE; }

# Minimised, then started again: the second start raises it and leaves.
xdotool windowminimize "$win" || fail "xdotool could not minimise the window"
wait_for sh -c "xprop -id $win _NET_WM_STATE | grep -q HIDDEN" || fail "the window did not minimise"
status=0
timeout 20 "$prefix/bin/kalvero0" >"$scratch/second.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || { cat "$scratch/second.log"; fail "second start: exit $status"; }
wait_for sh -c "! xprop -id $win _NET_WM_STATE | grep -q HIDDEN" || fail "not raised: $(state)"
kill -0 "$first" || fail "the first start has ended"
[ "$(windows | wc -l)" -eq 1 ] || fail "$(windows | wc -l) windows after the second start"
[ "$(xdotool getactivewindow)" = "$win" ] || fail "the raised window is not the active one"
echo "installed window: started from $prefix, raised by a second start"
