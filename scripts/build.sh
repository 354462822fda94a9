#!/usr/bin/env bash
# Configures and builds the project into build/ (or $KQ_BUILD_DIR): every target, or those named in
# $KQ_BUILD_TARGETS. $KQ_CMAKE_OPTIONS adds options to the configuration (CI: -DKQ_WARNINGS_AS_ERRORS=ON).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KQ_BUILD_DIR:-$root/build}
launcher=()
if command -v ccache >/dev/null 2>&1; then
    # Paths relative to the source tree, so that copies of it in other folders share the cache.
    export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
    # Lets ccache serve objects compiled with a precompiled header.
    export CCACHE_SLOPPINESS=pch_defines,time_macros
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
read -r -a options <<<"${KQ_CMAKE_OPTIONS:-}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${KQ_BUILD_TYPE:-RelWithDebInfo} "${launcher[@]}" \
    "${options[@]}" "$@" >/dev/null
read -r -a targets <<<"${KQ_BUILD_TARGETS:-}"
cmake --build "$build" --parallel "$(nproc)" ${targets[@]+--target "${targets[@]}"}
