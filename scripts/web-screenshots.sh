#!/usr/bin/env bash
# Takes the page's pictures in headless Chromium into docs/web/: activities 1, 2 and 7
# as the pupil first finds them, 2 and 7 completed by the solution request.
#   bash scripts/web-screenshots.sh [WIDTHxHEIGHT]     (1366x768 unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
emcmake cmake -S web -B build-web >/dev/null
cmake --build build-web --target kalvero0_page -j"$(nproc)" >/dev/null
node web/browser-tests/screenshots.mjs build-web/page docs/web "${1:-1366x768}"
