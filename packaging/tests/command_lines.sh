#!/usr/bin/env bash
# Both programs' command lines, as a shell runs them, with no display at all (the
# xcb platform would abort without one): exit codes, which stream gets the text.
#   command_lines.sh KALVERO0 KALVERO0_FIGURE VERSION
set -uo pipefail
kalvero0=$1 figure=$2 version=$3
scratch=$(mktemp -d)
trap 'chmod -R u+rwx "$scratch"; rm -rf "$scratch"' EXIT
export QT_QPA_PLATFORM=xcb
unset DISPLAY WAYLAND_DISPLAY
# Nothing but the runtime folder may be written to: everything else points here.
export XDG_RUNTIME_DIR="$scratch/runtime" HOME="$scratch/home"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$HOME"
failures=0

# expect STATUS STDOUT-PATTERN STDERR-PATTERN -- COMMAND...  (patterns: grep -E; "" = empty)
expect() {
  local status=$1 out=$2 err=$3; shift 4
  "$@" >"$scratch/out" 2>"$scratch/err" </dev/null
  local got=$?
  local ok=1
  [ "$got" -eq "$status" ] || ok=0
  if [ -z "$out" ]; then [ ! -s "$scratch/out" ] || ok=0; else grep -Eq -- "$out" "$scratch/out" || ok=0; fi
  if [ -z "$err" ]; then [ ! -s "$scratch/err" ] || ok=0; else grep -Eq -- "$err" "$scratch/err" || ok=0; fi
  if [ "$ok" -eq 0 ]; then
    failures=$((failures + 1))
    echo "FAIL: ${*##*/} -> exit $got (wanted $status)"
    sed 's/^/  out: /' "$scratch/out"; sed 's/^/  err: /' "$scratch/err"
  fi
}

printf 'load 2\nvalue A\n' >"$scratch/script.txt"
printf 'load 2\nvalue Z9\n' >"$scratch/wrong.txt"
printf 'load 2\n' >"$scratch/unreadable.txt"; chmod 000 "$scratch/unreadable.txt"

expect 0 '^Usage: kalvero0 \[options\]' ''                      -- "$kalvero0" --help
expect 0 '--version'                   ''                       -- "$kalvero0" -h
expect 0 "^kalvero0 $version\$"        ''                       -- "$kalvero0" --version
expect 0 "^kalvero0 $version\$"        ''                       -- "$kalvero0" -platform offscreen --version
expect 2 ''  "^kalvero0: Unknown option 'bogus'"                -- "$kalvero0" --bogus
expect 2 ''  "^kalvero0: unexpected argument 'file.txt'"        -- "$kalvero0" file.txt
expect 0 '^Usage: kalvero0-figure \[options\]' ''               -- "$figure" --help
expect 0 'render PATH'                 ''                       -- "$figure" --help
expect 0 "^kalvero0-figure $version\$" ''                       -- "$figure" --version
expect 2 ''  "^kalvero0-figure: Unknown option 'x'"             -- "$figure" -x
expect 2 ''  "Missing value after '--script'"                   -- "$figure" --script
expect 0 '^-4.5 2.5$'                  ''                       -- "$figure" --script "$scratch/script.txt"
expect 1 '' "cannot read the script '.*/missing.txt': No such file or directory" -- "$figure" --script "$scratch/missing.txt"
expect 1 '' "cannot read the script '.*': it is a folder"       -- "$figure" --script "$scratch"
if [ "$(id -u)" -ne 0 ]; then  # root reads a file whatever its mode
  expect 1 '' "cannot read the script .*Permission denied"     -- "$figure" --script "$scratch/unreadable.txt"
fi
expect 1 '' "line 2: no object 'Z9'"               -- "$figure" --script "$scratch/wrong.txt"

# No file was written but the runtime folder's (and that one is empty again).
# The scripts made above are left out by name: on a coarse clock the later two may
# look newer than the first.
written=$(find "$scratch" -newer "$scratch/script.txt" -type f ! -name out ! -name err \
  ! -name script.txt ! -name wrong.txt ! -name unreadable.txt)
if [ -n "$written" ] || [ -n "$(ls -A "$XDG_RUNTIME_DIR")" ] || [ -n "$(ls -A "$HOME")" ]; then
  failures=$((failures + 1)); echo "FAIL: files written: $written $(ls -A "$XDG_RUNTIME_DIR" "$HOME")"
fi
[ "$failures" -eq 0 ] && echo "command lines: all cases passed"
exit $((failures > 0))
