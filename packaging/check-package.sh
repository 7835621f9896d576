#!/usr/bin/env bash
# Builds the Debian package from a finished build folder and checks it: the desktop
# files as installed, its control fields and contents, the programs extracted from
# it, and lintian (no error).
#   bash packaging/check-package.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$build" && cpack -G DEB >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(ls -t "$build"/kalvero0_*.deb | head -1)
echo "package: $deb"

# The control fields: what it needs and who answers for it.
dpkg-deb --info "$deb" >"$scratch/info"
for field in 'Package: kalvero0' 'Maintainer: .+ <.+@.+>' 'Section: education' 'Description: .+'; do
  grep -Eq "^ $field\$" "$scratch/info" || fail "control field '$field' missing"
done
depends=$(sed -n 's/^ Depends: //p' "$scratch/info")
for need in libqt6widgets6 libqt6svg6 libc6 libstdc\\+\\+6 fonts-comic-neue fonts-liberation2; do
  grep -Eq "(^|, )$need( |,|$)" <<<"$depends" || fail "Depends lacks $need: $depends"
done

# The contents, where the desktop looks for them.
dpkg-deb --contents "$deb" | awk '{ print $NF }' | sed 's|^\./|/|' >"$scratch/contents"
for path in /usr/bin/kalvero0 /usr/bin/kalvero0-figure \
    /usr/share/applications/fr.kalvero0.Kalvero0.desktop \
    /usr/share/metainfo/fr.kalvero0.Kalvero0.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/fr.kalvero0.Kalvero0.svg \
    /usr/share/icons/hicolor/16x16/apps/fr.kalvero0.Kalvero0.png \
    /usr/share/icons/hicolor/256x256/apps/fr.kalvero0.Kalvero0.png \
    /usr/share/man/man1/kalvero0.1.gz /usr/share/man/man1/kalvero0-figure.1.gz \
    /usr/share/doc/kalvero0/README.md /usr/share/doc/kalvero0/enseignant.md \
    /usr/share/doc/kalvero0/figures.md /usr/share/doc/kalvero0/copyright; do
  grep -qx "$path" "$scratch/contents" || fail "$path is not in the package"
done
if grep -Ev '^/usr/(bin|share)/|^/usr/$|^/$' "$scratch/contents"; then fail "files outside /usr/bin and /usr/share"; fi

# Extracted, the programs run from their folder and the desktop files validate.
dpkg-deb -x "$deb" "$scratch/root"
root="$scratch/root"
desktop-file-validate "$root/usr/share/applications/fr.kalvero0.Kalvero0.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/fr.kalvero0.Kalvero0.metainfo.xml" >/dev/null ||
  fail "metainfo"
file "$root/usr/share/icons/hicolor/48x48/apps/fr.kalvero0.Kalvero0.png" | grep -q "48 x 48" || fail "48 px icon"
env -u DISPLAY QT_QPA_PLATFORM=xcb "$root/usr/bin/kalvero0" --version | grep -qx "kalvero0 [0-9.]*" ||
  fail "extracted kalvero0 --version"
"$root/usr/bin/kalvero0-figure" --version | grep -qx "kalvero0-figure [0-9.]*" ||
  fail "extracted kalvero0-figure --version"
echo "extracted: $("$root/usr/bin/kalvero0" --version), $("$root/usr/bin/kalvero0-figure" --version)"

# lintian: warnings are shown, an error fails.
lintian --tag-display-limit 0 "$deb" >"$scratch/lintian" 2>&1 || true
cat "$scratch/lintian"
if grep -q '^E: ' "$scratch/lintian"; then fail "lintian reports errors"; fi
echo "package: checked"
