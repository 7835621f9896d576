#!/usr/bin/env bash
# Start-up time to the first painted window, under Xvfb: the program beside two Qt
# Widgets windows built the same way (same folder, same build type): an empty one, and
# one that draws a line of text in each of the program's two faces (so it pays the
# font database and two font engines too). Prints the median of several runs of each
# and the program's ratio to both; the goal is 1.05 or less against the text window.
#
#   bash scripts/startup-bench.sh [runs] [--screenshot FILE]
#
# With --screenshot, the program's first window is also saved from the X screen.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=9
shot=""
while [ $# -gt 0 ]; do
  case "$1" in
    --screenshot) shot="$(realpath -m "$2")"; shift 2 ;;
    *) runs="$1"; shift ;;
  esac
done

build=build-startup
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKALVERO0_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target kalvero0_probe empty_window_probe text_window_probe -j"$(nproc)" >/dev/null

export DBUS_SESSION_BUS_ADDRESS=disabled:
export QT_QPA_PLATFORM=xcb
xvfb_pid=""
cleanup() { if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 120); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
  done
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY="$display"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
fi

# Microseconds from launch to the first painted window, one run. With a phase file,
# the program's moments are appended to it as microseconds from launch.
measure() {
  local start out end
  start=$(date +%s%N)
  out=$("$@" 2>/dev/null)
  end=$(sed -n 's/^first-paint-ns //p' <<<"$out")
  if [ -z "$end" ]; then echo "no first paint from $1" >&2; exit 1; fi
  if [ -n "${phases:-}" ]; then
    sed -n 's/^\([a-z-]*\)-ns \([0-9]*\)$/\1 \2/p' <<<"$out" |
      while read -r name ns; do echo "$name $(( (ns - start) / 1000 ))"; done >>"$phases"
  fi
  echo $(( (end - start) / 1000 ))
}

# The median of the numbers read, one a line; nothing when there are none.
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One warm-up run of each, so that both start with the same caches.
measure "$build/app/empty_window_probe" >/dev/null
measure "$build/app/text_window_probe" >/dev/null
measure "$build/app/kalvero0_probe" >/dev/null
empty=()
text=()
program=()
stand_in=()
phase_file=$(mktemp)
stand_in_phases=$(mktemp)
empty_phases=$(mktemp)
text_phases=$(mktemp)
for _ in $(seq "$runs"); do
  empty+=("$(phases="$empty_phases" measure "$build/app/empty_window_probe")")
  text+=("$(phases="$text_phases" measure "$build/app/text_window_probe")")
  program+=("$(phases="$phase_file" measure "$build/app/kalvero0_probe")")
  stand_in+=("$(phases="$stand_in_phases" measure "$build/app/kalvero0_probe" --recording-figures)")
done
empty_median=$(printf '%s\n' "${empty[@]}" | median)
text_median=$(printf '%s\n' "${text[@]}" | median)
program_median=$(printf '%s\n' "${program[@]}" | median)
awk -v e="$empty_median" -v t="$text_median" -v p="$program_median" -v n="$runs" 'BEGIN {
  printf "empty window: %.1f ms, text window: %.1f ms, kalvero0: %.1f ms (medians of %d runs)\n", e / 1000, t / 1000, p / 1000, n
  printf "ratio to the text window %.2f (goal 1.05), to the empty window %.2f\n", p / t, p / e
}'
echo "empty runs (us): ${empty[*]}"
echo "text runs (us): ${text[*]}"
echo "kalvero0 runs (us): ${program[*]}"
# Where the program's time goes: the median moment of each step, from launch, with the
# real figures and with stand-ins that do nothing (the difference is the figures' share).
printf '  %-12s %10s %14s %13s %13s\n' moment kalvero0 "stand-in figs" "text window" "empty window"
for moment in application built shown first-paint; do
  real=$(awk -v m="$moment" '$1 == m { print $2 }' "$phase_file" | median)
  fake=$(awk -v m="$moment" '$1 == m { print $2 }' "$stand_in_phases" | median)
  none=$(awk -v m="$moment" '$1 == m { print $2 }' "$empty_phases" | median)
  texts=$(awk -v m="$moment" '$1 == m { print $2 }' "$text_phases" | median)
  awk -v m="$moment" -v r="$real" -v f="$fake" -v e="${none:-}" -v t="${texts:-}" 'BEGIN {
    printf "  %-12s %7.1f ms %11.1f ms", m, r / 1000, f / 1000
    if (t != "") printf " %10.1f ms", t / 1000; else printf " %13s", ""
    if (e != "") printf " %10.1f ms", e / 1000
    printf "\n"
  }'
done
rm -f "$phase_file" "$stand_in_phases" "$empty_phases" "$text_phases"

if [ -n "$shot" ]; then
  "$build/app/kalvero0_probe" --screenshot "$shot" >/dev/null 2>&1
  echo "screenshot: $shot"
fi
