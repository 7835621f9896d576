#!/usr/bin/env bash
# Fails when a C++ file that git tracks is not in the layout of the repository's
# .clang-format. `scripts/check-format.sh --fix` rewrites the files instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/kalvero0-format.$$; then
  grep -E "^[^ ].*: (error|warning):" /tmp/kalvero0-format.$$ | cut -d: -f1 | sort -u |
    sed 's/^/not formatted: /'
  rm -f /tmp/kalvero0-format.$$
  echo "run: bash scripts/check-format.sh --fix"
  exit 1
fi
rm -f /tmp/kalvero0-format.$$
echo "format: ${#files[@]} files as .clang-format wants them"
