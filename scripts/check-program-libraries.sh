#!/usr/bin/env bash
# Builds the program alone with g++ (or the compiler named as the first
# argument) in build-gcc/ and checks the shared libraries it loads at start:
# the sound system and the network belong to its modules, whatever the
# compiler makes of the code. The main builds use clang; this keeps the
# rule true for a distribution that builds with its default compiler.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
compiler="${1:-g++}"
build="${BC_PROGRAM_CHECK_DIR:-$ROOT/build-gcc}"
BC_BUILD_DIR="$build" BC_BUILD_TARGET=BassClefora \
    BC_CMAKE_OPTIONS="-DCMAKE_CXX_COMPILER=$compiler -DBC_BUILD_TESTS=OFF -DBC_BUILD_BENCH=OFF ${BC_CMAKE_OPTIONS:-}" \
    "$ROOT/scripts/setup.sh"
loaded="$(readelf -d "$build/bin/BassClefora" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')"
echo "The program built by $compiler loads at start:" $loaded
if forbidden="$(grep -E '^lib(Qt5Multimedia|Qt5Network|pulse|z)\.so' <<<"$loaded")"; then
    echo "It must load these from its modules, not at start:" $forbidden >&2
    exit 1
fi
