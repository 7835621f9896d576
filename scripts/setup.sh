#!/usr/bin/env bash
# Installs what building, running and testing Kalvero0 needs on Debian 12:
# only the Debian packages that are missing, through apt-get (with sudo when not root),
# then the browser tests' driver from npm at its locked versions (web/browser-tests).
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl1-mesa-dev libxkbcommon-dev libxcb1-dev
  libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev clang-format
  fonts-comic-neue fonts-liberation2 fontconfig
  xvfb xauth
  desktop-file-utils appstream lintian dpkg-dev file man-db openbox x11-utils xdotool
  locales emscripten node-acorn chromium
  python3  # the page's local server (scripts/serve-web.sh, the browser tests)
  imagemagick  # the desktop screenshots' screen grabs (scripts/desktop-screenshots.sh)
  linux-perf valgrind  # profiling: perf record, callgrind
  at-spi2-core python3-pyatspi dbus-daemon  # the screen readers' bus, read by a test as a screen reader reads it
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

# puppeteer-core (it downloads no browser: the tests drive Debian's chromium), again
# only when the lock file changed since the last install.
browser_tests="$(cd "$(dirname "$0")/.." && pwd)/web/browser-tests"
if [ ! -f "$browser_tests/node_modules/.package-lock.json" ] ||
   [ "$browser_tests/package-lock.json" -nt "$browser_tests/node_modules/.package-lock.json" ]; then
  if ! command -v npm >/dev/null; then
    # Debian's own npm, where the machine's Node.js came without one.
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq npm
  fi
  echo "Installing the browser tests' npm packages"
  (cd "$browser_tests" && npm ci --no-audit --no-fund --loglevel=error)
fi
