#!/usr/bin/env bash
# Builds the figure engine's libFuzzer targets (CMake's KALVERO0_FUZZ build: clang,
# the engine and the figures only, no Qt) and runs each briefly, seeded with the
# shipped figure texts. Fails on any crash, hang or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
CXX="${CXX_FUZZ:-clang++-14}"
SECONDS_EACH="${FUZZ_SECONDS:-20}"
out=build-fuzz

cmake -S . -B "$out" -DKALVERO0_FUZZ=ON -DCMAKE_CXX_COMPILER="$CXX" \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" >/dev/null
cmake --build "$out" -j"$(nproc)"

status=0
for target in figure/engine/fuzz/*.cpp; do
  name="$(basename "${target%.cpp}")"
  corpus="$out/corpus-$name"
  mkdir -p "$corpus"
  cp figures/figure*.txt figure/engine/tests/data/ninth.txt "$corpus/" 2>/dev/null || true
  if [ -d "figure/engine/fuzz/seeds/$name" ]; then cp figure/engine/fuzz/seeds/"$name"/* "$corpus/"; fi
  echo "== $name (${SECONDS_EACH}s)"
  if ! "$out/figure/engine/$name" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
      -dict=figure/engine/fuzz/figure.dict -print_final_stats=0 "$corpus" > "$out/$name.log" 2>&1; then
    echo "fuzz target $name failed:"
    tail -50 "$out/$name.log"
    status=1
  else
    tail -1 "$out/$name.log"
  fi
done
exit $status
