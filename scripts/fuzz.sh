#!/usr/bin/env bash
# Builds the figure engine's libFuzzer targets (CMake's KALVERO0_FUZZ build: clang,
# the engine and the figures only, no Qt) and runs each in turn, seeded with the
# shipped figure texts. Fails on any crash, hang or sanitizer report.
#
#   bash scripts/fuzz.sh [DURATION [JOBS]]
#
# DURATION is how long each target runs: seconds ("20", the default, or "90s"),
# minutes ("30m") or hours ("1h"); FUZZ_SECONDS sets the default. JOBS is how many
# fuzzing processes each target runs at once: 1 by default, "all" for every core.
# A long run, an hour of each target on every core (three hours in all):
#
#   bash scripts/fuzz.sh 1h all
#
# The corpora grow in build-fuzz/corpus-*, so the next run starts from them.
set -euo pipefail
cd "$(dirname "$0")/.."
CXX="${CXX_FUZZ:-clang++-14}"
out=build-fuzz

usage() {
  echo "usage: $0 [DURATION [JOBS]]  (DURATION as 20, 90s, 30m or 1h; JOBS a count or 'all')" >&2
  exit 2
}
[ $# -le 2 ] || usage
duration="${1:-${FUZZ_SECONDS:-20}}"
case "$duration" in
  *[!0-9smh]* | "" | [smh]* | *[smh]?*) usage ;;
  *h) seconds=$(( ${duration%h} * 3600 )) ;;
  *m) seconds=$(( ${duration%m} * 60 )) ;;
  *s) seconds=${duration%s} ;;
  *) seconds=$duration ;;
esac
jobs="${2:-1}"
if [ "$jobs" = all ]; then jobs="$(nproc)"; fi
case "$jobs" in *[!0-9]* | "" | 0) usage ;; esac
[ "$seconds" -gt 0 ] || usage

cmake -S . -B "$out" -DKALVERO0_FUZZ=ON -DCMAKE_CXX_COMPILER="$CXX" \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" >/dev/null
cmake --build "$out" -j"$(nproc)"

# More than one process: libFuzzer's fork mode, its processes sharing the corpus.
parallel=()
if [ "$jobs" -gt 1 ]; then parallel=(-fork="$jobs"); fi

status=0
for target in figure/engine/fuzz/*.cpp; do
  name="$(basename "${target%.cpp}")"
  corpus="$out/corpus-$name"
  mkdir -p "$corpus"
  cp figures/figure*.txt figure/engine/tests/data/ninth.txt "$corpus/" 2>/dev/null || true
  if [ -d "figure/engine/fuzz/seeds/$name" ]; then cp figure/engine/fuzz/seeds/"$name"/* "$corpus/"; fi
  echo "== $name (${seconds}s, $jobs process(es))"
  if ! "$out/figure/engine/$name" "${parallel[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
      -dict=figure/engine/fuzz/figure.dict -print_final_stats=0 "$corpus" > "$out/$name.log" 2>&1; then
    echo "fuzz target $name failed:"
    tail -50 "$out/$name.log"
    status=1
  else
    tail -1 "$out/$name.log"
  fi
done
exit $status
