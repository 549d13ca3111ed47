#!/bin/sh
# Builds the named targets of bench/ide/ and prints the build folder: build-bench-ide/ in
# Release, or the folder named by BENCH_BUILD, keeping its settings.
# Usage: bench/ide/build.sh TARGET...
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ -n "${BENCH_BUILD:-}" ]; then
    build=$BENCH_BUILD
    cmake -S "$root" -B "$build" -DTARNWICK_BUILD_BENCH=ON >/dev/null
else
    build="$root/build-bench-ide"
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARNWICK_BUILD_IDE=ON \
          -DTARNWICK_BUILD_BENCH=ON -DTARNWICK_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j2 --target "$@" >/dev/null
echo "$build"
