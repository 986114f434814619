#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang's libFuzzer (with
# AddressSanitizer and UndefinedBehaviorSanitizer) in build-sanitize/, the
# build test.sh --sanitize runs the suite in, and runs each for a bounded
# time, starting from its seed corpus.
#
#   scripts/fuzz.sh [--seconds N] [--jobs N] [target...]
#
# N seconds per target (default 60), N targets at once (default: one per
# core); without targets, all of them. New inputs collect in
# build-sanitize/corpus/<target>; an input that fails lands in
# build-sanitize/artifacts/ and the script fails. Add an input worth keeping to
# the target's corpus/ folder, where every test run replays it.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
seconds=60
jobs="$(nproc)"
targets=()
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds="$2"; shift 2 ;;
        --jobs) jobs="$2"; shift 2 ;;
        -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
        *) targets+=("$1"); shift ;;
    esac
done

# shellcheck source=scripts/sanitizer-env.sh
source "$ROOT/scripts/sanitizer-env.sh"
bc_check_sanitize_build
BUILD_DIR="$BC_SANITIZE_BUILD_DIR"

if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
    # shellcheck disable=SC2086
    cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="$BC_SANITIZE_BUILD_TYPE" \
        $BC_SANITIZE_CMAKE_OPTIONS ${BC_CMAKE_OPTIONS:-}
fi
cmake --build "$BUILD_DIR" --parallel "$jobs" --target bc_fuzz_targets

if [ ${#targets[@]} -eq 0 ]; then
    for folder in "$ROOT"/tests/fuzz/*/; do
        [ -f "$folder/CMakeLists.txt" ] && targets+=("$(basename "$folder")")
    done
fi

mkdir -p "$BUILD_DIR/artifacts" "$BUILD_DIR/fuzz-logs"
# One libFuzzer process per target, as many at once as there are jobs: each
# runs on one thread, so on two cores two targets share the time of one.
# A target's output is shown whole once it ends, not interleaved.
fuzz_one() {
    local target="$1" program="$BUILD_DIR/tests/fuzz/$1/fuzz_$1" corpus="$BUILD_DIR/corpus/$1"
    local seeds=() folder
    mkdir -p "$corpus"
    # Seeds in the repository, and those a seed script made in the build.
    for folder in "$ROOT/tests/fuzz/$target/corpus" "$BUILD_DIR/tests/fuzz/$target/corpus"; do
        [ -d "$folder" ] && seeds+=("$folder")
    done
    cd "$BUILD_DIR" && QT_QPA_PLATFORM=offscreen "$program" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$BUILD_DIR/artifacts/$target-" \
        "$corpus" "${seeds[@]}"
}

failed=()
declare -A running=()
finish() {
    local pid="$1" target="${running[$1]}"
    if ! wait "$pid"; then
        failed+=("$target")
    fi
    echo "== fuzzed $target for ${seconds}s"
    cat "$BUILD_DIR/fuzz-logs/$target.log"
    unset "running[$pid]"
}
for target in "${targets[@]}"; do
    while [ ${#running[@]} -ge "$jobs" ]; do
        wait -n || true
        for pid in "${!running[@]}"; do
            kill -0 "$pid" 2>/dev/null || finish "$pid"
        done
    done
    fuzz_one "$target" > "$BUILD_DIR/fuzz-logs/$target.log" 2>&1 &
    running[$!]="$target"
done
for pid in "${!running[@]}"; do
    finish "$pid"
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzzing found failures in: ${failed[*]} (inputs in $BUILD_DIR/artifacts)" >&2
    exit 1
fi
echo "fuzzing: ${#targets[@]} targets ran ${seconds}s each without a failure"
