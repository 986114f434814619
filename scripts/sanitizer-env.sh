# Sourced by test.sh --sanitize and scripts/fuzz.sh: how the sanitizers
# report. Leaks of third-party libraries that the project cannot free (Qt's
# offscreen plugin, D-Bus, fontconfig, GStreamer) are suppressed in
# scripts/sanitizer-suppressions.txt and nowhere else.
BC_SANITIZER_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0:strict_init_order=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$BC_SANITIZER_DIR/sanitizer-suppressions.txt:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
