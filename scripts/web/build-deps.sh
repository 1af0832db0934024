#!/usr/bin/env bash
# Builds the C libraries of the web version for WebAssembly, from Debian's source packages only:
# Debian's Emscripten, and the sources apt-get fetches at the versions in scripts/web/sources.txt.
# Nothing comes from anywhere else; Emscripten's "ports", which download their code, stay off.
#
#   scripts/web/build-deps.sh                 build (a no-op when they are built already)
#   scripts/web/build-deps.sh --print-prefix  print the folder the libraries go into
#
# The libraries land in $PUSHBALL_WEB_CACHE (default ${XDG_CACHE_HOME:-~/.cache}/pushball/web)
# under a folder named after Emscripten's version and a digest of this script, the pinned
# versions and the toolchain file: change any of them and the next run builds a new folder,
# while every checkout that agrees shares one. Downloaded sources are kept in sources/ there.
# Set JOBS to limit the parallel compile jobs (default: the processors this process may use).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
cache=${PUSHBALL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pushball/web}
jobs=${JOBS:-$(nproc)}

die() { echo "build-deps: $*" >&2; exit 1; }
as_root() { if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi; }

# --- The tools, all Debian packages ------------------------------------------------------------

# emscripten brings clang, lld, binaryen and node-acorn; tcl runs the generators of SQLite's
# single-file source; dpkg-dev unpacks source packages; autotools-dev has the config.sub that
# knows Emscripten; perl runs OpenSSL's Configure.
tools=(emscripten dpkg-dev autotools-dev cmake ninja-build make pkg-config tcl perl python3 xz-utils bzip2)

install_tools() {
    local missing=() pkg
    for pkg in "${tools[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    ((${#missing[@]})) || return 0
    echo "build-deps: installing ${missing[*]}"
    as_root apt-get update -qq
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# --- Where the libraries go ----------------------------------------------------------------------

stamp() {
    local emscripten
    emscripten=$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null) || die "Debian's emscripten is not installed"
    {
        echo "$emscripten"
        dpkg-query -W -f='${Package} ${Version}\n' clang-14 lld-14 binaryen 2>/dev/null
        cat "$here/build-deps.sh" "$here/sources.txt" "$here/bin/emcc" "$root/cmake/WebToolchain.cmake"
    } | sha256sum | cut -c1-12 | sed "s/^/${emscripten%%~*}-/"
}

if [[ ${1:-} == --print-prefix ]]; then
    prefix="$cache/$(stamp)"
    [[ -e $prefix/.complete ]] || die "not built yet: $prefix"
    echo "$prefix"
    exit 0
fi
[[ $# -eq 0 ]] || die "usage: $0 [--print-prefix]"

install_tools
prefix="$cache/$(stamp)"
work="$cache/work-$(basename "$prefix")"
mkdir -p "$cache"

# Two checkouts may start the same build at once: the second waits and then finds it done.
exec 9>"$prefix.lock"
flock 9
if [[ -e $prefix/.complete ]]; then
    echo "$prefix"
    exit 0
fi

# --- Debian sources --------------------------------------------------------------------------

# apt-get source needs deb-src entries; add them beside the deb ones, once.
enable_sources() {
    local list=/etc/apt/sources.list.d/debian.sources changed=0
    if [[ -f $list ]]; then
        if grep -q '^Types: deb$' "$list"; then
            as_root sed -i 's/^Types: deb$/Types: deb deb-src/' "$list"
            changed=1
        fi
    elif [[ -f /etc/apt/sources.list ]] && ! grep -q '^deb-src ' /etc/apt/sources.list; then
        grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | as_root tee -a /etc/apt/sources.list >/dev/null
        changed=1
    fi
    if ((changed)) || ! compgen -G '/var/lib/apt/lists/*_Sources*' >/dev/null; then
        as_root apt-get update -qq
    fi
}

# Each source package at its pinned version, downloaded once into $cache/sources.
fetch_sources() {
    mkdir -p "$cache/sources"
    local pkg version
    while read -r pkg version; do
        [[ -z $pkg || $pkg == \#* ]] && continue
        [[ -e $cache/sources/${pkg}_${version#*:}.dsc ]] && continue
        (cd "$cache/sources" && apt-get source -qq --download-only "$pkg=$version") || {
            echo "build-deps: Debian offers these versions of $pkg:" >&2
            apt-cache showsrc --only-source "$pkg" | sed -n 's/^Version: /  /p' >&2
            die "cannot fetch $pkg $version; pin an offered version in scripts/web/sources.txt"
        }
    done < "$here/sources.txt"
}

# The upstream version of a pinned source package: 1:1.2.13.dfsg-1 gives 1.2.13.
upstream_version() {
    local v
    v=$(awk -v p="$1" '$1 == p { print $2 }' "$here/sources.txt")
    v=${v#*:}
    v=${v%-*}
    echo "${v%%[+~]*}" | sed 's/\.dfsg$//'
}

# Unpacks a source package (with Debian's patches applied) into the work folder; prints its path.
unpack() {
    local pkg=$1 version
    version=$(awk -v p="$pkg" '$1 == p { print $2 }' "$here/sources.txt")
    local dir="$work/src/$pkg"
    rm -rf "$dir"
    mkdir -p "$work/src"
    dpkg-source -q -x "$cache/sources/${pkg}_${version#*:}.dsc" "$dir" >&2
    echo "$dir"
}

# --- Building ----------------------------------------------------------------------------------

# Release code, no threads: the page runs on the browser's main thread.
export CFLAGS="-O2 -sUSE_SDL=0"
export CXXFLAGS="$CFLAGS"
# Emscripten's system libraries (libc, libc++, ...) come prebuilt in Debian's package, in a
# frozen cache that nothing is built into or downloaded to: that also keeps Emscripten's ports
# from ever fetching anything. So EM_CACHE stays Debian's; only its tools go through our
# wrappers (scripts/web/bin), which pin Debian's Python and node modules.
export EMSDK_PYTHON=/usr/bin/python3
export NODE_PATH=/usr/share/nodejs
export PATH="$here/bin:$PATH"
# emconfigure hands pkg-config this path; CMake builds get theirs from the toolchain file.
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"

# A pkg-config file for a library whose own build writes none when it is static. Everything here
# is static, so the web toolchain asks pkg-config for --static link lines, which take in the
# Requires.private libraries too.
write_pc() {
    local name=$1 version=$2 requires=$3 private=$4 libs=$5 cflags=$6
    cat >"$prefix/lib/pkgconfig/$name.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $name
Description: $name for the web build
Version: $version
Requires: $requires
Requires.private: $private
Libs: -L\${libdir} $libs
Cflags: $cflags
EOF
}

cmake_build() {
    local src=$1
    shift
    cmake -S "$src" -B "$src/web-build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/WebToolchain.cmake" -DPUSHBALL_WEB_PREFIX="$prefix" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE=-DNDEBUG -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@"
    cmake --build "$src/web-build" -j "$jobs"
    cmake --install "$src/web-build"
}

build_zlib() {
    local src
    src=$(unpack zlib)
    cd "$src"
    emconfigure ./configure --static --prefix="$prefix"
    emmake make -j "$jobs" libz.a
    emmake make install
}

build_libpng() {
    local src
    src=$(unpack libpng1.6)
    cmake_build "$src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
        -DPNG_HARDWARE_OPTIMIZATIONS=OFF
}

# Outline fonts only: no PNG colour glyphs, no bzip2 or brotli font packing. HarfBuzz sits on
# top of FreeType here (SDL2_ttf uses both), so FreeType is built without it.
build_freetype() {
    local src
    src=$(unpack freetype)
    cmake_build "$src" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON
}

build_harfbuzz() {
    local src
    src=$(unpack harfbuzz)
    # Without Threads found it leaves -pthread out of harfbuzz.pc, which would switch the whole
    # page to shared-memory threads at link time.
    cmake_build "$src" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
        -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF \
        -DCMAKE_DISABLE_FIND_PACKAGE_Threads=ON
}

build_fribidi() {
    local src
    src=$(unpack fribidi)
    cd "$src"
    # Its config.sub predates Emscripten; Debian's packaging swaps in the current one the same way.
    cp /usr/share/misc/config.sub /usr/share/misc/config.guess .
    emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" \
        --disable-shared --enable-static
    emmake make -C lib -j "$jobs" install
    emmake make install-pkgconfigDATA
}

# SDL's own Emscripten backend: a canvas with WebGL, browser audio, touch and mouse events.
build_sdl2() {
    local src
    src=$(unpack libsdl2)
    cmake_build "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
    # SDL's browser audio calls two of Emscripten's JavaScript helpers that nothing else pulls in
    # (Emscripten's own SDL2 port adds them when it links), so sdl2.pc asks for them. They go by
    # file because CMake cannot pass a '$' in a link flag through to the shell.
    printf '["$autoResumeAudioContext", "$dynCall"]\n' >"$prefix/lib/sdl2-emscripten-helpers.json"
    sed -i 's|^Libs: .*|& -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${libdir}/sdl2-emscripten-helpers.json|' \
        "$prefix/lib/pkgconfig/sdl2.pc"
}

# PNG through libpng, the game's one picture format; BMP comes with SDL itself.
build_sdl2_image() {
    local src
    src=$(unpack libsdl2-image)
    cmake_build "$src" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
        -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
        -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
        -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
        -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
        -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
    write_pc SDL2_image "$(upstream_version libsdl2-image)" sdl2 libpng -lSDL2_image '-I${includedir}/SDL2'
}

# With HarfBuzz, as Debian's own SDL2_ttf is built, so text shapes the same on every target.
build_sdl2_ttf() {
    local src
    src=$(unpack libsdl2-ttf)
    cmake_build "$src" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=ON
    write_pc SDL2_ttf "$(upstream_version libsdl2-ttf)" sdl2 "freetype2 harfbuzz" -lSDL2_ttf '-I${includedir}/SDL2'
}

# The game's sound clips and its music loop are WAV files, which SDL2_mixer reads itself; every
# decoder that needs another library stays off.
build_sdl2_mixer() {
    local src
    src=$(unpack libsdl2-mixer)
    cmake_build "$src" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
        -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF
    write_pc SDL2_mixer "$(upstream_version libsdl2-mixer)" sdl2 "" -lSDL2_mixer '-I${includedir}/SDL2'
}

# The reader and the tree; no network, no iconv (the game's files are UTF-8), no threads.
build_libxml2() {
    local src
    src=$(unpack libxml2)
    cmake_build "$src" -DLIBXML2_WITH_PYTHON=OFF -DLIBXML2_WITH_ICONV=OFF -DLIBXML2_WITH_ICU=OFF \
        -DLIBXML2_WITH_LZMA=OFF -DLIBXML2_WITH_ZLIB=OFF -DLIBXML2_WITH_THREADS=OFF \
        -DLIBXML2_WITH_HTTP=OFF -DLIBXML2_WITH_FTP=OFF -DLIBXML2_WITH_MODULES=OFF \
        -DLIBXML2_WITH_TESTS=OFF -DLIBXML2_WITH_PROGRAMS=OFF \
        -DHAVE_PTHREAD_H=0  # else threads.c takes the POSIX thread path even with threads off
}

# Debian ships SQLite's full source tree: its generators (host C and tclsh) make the one-file
# sqlite3.c, which is then compiled for the browser.
build_sqlite3() {
    local src
    src=$(unpack sqlite3)
    cd "$src"
    mkdir -p gen
    (
        cd gen
        unset CFLAGS CXXFLAGS  # the generators are host programs
        ../configure --disable-tcl >/dev/null
        make -j "$jobs" sqlite3.c
    )
    emcc $CFLAGS -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
        -c gen/sqlite3.c -o gen/sqlite3.o
    emar rcs gen/libsqlite3.a gen/sqlite3.o
    install -D -m 644 gen/libsqlite3.a "$prefix/lib/libsqlite3.a"
    install -D -m 644 gen/sqlite3.h "$prefix/include/sqlite3.h"
    install -D -m 644 gen/sqlite3ext.h "$prefix/include/sqlite3ext.h"
    write_pc sqlite3 "$(upstream_version sqlite3)" "" "" -lsqlite3 '-I${includedir}'
}

# libcrypto only, for MD5, AES and Base64 through the same EVP calls as the desktop build:
# portable C (no assembler), no threads, sockets, engines or loadable modules.
build_openssl() {
    local src
    src=$(unpack openssl)
    cd "$src"
    ./Configure linux-generic32 --prefix="$prefix" --libdir=lib --openssldir=/etc/ssl \
        no-asm no-threads no-shared no-dso no-engine no-sock no-afalgeng no-async no-ui-console \
        no-tests CC=emcc AR=emar RANLIB=emranlib CFLAGS="$CFLAGS"
    make -j "$jobs" build_generated
    make -j "$jobs" libcrypto.a libcrypto.pc
    install -D -m 644 libcrypto.a "$prefix/lib/libcrypto.a"
    install -D -m 644 libcrypto.pc "$prefix/lib/pkgconfig/libcrypto.pc"
    mkdir -p "$prefix/include/openssl"
    install -m 644 include/openssl/*.h "$prefix/include/openssl/"
}

# What each library needs built first.
declare -A needs=(
    [zlib]="" [libpng]="zlib" [freetype]="zlib" [harfbuzz]="freetype" [fribidi]=""
    [sdl2]="" [sdl2_image]="sdl2 libpng" [sdl2_ttf]="sdl2 freetype harfbuzz" [sdl2_mixer]="sdl2"
    [libxml2]="" [sqlite3]="" [openssl]=""
)

# Builds every library as soon as the ones it needs are in, each logging to work/logs/NAME.log;
# a library already built by an interrupted run is kept.
build_all() {
    mkdir -p "$prefix/lib/pkgconfig" "$prefix/.built" "$work/logs"
    declare -A running=()
    local name failed="" pid done_name
    while :; do
        if [[ -z $failed ]]; then
            for name in "${!needs[@]}"; do
                [[ -e $prefix/.built/$name || -n ${running[$name]:-} ]] && continue
                local ready=1 dep
                for dep in ${needs[$name]}; do [[ -e $prefix/.built/$dep ]] || ready=0; done
                ((ready)) || continue
                echo "build-deps: building $name"
                (
                    set -e
                    began=$SECONDS
                    "build_$name"
                    echo $((SECONDS - began)) >"$prefix/.built/$name"
                ) >"$work/logs/$name.log" 2>&1 &
                running[$name]=$!
            done
        fi
        ((${#running[@]})) || break
        wait -n -p pid "${running[@]}" || true
        for name in "${!running[@]}"; do
            [[ ${running[$name]} == "$pid" ]] && done_name=$name
        done
        unset "running[$done_name]"
        if [[ -e $prefix/.built/$done_name ]]; then
            echo "build-deps: built $done_name in $(cat "$prefix/.built/$done_name") s"
        else
            echo "build-deps: $done_name failed; the end of $work/logs/$done_name.log:" >&2
            tail -n 30 "$work/logs/$done_name.log" >&2
            failed=$done_name
        fi
    done
    [[ -z $failed ]] || exit 1
    for name in "${!needs[@]}"; do [[ -e $prefix/.built/$name ]] || die "$name was not built"; done
}

start=$(date +%s)
enable_sources
fetch_sources
build_all
# Manuals and HTML documentation (libxml2's alone are 10 MB) are of no use to a program.
rm -rf "$prefix/share/doc" "$prefix/share/man"
# Which sources went in, for whoever wonders later.
{
    echo "# built $(date -u +%FT%TZ) with emscripten $(dpkg-query -W -f='${Version}' emscripten)"
    grep -v '^#' "$here/sources.txt"
} >"$prefix/SOURCES"
touch "$prefix/.complete"
rm -rf "$work"
echo "build-deps: built in $(( $(date +%s) - start )) s"
echo "$prefix"
