#!/usr/bin/env bash
# Builds the SDL2 family, FreeType and CaDiCaL for WebAssembly from Debian's own source packages;
# build/web-deps/prefix then points at them. Emscripten's ports download their sources at build time,
# which this machine cannot do; the Debian repacks carry everything the game needs (SDL2_image's
# built-in PNG/JPEG decoders, SDL2_mixer's built-in OGG/MP3 decoders, SDL2_ttf over FreeType).
# The build is kept outside the work tree ($VELOOP_WEB_DEPS_CACHE, else ~/.cache/veloop/web-deps), one
# folder per key, so a fresh clone on the same machine finds it; it is made again only when this
# recipe, the compiler or a source package changes.
set -euo pipefail
self=$(realpath "$0")
cd "$(dirname "$0")/../.."
link=$PWD/build/web-deps/prefix
cache="${VELOOP_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/veloop/web-deps}"
jobs="${VELOOP_JOBS:-$(nproc)}"
packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype cadical)

versions=$(apt-cache showsrc "${packages[@]}" 2>/dev/null | awk '/^Package:/{p=$2} /^Version:/{print p, $2}' | sort -u)
key=$( { sha256sum "$self" | cut -d' ' -f1; emcc --version | sed -n 1p; echo "$versions"; } | sha256sum | cut -d' ' -f1)
final=$cache/$key
use_build() {
  mkdir -p "$(dirname "$link")"
  rm -rf "$link"
  ln -s "$final" "$link"
}
if [ -f "$final/lib/libcadical.a" ]; then
  use_build
  exit 0
fi
echo "web-deps: building SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, FreeType and CaDiCaL for WebAssembly"
# Built beside the kept ones and put in place at the end, so a failed build leaves nothing half made.
root=$cache/$key.work
prefix=$root/prefix
rm -rf "$root"
mkdir -p "$root/src" "$root/build"
(cd "$root/src" && apt-get source -qq "${packages[@]}" >/dev/null 2>&1)
source_dir() { find "$root/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

# SDL2_DIR: the toolchain's sysroot has an SDL2 config of its own, which stands for its download port.
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
        -DCMAKE_C_FLAGS="-O2" -DSDL2_DIR="$prefix/lib/cmake/SDL2")
build_one() {
  local name=$1; shift
  local dir; dir=$(source_dir "$name")
  emcmake cmake -S "$dir" -B "$root/build/$name" "${common[@]}" "$@" >"$root/build/$name.log" 2>&1 \
    || { tail -40 "$root/build/$name.log"; exit 1; }
  cmake --build "$root/build/$name" -j "$jobs" >>"$root/build/$name.log" 2>&1 \
    && cmake --install "$root/build/$name" >>"$root/build/$name.log" 2>&1 \
    || { tail -40 "$root/build/$name.log"; exit 1; }
}

build_one freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build_one libsdl2 -DSDL_TEST=OFF -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF
build_one libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_JPG_SAVE=OFF
build_one libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
build_one libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_WAVE=ON

# The installed config asks for libjpeg and libpng although the built-in decoders need neither.
sed -i -e 's/^\(if(SDL2IMAGE_\(JPG\|PNG\) AND NOT SDL2IMAGE_VENDORED\)/\1 AND FALSE/' \
  "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"

# CaDiCaL's configure runs a test program, which a cross build cannot: its library is compiled
# directly (NBUILD: no generated build-information header; QUIET: no solver messages).
cadical=$(source_dir cadical)
mkdir -p "$root/build/cadical" "$prefix/include"
find "$cadical/src" -name '*.cpp' ! -name cadical.cpp ! -name mobical.cpp -print0 |
  xargs -0 -P "$jobs" -I{} sh -c 'em++ -O2 -DNDEBUG -DNBUILD -DNTRACING -DQUIET -c "$1" -o "$2/$(basename "$1" .cpp).o"' \
    _ {} "$root/build/cadical"
emar rcs "$prefix/lib/libcadical.a" "$root/build/cadical"/*.o
cp "$cadical/src/cadical.hpp" "$prefix/include/"

rm -rf "$final"
mv "$prefix" "$final"
rm -rf "$root"
use_build
