#!/usr/bin/env bash
# Sets the machine up, builds Kalvero0 and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKALVERO0_BENCHMARKS=OFF >/dev/null
cmake --build build --target kalvero0 -j"$(nproc)"
exec ./build/app/kalvero0 "$@"
