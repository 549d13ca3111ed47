#!/usr/bin/env bash
# Times tarnwick-asm against nasm and yasm on the same generated programs (median of several
# runs), checks that all three images are equal, and times one compile through the IDE host.
# Usage: bench/run.sh [REPETITIONS]   (default 7)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
reps="${1:-7}"
build="$root/build-bench"
build_ide="$root/build-bench-ide"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARNWICK_BUILD_IDE=OFF >/dev/null
cmake --build "$build" -j2 --target tarnwick-asm >/dev/null
asm="$build/tarnwick-asm"

# Median wall time in seconds of REPS runs of the command.
median() {
    python3 "$here/turns.py" "$reps" -- "$@"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

printf '%-12s %6s %6s %9s %9s %9s %8s %8s %9s %9s\n' program lines passes ours_s nasm_s yasm_s ours/nasm ours/yasm us/line peak_KiB
declare -A per_line
for shape in plain macro jumps; do
    for lines in 1000 4000 16000; do
        name="$shape$lines"
        python3 "$here/generate.py" "$lines" "$work" --shape "$shape"
        src="$work/$name.asm"
        # Calls across more than 32 KiB draw a warning from both; the images are compared below.
        nasm -f bin -o "$work/$name.nasm.bin" "$work/$name.nasm" 2>/dev/null
        yasm -f bin -o "$work/$name.yasm.bin" "$work/$name.nasm" 2>/dev/null
        passes=$("$asm" -y -t com -o "$work/$name.com" "$src" | sed -n 's/^Compiled in \([0-9]*\) passes.*/\1/p')
        # The same instructions in both dialects: the images must be equal, byte for byte.
        cmp -s "$work/$name.com" "$work/$name.nasm.bin" || { echo "$name: image differs from nasm's" >&2; exit 1; }
        cmp -s "$work/$name.yasm.bin" "$work/$name.nasm.bin" || { echo "$name: yasm's image differs" >&2; exit 1; }
        # The three take turns (bench/turns.py), so a change in the machine's load falls on all alike.
        read -r ours n y < <(python3 "$here/turns.py" "$reps" \
            -- "$asm" -y -t com -o "$work/$name.com" "$src" \
            -- nasm -f bin -o "$work/$name.nasm.bin" "$work/$name.nasm" \
            -- yasm -f bin -o "$work/$name.yasm.bin" "$work/$name.nasm")
        peak=$(/usr/bin/time -f %M "$asm" -y -t com -o "$work/$name.com" "$src" 2>&1 >/dev/null | tail -1)
        count=$(wc -l < "$src")
        per_line[$name]=$(awk -v t="$ours" -v n="$count" 'BEGIN { printf "%.3f", t / n * 1e6 }')
        printf '%-12s %6d %6s %9s %9s %9s %8s %8s %9s %9s\n' "$name" "$count" "$passes" "$ours" "$n" "$y" \
            "$(ratio "$ours" "$n")" "$(ratio "$ours" "$y")" "${per_line[$name]}" "$peak"
    done
done
for shape in plain macro jumps; do
    echo "$shape: time per line at 16000 / at 1000 = $(ratio "${per_line[${shape}16000]}" "${per_line[${shape}1000]}")"
done

# The IDE: the same 16 000-line program through the status window and IDE host, offscreen.
if cmake -S "$root" -B "$build_ide" -DCMAKE_BUILD_TYPE=Release -DTARNWICK_BUILD_IDE=ON \
        -DTARNWICK_BUILD_TESTS=OFF -DTARNWICK_BUILD_BENCH=ON >/dev/null 2>&1 &&
   cmake --build "$build_ide" -j2 --target ide_compile >/dev/null 2>&1; then
    cli=$(median "$asm" -y -t com -o "$work/plain16000.com" "$work/plain16000.asm")
    ide_ms=$(QT_QPA_PLATFORM=offscreen "$build_ide/ide_compile" "$work/plain16000.asm" "$work" "$reps" 2>/dev/null |
             sort -n | awk -v n="$reps" 'NR == int((n + 1) / 2)')
    ide=$(awk -v ms="$ide_ms" 'BEGIN { printf "%.4f", ms / 1000 }')
    echo "IDE compile of plain16000: ${ide} s, CLI ${cli} s, IDE/CLI $(ratio "$ide" "$cli")"
else
    echo "IDE compile: the IDE build failed (Qt missing?), not measured"
fi
