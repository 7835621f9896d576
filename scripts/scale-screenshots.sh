#!/usr/bin/env bash
# The window at every screen scale on a small and a large screen, under a virtual X
# server (Xvfb): the presentation and the completed decagon at 100, 125, 150 and
# 200 %, on 1366x768 and 3840x2160 screens, into docs/scale/.
#   bash scripts/scale-screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=Release -DKALVERO0_WERROR=OFF -DKALVERO0_BENCHMARKS=OFF >/dev/null
cmake --build build-run --target kalvero0_screenshots -j"$(nproc)" >/dev/null
export DBUS_SESSION_BUS_ADDRESS=disabled:
export QT_QPA_PLATFORM=xcb
for size in 1366x768 3840x2160; do
  for scale in 1 1.25 1.5 2; do
    percent=$(awk "BEGIN { print $scale * 100 }")
    QT_SCALE_FACTOR=$scale xvfb-run -a -s "-screen 0 ${size}x24" \
      ./build-run/app/kalvero0_screenshots docs/scale "${size}-${percent}"
  done
done
