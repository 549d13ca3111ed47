#!/usr/bin/env bash
# Installs what is missing, builds, and starts the IDE (optionally with a source file).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
args=()
for a in "$@"; do
  # a relative file name keeps meaning after we change folder
  if [ -e "$a" ]; then args+=("$(cd "$(dirname "$a")" && pwd)/$(basename "$a")"); else args+=("$a"); fi
done
cd "$here"
tools/install-deps.sh
tools/build.sh
exec build/tarnwick "${args[@]}"
