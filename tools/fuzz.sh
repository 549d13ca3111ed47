#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan, UBSan) into build-fuzz/ and runs one.
#
#   tools/fuzz.sh SECONDS [compile|language|option|decimal|emulator|all]
#
# The corpus lives in build-fuzz/corpus/TARGET, seeded from fuzz/seeds/TARGET, the test
# fixtures and the samples; a crash, a hang or a leak leaves its input in
# build-fuzz/artifacts/TARGET/ and makes the script fail. Extra libFuzzer flags can be
# given in FUZZ_FLAGS (for example FUZZ_FLAGS="-jobs=2").
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:?usage: tools/fuzz.sh SECONDS [compile|language|option|decimal|emulator|all]}"
which="${2:-compile}"
build="$root/build-fuzz"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" >/dev/null
cmake --build "$build" -j 2

seed() {  # seed TARGET: copies the seeds into the target's corpus (names keep them apart)
    local target="$1" corpus="$build/corpus/$1"
    mkdir -p "$corpus" "$build/artifacts/$target"
    if [ -d "$root/fuzz/seeds/$target" ]; then
        find "$root/fuzz/seeds/$target" -type f -exec cp -f {} "$corpus/" \;
    fi
    case "$target" in
    compile)
        local f
        while IFS= read -r -d '' f; do
            cp -f "$f" "$corpus/seed_$(echo "$f" | md5sum | cut -c1-12)"
        done < <(find "$root/tests/fixtures" "$root/resources/Samples" -type f \
                     \( -iname '*.asm' -o -iname '*.inc' \) -print0 2>/dev/null)
        ;;
    language)
        local f
        while IFS= read -r -d '' f; do
            cp -f "$f" "$corpus/seed_$(echo "$f" | md5sum | cut -c1-12)"
        done < <(find "$root/tests/fixtures" "$root/resources" -type f -name '_*.dat' -print0 2>/dev/null)
        ;;
    esac
}

# The CPU library's own leaks are not findings (tools/lsan.supp).
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

run() {  # run TARGET
    local target="$1"
    seed "$target"
    local dict=()
    [ -f "$root/fuzz/$target.dict" ] && dict=("-dict=$root/fuzz/$target.dict")
    # An emulator input is a whole program image; its memory stays far below the limit.
    local max_len=16384 rss_limit=2048
    [ "$target" = emulator ] && max_len=70000 rss_limit=1024
    # shellcheck disable=SC2086
    "$build/${target}_fuzzer" "$build/corpus/$target" "${dict[@]}" \
        -max_total_time="$seconds" -timeout=20 -rss_limit_mb="$rss_limit" -max_len="$max_len" \
        -artifact_prefix="$build/artifacts/$target/" -print_final_stats=1 ${FUZZ_FLAGS:-}
}

if [ "$which" = all ]; then
    for t in compile language option decimal emulator; do run "$t"; done
else
    run "$which"
fi
