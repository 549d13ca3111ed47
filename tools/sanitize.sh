#!/usr/bin/env bash
# Builds the core, the command line and their tests with AddressSanitizer and UBSan into
# build-asan/ (no IDE) and runs the tests there. Any sanitizer report fails the run.
#
#   tools/sanitize.sh [extra ctest arguments, e.g. -R test_robustness]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-asan"
jobs="${JOBS:-2}"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTARNWICK_SANITIZE=ON -DTARNWICK_BUILD_IDE=OFF >/dev/null
cmake --build "$build" -j "$jobs"

# UBSan only prints by default; stop at the first report so the test fails. Leaks count.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
cd "$build"
ctest --output-on-failure -j "$jobs" "$@"
