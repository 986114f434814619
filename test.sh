#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite headless.
#
#   ./test.sh [--sanitize] [ctest arguments...]
#
# --sanitize builds in build-sanitize/ with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the same suite there (that build also
# holds the fuzz targets of scripts/fuzz.sh); the only suppressions are the
# third-party leaks in scripts/sanitizer-suppressions.txt.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")" && pwd)"
if [ "${1:-}" = "--sanitize" ]; then
    shift
    # shellcheck source=scripts/sanitizer-env.sh
    source "$ROOT/scripts/sanitizer-env.sh"
    bc_check_sanitize_build
    export BC_BUILD_DIR="$BC_SANITIZE_BUILD_DIR"
    export BC_BUILD_TYPE="$BC_SANITIZE_BUILD_TYPE"
    export BC_CMAKE_OPTIONS="$BC_SANITIZE_CMAKE_OPTIONS ${BC_CMAKE_OPTIONS:-}"
fi
"$ROOT/scripts/setup.sh"
cd "${BC_BUILD_DIR:-$ROOT/build}"
export QT_QPA_PLATFORM=offscreen
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0
ctest --output-on-failure --parallel "$(nproc)" "$@" | tee "$log" || status=$?
# Where the time went: the ten slowest tests of this run.
echo "Slowest tests:"
# awk reads to the end: a reader that leaves early would end sort with
# SIGPIPE, and pipefail would turn that into the suite's status.
sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec.*$/\2 \1/p' "$log" | sort -rn |
    awk 'NR <= 10 { printf "%9.2f s  %s\n", $1, $2 }'
exit "$status"
