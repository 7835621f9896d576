#!/usr/bin/env bash
# Builds the figure engine's libFuzzer targets with clang (no Qt needed) and runs
# each briefly, seeded with the shipped figure texts. Fails on any crash, hang or
# sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
CXX="${CXX_FUZZ:-clang++-14}"
SECONDS_EACH="${FUZZ_SECONDS:-20}"
out=build-fuzz
mkdir -p "$out/obj"

cmake -DOUT="$out/shipped_data.cpp" -DDIR="$PWD/figures" -P figures/embed_texts.cmake
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -I. -fsanitize=address,undefined -fno-sanitize-recover=undefined)
objs=()
for src in figure/engine/*.cpp figures/shipped.cpp "$out/shipped_data.cpp"; do
  obj="$out/obj/$(basename "${src%.cpp}").o"
  "$CXX" "${flags[@]}" -fsanitize=fuzzer-no-link -c "$src" -o "$obj" &
  objs+=("$obj")
done
wait

status=0
for target in figure/engine/fuzz/*.cpp; do
  name="$(basename "${target%.cpp}")"
  "$CXX" "${flags[@]}" -fsanitize=fuzzer "$target" "${objs[@]}" -o "$out/$name"
  corpus="$out/corpus-$name"
  mkdir -p "$corpus"
  cp figures/figure*.txt figure/engine/tests/data/ninth.txt "$corpus/" 2>/dev/null || true
  if [ -d "figure/engine/fuzz/seeds/$name" ]; then cp figure/engine/fuzz/seeds/"$name"/* "$corpus/"; fi
  echo "== $name (${SECONDS_EACH}s)"
  if ! "$out/$name" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
      -dict=figure/engine/fuzz/figure.dict -print_final_stats=0 "$corpus" > "$out/$name.log" 2>&1; then
    echo "fuzz target $name failed:"
    tail -50 "$out/$name.log"
    status=1
  else
    tail -1 "$out/$name.log"
  fi
done
exit $status
