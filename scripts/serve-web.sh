#!/usr/bin/env bash
# Sets the machine up, builds the program's web page with emscripten into
# build-web/page/ and serves it on this machine only, with Debian's python3:
#   bash scripts/serve-web.sh [PORT]        (8014 unless given)
# then open the address it prints in a browser. The page needs nothing else: once
# loaded it makes no request.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
port="${1:-8014}"
emcmake cmake -S web -B build-web >/dev/null
cmake --build build-web --target kalvero0_page -j"$(nproc)"
echo "Kalvero0 is served at http://127.0.0.1:${port}/ (Ctrl+C stops the server)"
exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/page
