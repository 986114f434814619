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

configure_and_build() {
    if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
        # clang unless the options name a compiler: it compiles this code in
        # about two thirds of gcc's time and reads precompiled headers
        # lazily (see cmake/BassClefora.cmake).
        local compiler=""
        case " ${BC_CMAKE_OPTIONS:-} " in
            *CMAKE_CXX_COMPILER=*) ;;
            *) if command -v clang++ >/dev/null 2>&1; then compiler="-DCMAKE_CXX_COMPILER=clang++"; fi ;;
        esac
        # shellcheck disable=SC2086
        cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${BC_BUILD_TYPE:-Release}" $compiler ${BC_CMAKE_OPTIONS:-}
    fi
    cmake --build "$BUILD_DIR" --parallel "$(nproc)"
}

install_missing
configure_and_build
