#!/usr/bin/env bash
# The installed program as a screen reader reads it: `cmake --install` into a scratch
# prefix, then an X server (Xvfb), a session bus and the accessibility bus, all
# started here for the test alone; the program starts on them and screen_reader.py
# reads and presses its window over AT-SPI. The quit button pressed there must end
# the program, with status 0. Skipped (77) without the bus or its Python bindings.
#   screen_reader.sh BUILD_DIR
set -euo pipefail
here=$(dirname "$(realpath "$0")")
launcher=/usr/libexec/at-spi-bus-launcher
if [ ! -x "$launcher" ] || ! command -v dbus-run-session >/dev/null ||
   ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
  echo "SKIP: no accessibility bus or no python3-pyatspi"; exit 77
fi
# A session bus of our own, not the desktop's: nothing else on it answers.
if [ -z "${KALVERO0_OWN_BUS:-}" ]; then
  exec env KALVERO0_OWN_BUS=1 dbus-run-session -- bash "$0" "$@" 2> >(grep -v 'fd limit' >&2)
fi
source "$here/installed_session.sh"
install_and_start_x "$1"
# As with a screen reader running: the toolkit's bridge on from the start.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

"$launcher" --launch-immediately >"$scratch/bus.log" 2>&1 &
pids+=($!)
"$prefix/bin/kalvero0" >"$scratch/program.log" 2>&1 &
program=$!
pids+=($program)
/usr/bin/python3 "$here/screen_reader.py" || { cat "$scratch/program.log"; exit 1; }
for _ in $(seq 300); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program" 2>/dev/null && fail "the quit button's action did not end the program"
status=0
wait "$program" || status=$?
[ "$status" -eq 0 ] || { cat "$scratch/program.log"; fail "the program ended with status $status"; }
echo "ok"
