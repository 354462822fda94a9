#!/usr/bin/env bash
# Builds kqart and draws every picture of bin/ and the desktop icons of dist/icons/ anew (installs the
# missing Debian packages first, among them the fonts the pictures use). With --sheet FILE it also writes
# a contact sheet of all pictures.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KQ_BUILD_DIR:-$root/build}
sheet=()
if [[ $# -gt 0 ]]; then
    if [[ "$1" != "--sheet" || $# -ne 2 ]]; then
        echo "usage: $0 [--sheet SHEET.png]" >&2
        exit 2
    fi
    sheet=(--sheet "$2")
fi
"$root/scripts/install-deps.sh"
# The makers are built only where asked; a new build folder gets the usual generator and build type.
fresh=()
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    fresh=(-G Ninja -DCMAKE_BUILD_TYPE="${KQ_BUILD_TYPE:-RelWithDebInfo}")
fi
cmake -S "$root" -B "$build" "${fresh[@]}" -DKQ_BUILD_MAKERS=ON >/dev/null
cmake --build "$build" --target kqart
QT_QPA_PLATFORM=offscreen "$build/src/tools/kqart/kqart" "${sheet[@]}" "$root/bin"
QT_QPA_PLATFORM=offscreen "$build/src/tools/kqart/kqart" --icons "$root/dist/icons"
