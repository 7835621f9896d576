#!/usr/bin/env bash
# Sets the machine up, builds Kalvero0 and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=Release -DKALVERO0_WERROR=OFF -DKALVERO0_BENCHMARKS=OFF >/dev/null
cmake --build build-run --target kalvero0 -j"$(nproc)"
exec ./build-run/app/kalvero0 "$@"
