#!/usr/bin/env bash
# Builds kq-screenshots and renders the user guide's pictures anew into docs/screenshots/ (installs the
# missing Debian packages first, among them the fonts the window uses).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KQ_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${KQ_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
fi
cmake --build "$build" --target kq-screenshots
QT_QPA_PLATFORM=offscreen "$build/src/tools/kq-screenshots" --guide "$root" "$root/docs/screenshots"
