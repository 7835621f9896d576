#!/usr/bin/env bash
# The page's benchmarks in headless Chromium, served from this machine: start-up to
# first paint (median of cold loads), the drag steps on the revealed decagon and
# square, and evaluate + paint of each figure revealed, as a table.
#   bash scripts/web-bench.sh [WIDTHxHEIGHT] [LOADS]   (1920x1080, 9 loads unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
emcmake cmake -S web -B build-web >/dev/null
cmake --build build-web --target kalvero0_page -j"$(nproc)" >/dev/null
node web/browser-tests/bench.mjs build-web/page "${1:-1920x1080}" "${2:-9}"
