#!/usr/bin/env bash
# The browser build. Installs Emscripten, Chromium and Node when missing, builds SDL2, SDL2_image,
# SDL2_ttf (with FreeType), SDL2_mixer and Box2D from their Debian sources with the Emscripten
# toolchain (cached in build/web-deps, rebuilt only when a library's Debian version changes), then
# builds the game into build/web (index.html, llavero.js/.wasm, the content as llavero.data).
#
#   scripts/web.sh                 # build
#   scripts/web.sh --serve [PORT] [--lan]  # build, then serve build/web with nginx on this machine
#                                  # (default 8080); --lan: over HTTPS to the local network, QR codes
#   scripts/web.sh --test          # build, then try the server and play the build in headless
#                                  # Chromium (tests/web)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${LLAVERO_JOBS:-$(nproc)}
((jobs > 4)) && jobs=4

source scripts/install_packages.sh

scripts/setup.sh
need_packages emscripten dpkg-dev xz-utils python3 chromium librsvg2-bin brotli gzip openssl qrencode
# Any Node with npm will do (Debian's, or one installed another way).
command -v npm >/dev/null || need_packages nodejs npm

# Emscripten's optimiser loads Debian's acorn; a Node that is not Debian's does not look there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The libraries, keyed by the Debian version of the desktop build's own -dev packages.
deps=$root/build/web-deps
declare -A dev_package=(
  [SDL2]=libsdl2-dev [SDL2_image]=libsdl2-image-dev [SDL2_ttf]=libsdl2-ttf-dev
  [SDL2_mixer]=libsdl2-mixer-dev [freetype]=libfreetype-dev [box2d]=libbox2d-dev
)
declare -A prefix
for lib in "${!dev_package[@]}"; do
  version=$(dpkg-query -W -f='${Version}' "${dev_package[$lib]}")
  prefix[$lib]=$deps/$lib-${version//[^A-Za-z0-9.+-]/_}
done

deb_src_ready=no
fetch_source() { # fetch_source LIB -> prints the unpacked source folder
  local lib=$1 dir=$deps/src/$1
  if [[ $deb_src_ready == no ]] && ! apt-get source --print-uris -qq "${dev_package[$lib]}" >/dev/null 2>&1; then
    # Source entries for the same archive as the binary entries.
    local list=/etc/apt/sources.list.d/llavero-deb-src.sources
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      | as_root tee "$list" >/dev/null
    as_root apt-get update -qq
  fi
  deb_src_ready=yes
  rm -rf "$dir" && mkdir -p "$dir"
  (cd "$dir" && apt-get source -qq --download-only "${dev_package[$lib]}" >/dev/null 2>&1 &&
    for f in *.orig.tar.*; do case $f in *.asc | *-ft2*) ;; *) tar xf "$f" ;; esac; done)
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

build_dep() { # build_dep LIB CMAKE-ARGS...
  local lib=$1 out=${prefix[$1]}
  shift
  [[ -f $out/.built ]] && return
  echo "building $lib for the browser"
  local src
  src=$(fetch_source "$lib")
  rm -rf "$out" "$deps/build/$lib"
  emcmake cmake -S "$src" -B "$deps/build/$lib" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$out" -DBUILD_SHARED_LIBS=OFF -DCMAKE_FIND_ROOT_PATH="$roots" "$@" >"$deps/$lib.log" 2>&1 ||
    { tail -30 "$deps/$lib.log"; exit 1; }
  cmake --build "$deps/build/$lib" -j "$jobs" >>"$deps/$lib.log" 2>&1 &&
    cmake --install "$deps/build/$lib" >>"$deps/$lib.log" 2>&1 ||
    { tail -30 "$deps/$lib.log"; exit 1; }
  rm -rf "$deps/build/$lib" "$deps/src/$lib"
  touch "$out/.built"
}

mkdir -p "$deps"
# Finding goes inside the toolchain's own root only; each library's folder is one more root.
roots=$(IFS=';'; echo "${prefix[*]}")
build_dep SDL2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
  -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF \
  -DSDL_FILESYSTEM=OFF -DSDL_LOADSO=OFF -DSDL_THREADS=OFF -DSDL_ASSERTIONS=release
build_dep freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build_dep box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
sdl_args=(-DSDL2_DIR="${prefix[SDL2]}/lib/cmake/SDL2")
build_dep SDL2_image "${sdl_args[@]}" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_PNG_SAVE=OFF -DSDL2IMAGE_JPG_SAVE=OFF
build_dep SDL2_ttf "${sdl_args[@]}" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
build_dep SDL2_mixer "${sdl_args[@]}" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON

# nlohmann-json is headers only: the Debian package's files, in a folder of their own for the toolchain.
json_version=$(dpkg-query -W -f='${Version}' nlohmann-json3-dev)
json=$deps/nlohmann_json-${json_version//[^A-Za-z0-9.+-]/_}
if [[ ! -f $json/.built ]]; then
  rm -rf "$json"
  dpkg-query -L nlohmann-json3-dev | while read -r f; do
    [[ -f $f && $f == /usr/* && ($f == */include/* || $f == */cmake/*) ]] || continue
    mkdir -p "$json/$(dirname "${f#/usr/}")" && cp "$f" "$json/${f#/usr/}"
  done
  touch "$json/.built"
fi

# The game.
cmake --preset web -DCMAKE_FIND_ROOT_PATH="$roots;$json" >"$deps/game-configure.log" 2>&1 ||
  { tail -30 "$deps/game-configure.log"; exit 1; }
cmake --build --preset web -j "$jobs"

# The page: the program, its content, the clips, the page itself and what makes it installable.
out=$root/build/web
rm -rf "$out" && mkdir -p "$out/video"
cp build/web-cmake/llavero.{js,wasm,data} "$out/"
cp assets/video/* "$out/video/"
cp src/host/web/page/{index.html,page.js,page.css,manifest.webmanifest,icon.svg} "$out/"
for size in 192 512; do rsvg-convert -w $size -h $size src/host/web/page/icon.svg -o "$out/icon-$size.png"; done
rsvg-convert -w 512 -h 512 src/host/web/page/icon_maskable.svg -o "$out/icon-maskable-512.png"
mkdir -p "$out/screenshots" && cp src/host/web/page/screenshots/*.png "$out/screenshots/"
# The splash: the main menu's sky, title ribbon and key, shown at once while the game loads.
mkdir -p "$out/splash" && cp assets/sprites/ui/{fondo_menu,cinta,llave_grande}.svg "$out/splash/"
# What the preloaded content leaves out (music, chapter two's sounds) is fetched after the first frame;
# the service worker keeps the build under a name that changes with its files.
python3 scripts/web_content.py assets "$out" src/host/web/page/sw.js po
# Compressed copies beside each file that shrinks, for the server to send to browsers that take them.
find "$out" -type f ! -name '*.mp4' ! -name '*.ogg' ! -name '*.png' -print0 |
  xargs -0 -P "$jobs" -I{} sh -c 'brotli -q 11 -f -k "{}" && gzip -9 -n -f -k "{}"'
echo "browser build in build/web ($(du -sh --exclude='*.br' --exclude='*.gz' "$out" | cut -f1))"

case ${1:-} in
  --serve)
    shift
    exec scripts/serve_web.sh "$out" "$@"
    ;;
  --test)
    # The pinned packages, installed again whenever the lock file changes.
    cd tests/web
    lock=$(sha1sum package-lock.json)
    [[ $(cat node_modules/.llavero-lock 2>/dev/null) == "$lock" ]] ||
      { npm ci --no-audit --no-fund --loglevel=error && echo "$lock" >node_modules/.llavero-lock; }
    from=$SECONDS
    node serve.mjs
    echo "== the server test: $((SECONDS - from)) s" && from=$SECONDS
    node lighthouse.mjs "$out"
    echo "== Lighthouse: $((SECONDS - from)) s" && from=$SECONDS
    node play.mjs "$out"
    echo "== the play test: $((SECONDS - from)) s"
    ;;
esac
