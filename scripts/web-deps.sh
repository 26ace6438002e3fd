#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2 with image, mixer and ttf, FreeType, Box2D,
# libsndfile with Ogg, Vorbis, FLAC and Opus) for WebAssembly, once, into a cache folder that
# later builds and clean clones reuse. Sources are Debian's own source packages, fetched through
# a private apt configuration (its own sources list, state and cache folders): the system's apt
# sources are never changed. Emscripten's downloadable ports are not used.
#   scripts/web-deps.sh            prints the prefix (the cache's install folder) when done
# ZENTAVO_WEB_CACHE overrides the cache folder (default ~/.cache/zentavo/web-<recipe hash>).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
recipe=$(sha256sum "$here/web-deps.sh" | cut -c1-12)
cache=${ZENTAVO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zentavo/web-$recipe}
prefix=$cache/prefix
mkdir -p "$cache"
# One build at a time per cache: two `make test` runs on one machine share it, and one must not
# remove the build folders the other is configuring.
exec 9>"$cache/.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
mkdir -p "$cache"/{apt/lists/partial,apt/archives/partial,apt/etc,src,build} "$prefix"
log=$cache/fetch.log
say() { echo "web-deps: $*" >&2; }

# Debian's emscripten needs its Node modules path; the build systems' own checks find wasm32 here.
export NODE_PATH=/usr/share/nodejs
export EM_PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
export PKG_CONFIG_PATH=
jobs=${JOBS:-$(nproc)}
# One memory shared by the main thread and the picture decoders' workers: every object is built
# with atomics.
cflags="-Os -pthread"

# --- sources, through a private apt configuration ---
mirror=$(grep -hoE '^(URIs:|deb) +(\[[^]]*\] +)?https?://[^ ]+' /etc/apt/sources.list /etc/apt/sources.list.d/*.sources \
  /etc/apt/sources.list.d/*.list 2>/dev/null | grep -E 'debian/?$' | grep -v security | head -1 | grep -oE 'https?://[^ ]+' || true)
mirror=${mirror:-http://deb.debian.org/debian}
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main" >"$cache/apt/etc/sources.list"
cat >"$cache/apt/apt.conf" <<EOF
Dir::State "$cache/apt";
Dir::State::Lists "$cache/apt/lists";
Dir::State::status "/var/lib/dpkg/status";
Dir::Cache "$cache/apt";
Dir::Cache::archives "$cache/apt/archives";
Dir::Etc::SourceList "$cache/apt/etc/sources.list";
Dir::Etc::SourceParts "$cache/apt/etc/none";
Dir::Etc::Parts "$cache/apt/etc/none";
APT::Sandbox::User "root";
EOF
export APT_CONFIG=$cache/apt/apt.conf
packages=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype box2d libogg libvorbis flac opus libsndfile)
cd "$cache/src"
if ! ls -d */ >/dev/null 2>&1 || [ "$(ls -d */ | wc -l)" -lt ${#packages[@]} ]; then
  say "fetching the sources of ${packages[*]} from $mirror ($suite)"
  apt-get update >>"$log" 2>&1 || { say "cannot reach the deb-src lists of $mirror (see $log)"; exit 1; }
  apt-get source --download-only "${packages[@]}" >>"$log" 2>&1 || { say "cannot fetch the sources (see $log)"; exit 1; }
  for d in *.dsc; do dpkg-source --no-check -x "$d" >>"$log" 2>&1; done
fi
src() { ls -d "$cache/src/$1"-[0-9]*/ | head -1; }

# --- builds: three chains side by side (a configure step is mostly waiting on emcc) ---
cm() {  # name source-dir cmake-options...
  local name=$1 dir=$2
  shift 2
  [ -f "$cache/build/$name.done" ] && return 0
  say "building $name"
  rm -rf "$cache/build/$name"
  local configure=(emcmake cmake -S "$dir" -B "$cache/build/$name" -DCMAKE_BUILD_TYPE=MinSizeRel
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cflags" "$@")
  "${configure[@]}" >"$cache/build/$name.log" 2>&1 &&
    cmake --build "$cache/build/$name" -j "$jobs" >>"$cache/build/$name.log" 2>&1 &&
    cmake --install "$cache/build/$name" >>"$cache/build/$name.log" 2>&1 ||
    { say "$name failed (see $cache/build/$name.log)"; return 1; }
  touch "$cache/build/$name.done"
}

sdl_family() {
  cm sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF || return 1
  cm sdl2_image "$(src libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_JPG_SAVE=OFF &
  local image=$!
  cm sdl2_mixer "$(src libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF &
  local mixer=$!
  cm freetype "$(src freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON &&
    cm sdl2_ttf "$(src libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF || return 1
  wait $image && wait $mixer
}

opus() {
  # Opus's CMake build is incomplete in this release; its autotools build takes any cross host
  # (its config.sub is too old to know emscripten: a 32-bit one stands in).
  [ -f "$cache/build/opus.done" ] && return 0
  say "building opus"
  rm -rf "$cache/build/opus" && cp -r "$(src opus)" "$cache/build/opus"
  (cd "$cache/build/opus" && { [ -x configure ] || autoreconf -fi; } &&
    CFLAGS="$cflags" emconfigure ./configure --host=i686-pc-linux-gnu --prefix="$prefix" --disable-shared \
      --enable-static --disable-maintainer-mode --disable-doc --disable-extra-programs --disable-rtcd --disable-intrinsics --disable-asm \
      --disable-stack-protector &&
    emmake make -j "$jobs" && emmake make install) >"$cache/build/opus.log" 2>&1 ||
    { say "opus failed (see $cache/build/opus.log)"; return 1; }
  touch "$cache/build/opus.done"
}

sound_files() {
  opus &
  local o=$!
  # CMake cannot measure types under emscripten (check_type_size finds nothing): wasm32's sizes.
  local oggsizes=() t
  for t in INT16:2 UINT16:2 U_INT16:2 INT32:4 UINT32:4 U_INT32:4 INT64:8 SHORT:2 INT:4 LONG:4 LONG_LONG:8; do
    oggsizes+=("-DHAVE_${t%%:*}_SIZE=TRUE" "-D${t%%:*}_SIZE=${t##*:}")
  done
  cm ogg "$(src libogg)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${oggsizes[@]}" &&
    cm vorbis "$(src libvorbis)" -DBUILD_TESTING=OFF &&
    cm flac "$(src flac)" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF \
      -DINSTALL_MANPAGES=OFF -DBUILD_CXXLIBS=OFF -DWITH_OGG=ON -DWITH_STACK_PROTECTOR=OFF || return 1
  wait $o || return 1
  local sizes=()
  for t in INT64_T:8 LONG:4 LONG_LONG:8 SSIZE_T:4 WCHAR_T:4 VOIDP:4 OFF_T:8 SIZE_T:4 DOUBLE:8 FLOAT:4 INT:4 SHORT:2; do
    sizes+=("-DHAVE_SIZEOF_${t%%:*}=TRUE" "-DSIZEOF_${t%%:*}=${t##*:}")
  done
  cm sndfile "$(src libsndfile)" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
    -DENABLE_EXTERNAL_LIBS=ON -DENABLE_MPEG=OFF -DENABLE_CPACK=OFF -DINSTALL_MANPAGES=OFF -DBUILD_REGTEST=OFF \
    -DENABLE_BOW_DOCS=OFF "${sizes[@]}"
}

sdl_family &
a=$!
cm box2d "$(src box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF &
b=$!
sound_files &
c=$!
ok=1
for p in $a $b $c; do wait $p || ok=0; done
[ $ok -eq 1 ] || exit 1

# The header-only JSON library, copied so the browser build sees no system include folder.
mkdir -p "$prefix/include"
cp -r /usr/include/nlohmann "$prefix/include/"
touch "$prefix/.complete"
echo "$prefix"
