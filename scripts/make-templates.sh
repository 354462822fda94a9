#!/usr/bin/env bash
# Builds kqtemplates and rewrites the Easy Setup template library in templates/ from the caption table and
# the template rules (src/easysetup/core/CaptionTable.cpp, src/tools/kqtemplates/).
# Template files whose caption is gone are removed. Arguments go to kqtemplates, e.g. --only 18360101.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KQ_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${KQ_BUILD_TYPE:-RelWithDebInfo} -DKQ_BUILD_MAKERS=ON >/dev/null
cmake --build "$build" --target kqtemplates --parallel "$(nproc)"
"$build/src/tools/kqtemplates" --out "$root/templates" --prune "$@"
