#!/usr/bin/env bash
# Runs the same short session over every shipped figure with the desktop's
# kalvero0-figure and with the one built for Node, and fails on any difference in
# what they write, in their messages or in how they end.
#   web/compare-with-native.sh NATIVE_TOOL NODE_TOOL_JS
# Each session loads a figure and asks for its names, its text and every value;
# it drags the first point that can be moved, runs each key the figure has, tests
# two relations, then applies a line the figure refuses (the session stops there,
# with its message). Then the same command lines, with and without options, go to
# both tools, and each figure is rendered as SVG by both.
set -euo pipefail
native="$1"
web="$2"
node="${NODE:-node}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Whether the native tool runs these commands without error.
runs() { printf '%s\n' "$@" | "$native" >/dev/null 2>&1; }

failures=0
for k in 1 2 3 4 5 6 7 8; do
    mapfile -t names < <(printf 'load %s\nnames\n' "$k" | "$native")
    script="$work/figure$k.in"
    {
        echo "load $k"
        echo "names"
        echo "text"
        for n in "${names[@]}"; do echo "value $n"; done
        for n in "${names[@]}"; do
            if runs "load $k" "drag $n 0.3 -0.2"; then
                echo "drag $n 0.3 -0.2"
                echo "drag $n -1.7 2.25"
                break
            fi
        done
        for key in {A..Z} {0..9}; do
            if runs "load $k" "key $key"; then echo "key $key"; fi
        done
        echo "update"
        for n in "${names[@]}"; do echo "value $n"; done
        if [ ${#names[@]} -ge 2 ]; then
            echo "test Teste égalité de ${names[0]} et ${names[1]} (tolérance: 1)"
            echo "test Teste existence d'un objet égal à ${names[-1]} (tolérance: 1)"
        fi
        echo "text"
        echo "apply Z point d'intersection de nulle part"
    } >"$script"
    "$native" <"$script" >"$work/native.out" 2>"$work/native.err" && status_native=0 || status_native=$?
    "$node" "$web" <"$script" >"$work/web.out" 2>"$work/web.err" && status_web=0 || status_web=$?
    # The programs name themselves in their messages: compare what follows the name.
    sed -i 's/^[^:]*kalvero0-figure[^:]*: /kalvero0-figure: /' "$work/native.err" "$work/web.err"
    if [ "$status_native" != "$status_web" ] || ! cmp -s "$work/native.out" "$work/web.out" ||
        ! cmp -s "$work/native.err" "$work/web.err"; then
        echo "figure $k: Node's kalvero0-figure differs from the desktop's (exit $status_web against $status_native)"
        diff "$work/native.out" "$work/web.out" | head -20 || true
        diff "$work/native.err" "$work/web.err" | head -5 || true
        failures=$((failures + 1))
    else
        echo "figure $k: $(wc -l <"$script") commands, $(wc -c <"$work/native.out") bytes, the same (exit $status_native)"
    fi
done

# The options: the same output, messages and exit status for each command line
# (standard input holds a short session, for the lines that run one).
printf 'load 2\nvalue A\n' >"$work/script.txt"
printf 'load 2\nvalue Z9\n' >"$work/wrong.txt"
mkdir "$work/folder"
option_lines=(
    "--help" "-h" "-hv" "--version" "-v" "-vx"
    "--bogus" "-x" "-xy" "--bogus=1" "--version=1" "-v=1" "--script" "-s" "-vs"
    "file.txt" "-" "--" "-- -v" "-v extra"
    "--script $work/script.txt" "-s$work/script.txt" "--script=$work/script.txt"
    "-s $work/wrong.txt" "--script $work/missing.txt" "--script $work/folder"
    "--script $work/missing.txt --script $work/script.txt"
)
for line in "${option_lines[@]}"; do
    read -r -a args <<<"$line"
    printf 'load 1\nvalue A\n' | "$native" "${args[@]}" >"$work/native.out" 2>"$work/native.err" &&
        status_native=0 || status_native=$?
    printf 'load 1\nvalue A\n' | "$node" "$web" "${args[@]}" >"$work/web.out" 2>"$work/web.err" &&
        status_web=0 || status_web=$?
    if [ "$status_native" != "$status_web" ] || ! cmp -s "$work/native.out" "$work/web.out" ||
        ! cmp -s "$work/native.err" "$work/web.err"; then
        echo "kalvero0-figure ${line//$work/…}: Node's differs from the desktop's (exit $status_web against $status_native)"
        diff "$work/native.out" "$work/web.out" | head -10 || true
        diff "$work/native.err" "$work/web.err" | head -5 || true
        failures=$((failures + 1))
    fi
done
echo "options: ${#option_lines[@]} command lines compared"

# render: Node's SVG draws the desktop's shapes (each kind as many times; the clip
# rectangles aside); a PNG is refused there with a message, at the same line.
shapes() { grep -v '<clipPath' "$1" | grep -oE '<(polyline|path|circle|ellipse|rect|text)[ >]' | sort | uniq -c; }
for k in 1 2 3 4 5 6 7 8; do
    printf 'load %s\nrender %s\n' "$k" "$work/native.svg" | "$native" 2>/dev/null
    printf 'load %s\nrender %s\n' "$k" "$work/web.svg" | "$node" "$web"
    if ! cmp -s <(shapes "$work/native.svg") <(shapes "$work/web.svg"); then
        echo "figure $k: Node's SVG draws other shapes than the desktop's"
        diff <(shapes "$work/native.svg") <(shapes "$work/web.svg") || true
        failures=$((failures + 1))
    fi
done
if printf 'load 1\nrender %s\n' "$work/f.png" | "$node" "$web" 2>"$work/web.err" ||
    [ -e "$work/f.png" ] || ! grep -q "line 2: .*SVG pictures only" "$work/web.err"; then
    echo "Node's render did not refuse a PNG with its message: $(cat "$work/web.err")"
    failures=$((failures + 1))
fi
echo "render: 8 figures' SVG compared"
[ "$failures" -eq 0 ]
