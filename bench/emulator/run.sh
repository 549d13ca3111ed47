#!/usr/bin/env bash
# The emulator benchmark: builds the library and tarnwick-run in Release into build-bench/,
# assembles cpu_loop.asm, then reports instructions per second of the machine at full speed,
# with 10 breakpoints armed elsewhere, of a bare Unicorn loop over the same bytes, single steps
# through the debugger API, and of tarnwick-run as a whole (start-up included).
# Usage: bench/emulator/run.sh [REPETITIONS]   (default 1; each run takes the best of five rounds)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$(dirname "$here")")"
reps="${1:-1}"
build="$root/build-bench"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARNWICK_BUILD_IDE=OFF -DTARNWICK_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target tarnwick-asm tarnwick-run tarnwick_emulator >/dev/null
"$build/tarnwick-asm" -o "$work/cpu_loop.com" "$here/cpu_loop.asm" >/dev/null
g++ -O2 -std=c++20 -I"$root/source" "$here/emulator_bench.cpp" "$build/libtarnwick_emulator.a" -lunicorn -lZydis \
    -o "$work/emulator_bench"

for i in $(seq "$reps"); do
    echo "--- run $i"
    "$work/emulator_bench" "$work/cpu_loop.com" | tee "$work/run$i.txt"
    count=$(awk '/^instructions/ { print $2 }' "$work/run$i.txt")
    start=$(date +%s%N)
    "$build/tarnwick-run" "$work/cpu_loop.com"
    end=$(date +%s%N)
    awk -v n="$count" -v ns="$(( end - start ))" 'BEGIN { printf "tarnwick-run    %7.2f M/s (%.3f s)\n", n / ns * 1e3, ns / 1e9 }'
done
