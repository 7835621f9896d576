#!/usr/bin/env bash
# The installed program on a real X server (Xvfb) with a real window manager
# (openbox), both started here: `cmake --install` into a scratch prefix, start
# PREFIX/bin/kalvero0 and find its window; minimise it, start it a second time:
# the second start exits 0 and the one window is back on the screen.
#   installed_window.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$(realpath "$0")")/installed_session.sh"
install_and_start_x "$1"
export DBUS_SESSION_BUS_ADDRESS=disabled:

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
# The window's icon is the program's, in the sizes a window manager asks for.
# The icon is set just after the first paint, so it may come a moment after the window.
wait_for sh -c "xprop -id $win _NET_WM_ICON | grep -q 'Icon (128 x 128)'" || fail "no window icon"
xprop -id "$win" _NET_WM_ICON >"$scratch/icon"
for size in 16 32 48 64 128; do
  grep -q "Icon ($size x $size)" "$scratch/icon" || fail "no $size px window icon"
done
state() { xprop -id "$win" _NET_WM_STATE; }

# A title bar (the window manager's frame is taller above than at the sides), and
# the frame, not the client area, fills the screen at start-up as the layout wants
# it: 1280 wide, 959 high (4:3), at the top left corner.
extents() { xprop -id "$win" _NET_FRAME_EXTENTS | sed -n 's/.* = \(.*\)/\1/p' | tr -d ' '; }
wait_for sh -c "xprop -id $win _NET_FRAME_EXTENTS | grep -q ' = '" || fail "no frame"
IFS=, read -r fl fr ft fb <<<"$(extents)"
[ "$ft" -gt "$fb" ] || fail "no title bar: frame extents $(extents)"
# The window asks for a title and a border, none of the title bar's buttons nor its
# menu, and keeps every function (Motif hints: flag 1 functions given, 2 decorations
# given; decorations 2 border, 4 resize handles, 8 title, 16 menu, 32 minimise, 64
# maximise). Window managers such as openbox add their buttons anyway.
hints=$(xprop -id "$win" _MOTIF_WM_HINTS | sed -n 's/.* = //p' | tr -d ' ')
IFS=, read -r mflags _ decorations _ <<<"$hints"
(( (mflags & 2) && !(mflags & 1) && (decorations & 8) && !(decorations & (16 | 32 | 64)) )) ||
  fail "Motif hints $hints: not a title bar without buttons, with every function"
# The client area's place on the screen and size (xwininfo's absolute corner: xdotool
# adds the frame's offset once more under a reparenting window manager).
client() {
  xwininfo -id "$win" | sed -n 's/^ *Absolute upper-left X: *\(-*[0-9]*\)/X=\1/p;
    s/^ *Absolute upper-left Y: *\(-*[0-9]*\)/Y=\1/p; s/^ *Width: *\([0-9]*\)/WIDTH=\1/p;
    s/^ *Height: *\([0-9]*\)/HEIGHT=\1/p'
}
outer_is() {  # X Y WIDTH HEIGHT of the frame
  eval "$(client)"
  [ $((X - fl)) -eq "$1" ] && [ $((Y - ft)) -eq "$2" ] &&
    [ $((WIDTH + fl + fr)) -eq "$3" ] && [ $((HEIGHT + ft + fb)) -eq "$4" ]
}
wait_for outer_is 0 0 1280 959 || { eval "$(client)"; fail "frame at $((X - fl)),$((Y - ft)) size $((WIDTH + fl + fr))x$((HEIGHT + ft + fb)), wanted 0,0 1280x959"; }

# The program's own buttons, top right of the client area: maximise, restore, minimise.
eval "$(client)"
click_button() {  # N-th button from the right (1 quit, 2 enlarge, 3 reduce)
  local w h; eval "$(client)"; w=$WIDTH
  xdotool mousemove --window "$win" $((w - 2 - 20 * ($1 - 1) - 9)) 8 click 1
}
click_button 2
wait_for sh -c "xprop -id $win _NET_WM_STATE | grep -q MAXIMIZED_VERT" || fail "not maximised: $(state)"
click_button 2
wait_for sh -c "! xprop -id $win _NET_WM_STATE | grep -q MAXIMIZED" || fail "not restored: $(state)"
wait_for outer_is 0 0 1280 959 || fail "restored elsewhere"
click_button 3
wait_for sh -c "xprop -id $win _NET_WM_STATE | grep -q HIDDEN" || fail "not minimised: $(state)"
xdotool windowactivate "$win" 2>/dev/null || true
wait_for sh -c "! xprop -id $win _NET_WM_STATE | grep -q HIDDEN" || fail "not shown again: $(state)"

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
