#!/bin/sh
# The check while typing (see README.md): builds live_check in Release into build-bench-ide/
# (or into the build folder named by BENCH_BUILD, keeping its settings), generates the
# 16 000-line program and times ROUNDS checks of it in the editor, offscreen (default 9).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
rounds=${1:-9}
build=$("$here/ide/build.sh" live_check)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/generate.py" 16000 "$work" --shape plain
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/live_check" "$work/plain16000.asm" "$rounds"
