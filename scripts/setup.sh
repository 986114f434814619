#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: install what is missing, configure, build.
# Idempotent; quick when everything is in place.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BC_BUILD_DIR:-$ROOT/build}"

missing_packages() {
    local pkg
    grep -v '^\s*#' "$ROOT/scripts/debian-packages.txt" | grep -v '^\s*$' | while read -r pkg; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            echo "$pkg"
        fi
    done
}

install_missing() {
    local missing
    missing="$(missing_packages | tr '\n' ' ')"
    [ -z "${missing// /}" ] && return 0
    echo "Installing missing packages: $missing"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo="sudo"
        else
            echo "Need root or sudo to install: $missing" >&2
            exit 1
        fi
    fi
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    # shellcheck disable=SC2086
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

# A compiler cache, where one is installed, kept outside the checkout (in
# ccache's own folder under ~/.cache), so a new clone or the second of the
# two builds compiles only what it has not seen. Paths below the checkout
# are hashed relative to it, so clones in other folders share the cache;
# the sloppiness is what ccache's manual asks for units that read a
# precompiled header.
use_compiler_cache() {
    command -v ccache >/dev/null 2>&1 || return 1
    export CCACHE_BASEDIR="$ROOT"
    export CCACHE_NOHASHDIR=1
    # Hash what the compiler's own dependency list names instead of running
    # the preprocessor first: a unit the cache has not seen costs one
    # compile, not a preprocessing and a compile.
    export CCACHE_DEPEND=1
    export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
    export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
}

configure_and_build() {
    local cached=0
    use_compiler_cache && cached=1
    if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
        # clang unless the options name a compiler: it compiles this code in
        # about two thirds of gcc's time and reads precompiled headers
        # lazily (see cmake/BassClefora.cmake).
        local compiler=""
        case " ${BC_CMAKE_OPTIONS:-} " in
            *CMAKE_CXX_COMPILER=*) ;;
            *) if command -v clang++ >/dev/null 2>&1; then compiler="-DCMAKE_CXX_COMPILER=clang++"; fi ;;
        esac
        # Ninja starts the next step sooner than make's nested makefiles,
        # which matters with a few hundred small targets.
        local generator=""
        if command -v ninja >/dev/null 2>&1; then generator="-GNinja"; fi
        local launcher=""
        if [ "$cached" = 1 ]; then launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"; fi
        # shellcheck disable=SC2086
        cmake -S "$ROOT" -B "$BUILD_DIR" $generator -DCMAKE_BUILD_TYPE="${BC_BUILD_TYPE:-Release}" $compiler $launcher \
            ${BC_CMAKE_OPTIONS:-}
    fi
    # BC_BUILD_TARGET builds one target and what it needs, not the tree.
    cmake --build "$BUILD_DIR" --parallel "$(nproc)" ${BC_BUILD_TARGET:+--target "$BC_BUILD_TARGET"}
}

install_missing
configure_and_build
