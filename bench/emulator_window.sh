#!/bin/sh
# The emulator window's repaint figures (see README.md): builds emulator_repaint and
# tarnwick-asm in Release into build-bench-ide/ (or into the build folder named by BENCH_BUILD,
# keeping its settings) and runs it offscreen for SECONDS (default 3).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-3}
if [ -n "${BENCH_BUILD:-}" ]; then
    build=$BENCH_BUILD
    cmake -S "$root" -B "$build" -DTARNWICK_BUILD_BENCH=ON >/dev/null
else
    build="$root/build-bench-ide"
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARNWICK_BUILD_IDE=ON \
          -DTARNWICK_BUILD_BENCH=ON -DTARNWICK_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j2 --target emulator_repaint tarnwick-asm >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/emulator_repaint" "$build/tarnwick-asm" "$work" "$seconds"
