#!/usr/bin/env bash
# Start-up time to the first painted window, under Xvfb: the program beside two Qt
# Widgets windows built the same way (same folder, same build type): an empty one, and
# one that draws a line of text in each of the program's two faces (so it pays the
# font database and two font engines too). Prints the median of several runs of each
# and the program's ratio to both, in wall-clock time and in the main thread's time on
# the processor; the goal is 1.05 or less against the text window.
#
#   bash scripts/startup-bench.sh [runs] [--screenshot FILE] [--instructions] [--back-to-back]
#
# Each run starts with an idle X server: for some 20 ms after a client ends, the server
# is busy freeing its full-screen window and images, and a run started meanwhile would
# count part of the run before it (which one precedes which is the loop's order, not
# the program's). --back-to-back starts each run as soon as the one before it has ended.
#
# With --screenshot, the program's first window is also saved from the X screen. With
# --instructions, each of the three also runs once under callgrind, which counts the
# instructions its main thread runs to the first paint: a measure that repeats where
# the times do not (they vary with the machine's load).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=9
shot=""
instructions=""
pause=0.2
while [ $# -gt 0 ]; do
  case "$1" in
    --screenshot) shot="$(realpath -m "$2")"; shift 2 ;;
    --instructions) instructions=1; shift ;;
    --back-to-back) pause=0; shift ;;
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
# the program's moments are appended to it as microseconds from launch; with a
# processor file, the main thread's processor time to the first paint.
measure() {
  local start out end
  sleep "$pause"
  start=$(date +%s%N)
  out=$("$@" 2>/dev/null)
  end=$(sed -n 's/^first-paint-ns //p' <<<"$out")
  if [ -z "$end" ]; then echo "no first paint from $1" >&2; exit 1; fi
  if [ -n "${cpu:-}" ]; then sed -n 's/^main-thread-cpu-us //p' <<<"$out" >>"$cpu"; fi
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
empty_cpu=$(mktemp)
text_cpu=$(mktemp)
program_cpu=$(mktemp)
for _ in $(seq "$runs"); do
  empty+=("$(phases="$empty_phases" cpu="$empty_cpu" measure "$build/app/empty_window_probe")")
  text+=("$(phases="$text_phases" cpu="$text_cpu" measure "$build/app/text_window_probe")")
  program+=("$(phases="$phase_file" cpu="$program_cpu" measure "$build/app/kalvero0_probe")")
  stand_in+=("$(phases="$stand_in_phases" measure "$build/app/kalvero0_probe" --recording-figures)")
done
empty_median=$(printf '%s\n' "${empty[@]}" | median)
text_median=$(printf '%s\n' "${text[@]}" | median)
program_median=$(printf '%s\n' "${program[@]}" | median)
awk -v e="$empty_median" -v t="$text_median" -v p="$program_median" -v n="$runs" 'BEGIN {
  printf "empty window: %.1f ms, text window: %.1f ms, kalvero0: %.1f ms (medians of %d runs)\n", e / 1000, t / 1000, p / 1000, n
  printf "ratio to the text window %.2f (goal 1.05), to the empty window %.2f\n", p / t, p / e
}'
# The main thread's processor time to the first paint: the time less what it waited
# for (the X server, the other threads), which the machine's load moves less.
awk -v e="$(median <"$empty_cpu")" -v t="$(median <"$text_cpu")" -v p="$(median <"$program_cpu")" 'BEGIN {
  printf "main thread on the processor: empty window %.1f ms, text window %.1f ms, kalvero0 %.1f ms (ratios %.2f, %.2f)\n", e / 1000, t / 1000, p / 1000, p / t, p / e
}'
rm -f "$empty_cpu" "$text_cpu" "$program_cpu"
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

# Instructions of the main thread from launch to the first paint: callgrind's part up
# to the moment the probe asks to end, of the first thread (the others apart).
count() {
  local dir n
  dir=$(mktemp -d)
  valgrind --tool=callgrind --separate-threads=yes --dump-before='QCoreApplication::exit*' \
    --callgrind-out-file="$dir/out" "$@" >/dev/null 2>&1 || true
  n=$(sed -n 's/^summary: //p' "$dir/out.1-01" 2>/dev/null)
  rm -rf "$dir"
  if [ -z "$n" ]; then echo "no count from $1" >&2; exit 1; fi
  echo "$n"
}
if [ -n "$instructions" ]; then
  empty_ir=$(count "$build/app/empty_window_probe")
  text_ir=$(count "$build/app/text_window_probe")
  program_ir=$(count "$build/app/kalvero0_probe")
  awk -v e="$empty_ir" -v t="$text_ir" -v p="$program_ir" 'BEGIN {
    printf "main-thread instructions to the first paint: empty window %.1f M, text window %.1f M, kalvero0 %.1f M\n", e / 1e6, t / 1e6, p / 1e6
    printf "ratio to the text window %.3f, to the empty window %.2f\n", p / t, p / e
  }'
fi

if [ -n "$shot" ]; then
  "$build/app/kalvero0_probe" --screenshot "$shot" >/dev/null 2>&1
  echo "screenshot: $shot"
fi
