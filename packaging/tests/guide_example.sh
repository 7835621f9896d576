#!/usr/bin/env bash
# The figure guide's worked example gives the output the guide shows.
#   guide_example.sh KALVERO0_FIGURE EXAMPLE_DIR
set -euo pipefail
figure=$1 example=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$example/triangle.txt" "$example/verifie.txt" "$scratch/"
cd "$scratch"
"$figure" --script verifie.txt >out.txt
diff -u "$example/sortie.txt" out.txt
file triangle.png | grep -q "PNG image data, 600 x 400"
echo "guide example: output as shown, picture drawn"
