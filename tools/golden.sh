#!/usr/bin/env bash
# Runs the golden whole-program tests (tests/golden/). With --update it rewrites every
# NAME.err, NAME.bin and NAME.binf from what tarnwick-asm writes now, drops the expectations
# of programs that no longer exist, and shows what changed; review that diff and commit it
# when the change was deliberate.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -d build ] || tools/build.sh
cmake --build build -j2 --target tarnwick-asm test_golden >/dev/null
if [ "${1:-}" != "--update" ]; then
    exec build/test_golden --gtest_brief=1
fi
for expected in tests/golden/*.err tests/golden/*.bin tests/golden/*.binf; do
    if [ -e "$expected" ] && [ ! -e "${expected%.*}.asm" ]; then rm -- "$expected"; fi
done
TARNWICK_GOLDEN_UPDATE=1 build/test_golden --gtest_brief=1
expectations=('tests/golden/*.err' 'tests/golden/*.bin' 'tests/golden/*.binf')
git status --short -- "${expectations[@]}"
git diff --stat -- "${expectations[@]}"
