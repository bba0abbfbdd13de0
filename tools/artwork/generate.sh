#!/usr/bin/env bash
# Rebuilds every picture in app/artwork/. Run it after changing the generator and commit
# the PNG files it writes.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build-artwork"
cmake -S "$root/tools/artwork" -B "$build" -G Ninja >/dev/null
cmake --build "$build"
QT_QPA_PLATFORM=offscreen "$build/make_artwork" "$root/app/artwork"
