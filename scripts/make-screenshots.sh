#!/usr/bin/env bash
# Builds kq-screenshots and renders the user guide's pictures anew into docs/screenshots/ (installs the
# missing Debian packages first, among them the fonts the window uses).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KQ_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
# The makers are built only where asked; a new build folder gets the usual generator and build type.
fresh=()
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    fresh=(-G Ninja -DCMAKE_BUILD_TYPE="${KQ_BUILD_TYPE:-RelWithDebInfo}")
fi
cmake -S "$root" -B "$build" "${fresh[@]}" -DKQ_BUILD_MAKERS=ON >/dev/null
cmake --build "$build" --target kq-screenshots
QT_QPA_PLATFORM=offscreen "$build/src/tools/kq-screenshots" --guide "$root" "$root/docs/screenshots"
