#!/usr/bin/env bash
# Builds the .deb from a release build, unpacks it into a fresh root, and plays the installed game
# from there: its version, its content check and a headless run of the main menu and a level. The
# desktop entry and the AppStream metadata are validated as a desktop would read them.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-$(nproc)}

cmake --preset package >/dev/null
cmake --build --preset package -j "$jobs" --target llavero
(cd build/package && cpack -G DEB >/dev/null)
deb=$(ls build/package/llavero_*.deb)
version=$(sed -n 's/^project(llavero VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
fail() { echo "package: $*" >&2; exit 1; }

[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "the package's version is not $version"
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "the package's dependencies were not computed from the program"
for f in usr/bin/llavero usr/share/llavero/assets/layers.json usr/share/applications/org.llavero.Llavero.desktop \
         usr/share/metainfo/org.llavero.Llavero.metainfo.xml usr/share/icons/hicolor/scalable/apps/org.llavero.Llavero.svg \
         usr/share/icons/hicolor/48x48/apps/org.llavero.Llavero.png usr/share/man/man6/llavero.6 \
         usr/share/doc/llavero/copyright usr/share/llavero/assets/locale/en.mo usr/share/llavero/assets/locale/pt-BR.mo; do
  [[ -e "$root/$f" ]] || fail "missing $f"
done

# The window module, where the program looks for it.
find "$root/usr/lib" -path "*/llavero/llavero_desktop.so" | grep -q . || fail "missing the window module"

# From elsewhere, with no hint where the content is: the program finds it beside itself.
game="$root/usr/bin/llavero"
cd "$root"
[[ $(env -u LLAVERO_ASSETS "$game" --version) == "llavero $version" ]] || fail "--version does not say $version"
env -u LLAVERO_ASSETS "$game" check
env -u LLAVERO_ASSETS "$game" --headless --scene inicio --frames 120 --data-dir "$root/save" >/dev/null
env -u LLAVERO_ASSETS "$game" --headless --scene WN1 --frames 120 --data-dir "$root/save" >/dev/null
[[ -s "$root/save/datos.dat" ]] || fail "the installed game wrote no save"
env -u LLAVERO_ASSETS "$game" --headless --scene inicio --frames 1 --language pt-BR --data-dir "$root/save" --dump-objects |
  grep -q '"text": "Jogar"' || fail "the installed game does not speak Portuguese"
cd - >/dev/null

desktop-file-validate "$root/usr/share/applications/org.llavero.Llavero.desktop"
appstreamcli validate --no-net --explain "$root/usr/share/metainfo/org.llavero.Llavero.metainfo.xml"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/org.llavero.Llavero.metainfo.xml" ||
  fail "the metadata's release is not $version"
grep -q '^Comment\[pt_BR\]=' "$root/usr/share/applications/org.llavero.Llavero.desktop" || fail "the desktop entry is not translated"
grep -q '<summary xml:lang="en">' "$root/usr/share/metainfo/org.llavero.Llavero.metainfo.xml" || fail "the metadata is not translated"
echo "package ok: $(basename "$deb")"
