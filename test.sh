#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, then runs the core
# tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"
JOBS="$(nproc)" tools/sanitize.sh
