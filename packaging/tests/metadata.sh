#!/usr/bin/env bash
# The installed desktop files as the desktop's own tools read them: the desktop
# entry, the AppStream metainfo, the manual pages; and the hand-written release
# lists agree with the project's version.
#   metadata.sh PACKAGING_DIR APP_ID VERSION
set -euo pipefail
dir=$1 id=$2 version=$3
fail() { echo "FAIL: $*"; exit 1; }

desktop-file-validate "$dir/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net --explain "$dir/$id.metainfo.xml" || fail "metainfo"
for page in "$dir"/man/*.1; do
  # groff's own warnings (bad requests, lines it cannot fill) go to stderr.
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) || fail "man $page"
  [ -z "$out" ] || fail "man $page: $out"
done
first_release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$dir/$id.metainfo.xml" | head -1)
[ "$first_release" = "$version" ] || fail "metainfo's newest release is $first_release, the project is $version"
changelog=$(sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p' "$dir/changelog")
[ "$changelog" = "$version" ] || fail "changelog's newest entry is $changelog, the project is $version"
grep -q "\"kalvero0 $version\"" "$dir"/man/kalvero0.1 || fail "kalvero0.1 names another version"
grep -q "\"kalvero0 $version\"" "$dir"/man/kalvero0-figure.1 || fail "kalvero0-figure.1 names another version"
echo "metadata: valid, version $version everywhere"
