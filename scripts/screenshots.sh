#!/usr/bin/env bash
# Takes the README's pictures of the program under a virtual X server (Xvfb):
# each activity's task view and a few completed activities, into docs/screens/.
#   bash scripts/screenshots.sh [WIDTHxHEIGHT]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
size="${1:-1920x1080}"
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=Release -DKALVERO0_WERROR=OFF -DKALVERO0_BENCHMARKS=OFF >/dev/null
cmake --build build-run --target kalvero0_screenshots -j"$(nproc)" >/dev/null
export DBUS_SESSION_BUS_ADDRESS=disabled:
export QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 ${size}x24" ./build-run/app/kalvero0_screenshots docs/screens
