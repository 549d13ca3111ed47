#!/bin/sh
# The emulator window's repaint figures (see README.md): builds emulator_repaint and
# tarnwick-asm in Release into build-bench-ide/ (or into the build folder named by BENCH_BUILD,
# keeping its settings) and runs it offscreen for SECONDS (default 3).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-3}
build=$("$here/ide/build.sh" emulator_repaint tarnwick-asm)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/emulator_repaint" "$build/tarnwick-asm" "$work" "$seconds"
