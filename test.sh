#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite headless.
#
#   ./test.sh [--sanitize] [ctest arguments...]
#
# --sanitize builds in build-sanitize/ with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the same suite there; the only
# suppressions are the third-party leaks in scripts/sanitizer-suppressions.txt.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
if [ "${1:-}" = "--sanitize" ]; then
    shift
    export BC_BUILD_DIR="${BC_SANITIZE_BUILD_DIR:-$ROOT/build-sanitize}"
    export BC_BUILD_TYPE="${BC_SANITIZE_BUILD_TYPE:-RelWithDebInfo}"
    export BC_CMAKE_OPTIONS="-DBC_SANITIZE=ON -DBC_BUILD_BENCH=OFF ${BC_CMAKE_OPTIONS:-}"
    # shellcheck source=scripts/sanitizer-env.sh
    source "$ROOT/scripts/sanitizer-env.sh"
fi
"$ROOT/scripts/setup.sh"
cd "${BC_BUILD_DIR:-$ROOT/build}"
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure --parallel "$(nproc)" "$@"
