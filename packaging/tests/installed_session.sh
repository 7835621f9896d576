# What the tests of the installed program share, sourced by them: a scratch folder
# and the processes started there, ended in reverse order on exit; `fail`; `wait_for`;
# `install_and_start_x BUILD_DIR`: `cmake --install` into "$scratch/prefix", then a
# virtual X server (Xvfb) on a free display, with a runtime folder and a home of the
# scratch folder's, and none of the desktop's Qt settings.
scratch=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; wait "${pids[i]}" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Waits up to 60 s for the command to succeed (a loaded CI machine starts X and
# openbox slowly).
wait_for() { for _ in $(seq 600); do if "$@" >/dev/null 2>&1; then return 0; fi; sleep 0.1; done; return 1; }

install_and_start_x() {
  prefix="$scratch/prefix"
  cmake --install "$1" --prefix "$prefix" >/dev/null || fail "cmake --install"
  [ -x "$prefix/bin/kalvero0" ] || fail "no $prefix/bin/kalvero0"
  # The X server picks a free display and writes its number on fd 3.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
  pids+=($!)
  wait_for test -s "$scratch/display" || fail "Xvfb did not start"
  export DISPLAY=":$(head -1 "$scratch/display")"
  export QT_QPA_PLATFORM=xcb
  export XDG_RUNTIME_DIR="$scratch/runtime" HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR" "$HOME"
  unset QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS || true
}
