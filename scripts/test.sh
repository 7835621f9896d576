#!/usr/bin/env bash
# Sets the machine up, checks the C++ files' format, builds Kalvero0 twice (plain,
# then with the address and undefined-behaviour sanitizers) and runs the whole test
# suite in each build, builds and checks the Debian package after the plain build,
# builds the figure engine, the markup renderers and the page with emscripten and runs
# their tests under Node and the page's in headless Chromium, then runs each fuzz
# target briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

export QT_QPA_PLATFORM=offscreen
export DBUS_SESSION_BUS_ADDRESS=disabled:
jobs="$(nproc)"

echo "== format"
bash scripts/check-format.sh

echo "== plain build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVERO0_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== Debian package"
bash packaging/check-package.sh build

echo "== sanitizer build"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKALVERO0_SANITIZE=ON -DKALVERO0_WERROR=ON -DKALVERO0_BENCHMARKS=OFF >/dev/null
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs"

echo "== web build (emscripten, tests under Node)"
emcmake cmake -S web -B build-web -DKALVERO0_WERROR=ON >/dev/null
cmake --build build-web -j"$jobs"
ctest --test-dir build-web --output-on-failure -j"$jobs"
bash web/compare-with-native.sh build/figure/cli/kalvero0-figure build-web/kalvero0-figure.js

if [ -x scripts/fuzz.sh ] || [ -f scripts/fuzz.sh ]; then
  echo "== fuzz targets"
  bash scripts/fuzz.sh
fi
