# Sourced by test.sh --sanitize and scripts/fuzz.sh. One instrumented build
# serves both: clang with AddressSanitizer and UndefinedBehaviorSanitizer
# over everything, libFuzzer's coverage where the fuzz targets reach, so the
# fuzz targets come out of the build that runs the suite (cmake/Sanitizers.cmake,
# tests/fuzz/CMakeLists.txt).
#
# The three *SAN_OPTIONS defaults below are also what the build's own
# tools run with (cmake/Sanitizers.cmake reads them from here), so the
# instrumented build needs nothing sourced first.
#
# Leaks of third-party libraries that the project cannot free (Qt's
# offscreen plugin, D-Bus, fontconfig, GStreamer) are suppressed in
# scripts/sanitizer-suppressions.txt and nowhere else.
BC_SANITIZER_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BC_SANITIZE_BUILD_DIR="${BC_SANITIZE_BUILD_DIR:-$(dirname "$BC_SANITIZER_DIR")/build-sanitize}"
BC_SANITIZE_BUILD_TYPE="${BC_SANITIZE_BUILD_TYPE:-RelWithDebInfo}"
BC_SANITIZE_CMAKE_OPTIONS="-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DBC_SANITIZE=ON -DBC_FUZZ=ON -DBC_BUILD_BENCH=OFF"
# Where the optimised build folder is made already, its pictures serve
# this build too: painting them instrumented takes minutes.
if [ -f "$(dirname "$BC_SANITIZER_DIR")/build/CMakeCache.txt" ]; then
    BC_SANITIZE_CMAKE_OPTIONS+=" -DBC_ARTWORK_FROM=$(dirname "$BC_SANITIZER_DIR")/build"
fi
# intercept_tls_get_addr=0: LeakSanitizer (clang 14) guesses the bounds of a
# library's dynamic TLS block from the bytes before it, and on this glibc the
# guess can be garbage that crashes its tracer at exit, as chance places the
# block. Static TLS and every thread's stack are still scanned.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0:strict_init_order=1:intercept_tls_get_addr=0}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$BC_SANITIZER_DIR/sanitizer-suppressions.txt:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# A build folder made before the build was shared has no fuzz targets.
bc_check_sanitize_build() {
    local cache="$BC_SANITIZE_BUILD_DIR/CMakeCache.txt"
    if [ -f "$cache" ] && ! grep -q '^BC_FUZZ:BOOL=ON' "$cache"; then
        echo "$BC_SANITIZE_BUILD_DIR was configured without the fuzz targets: remove it and run again" >&2
        exit 1
    fi
}
