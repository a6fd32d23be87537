#!/usr/bin/env bash
# Builds SDL2, SDL2_image, SDL2_mixer, SDL2_ttf and FreeType for WebAssembly from Debian's source packages
# (never emscripten's ports, which would download), as static libraries under $CACHE/prefix. Each library
# is built once: a stamp file per library makes a second run a no-op. nlohmann-json is header-only and
# comes from the host's nlohmann-json3-dev.
#   web/deps.sh [CACHE]   (default ~/.cache/doubletake-web)
set -euo pipefail
cache=${1:-${DT_WEB_CACHE:-$HOME/.cache/doubletake-web}}
prefix=$cache/prefix
src=$cache/src
jobs=${JOBS:-2}
export NODE_PATH=/usr/share/nodejs  # Debian's emcc needs Debian's node modules (acorn)
mkdir -p "$src" "$prefix/include"

# Debian's source packages: needs deb-src lines for the release the machine runs.
fetch() {  # fetch PACKAGE GLOB: unpacks PACKAGE's source into $src unless a folder matching GLOB is there
  local dir
  dir=$(find "$src" -maxdepth 1 -type d -name "$2" | head -n1)
  if [ -z "$dir" ]; then
    if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
      local sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
      printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\nTypes: deb-src\nURIs: http://deb.debian.org/debian-security\nSuites: bookworm-security\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' |
        $sudo tee /etc/apt/sources.list.d/doubletake-src.sources >/dev/null
      $sudo apt-get update -qq
    fi
    (cd "$src" && apt-get source -qq "$1" >/dev/null 2>&1) || { echo "web/deps: apt-get source $1 failed" >&2; exit 1; }
    dir=$(find "$src" -maxdepth 1 -type d -name "$2" | head -n1)
  fi
  echo "$dir"
}

build() {  # build NAME SOURCE-DIR CMAKE-ARGS...
  local name=$1 dir=$2; shift 2
  [ -f "$prefix/.$name.done" ] && return
  echo "web/deps: building $name"
  rm -rf "$cache/build/$name"
  emcmake cmake -S "$dir" -B "$cache/build/$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$cache/build-$name.log" 2>&1 ||
    { tail -30 "$cache/build-$name.log"; exit 1; }
  cmake --build "$cache/build/$name" -j"$jobs" >>"$cache/build-$name.log" 2>&1 || { tail -30 "$cache/build-$name.log"; exit 1; }
  cmake --install "$cache/build/$name" >>"$cache/build-$name.log" 2>&1 || { tail -30 "$cache/build-$name.log"; exit 1; }
  touch "$prefix/.$name.done"
}

sdl=$(fetch libsdl2 'libsdl2-2*')
image=$(fetch libsdl2-image 'libsdl2-image-2*')
mixer=$(fetch libsdl2-mixer 'libsdl2-mixer-2*')
ttf=$(fetch libsdl2-ttf 'libsdl2-ttf-2*')
freetype=$(fetch freetype 'freetype-2*')
[ -n "${DT_WEB_FETCH_ONLY:-}" ] && exit 0

build sdl2 "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
# The stb backend decodes PNG and JPEG itself, yet the installed config file still asks for libpng and
# libjpeg unless told the backend is on.
grep -q 'SDL2IMAGE_JPG AND NOT SDL2IMAGE_VENDORED AND NOT SDL2IMAGE_BACKEND_STB' "$image/SDL2_imageConfig.cmake.in" ||
  sed -i 's/SDL2IMAGE_JPG AND NOT SDL2IMAGE_VENDORED/& AND NOT SDL2IMAGE_BACKEND_STB/;
          s/SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED/& AND NOT SDL2IMAGE_BACKEND_STB/' "$image/SDL2_imageConfig.cmake.in"
build sdl2_image "$image" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
  -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build sdl2_mixer "$mixer" -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVPACK=OFF
build freetype "$freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
build sdl2_ttf "$ttf" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF
[ -d "$prefix/include/nlohmann" ] || cp -r /usr/include/nlohmann "$prefix/include/"
[ -d "$prefix/share/cmake/nlohmann_json" ] || cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/" 2>/dev/null ||
  { mkdir -p "$prefix/share/cmake" && cp -r /usr/lib/cmake/nlohmann_json "$prefix/share/cmake/"; }
echo "web/deps: libraries ready in $prefix"
