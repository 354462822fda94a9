#!/usr/bin/env bash
# Installs what is missing, builds, and starts the KQ Editor.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
# Only the editor and what it links: the tests and benchmarks are built by scripts/test.sh.
KQ_BUILD_TARGETS=kq-editor "$root/scripts/build.sh"
build=${KQ_BUILD_DIR:-$root/build}
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    echo "No display found: starting the editor under xvfb-run." >&2
    exec xvfb-run -a "$build/src/editor/kq-editor" "$@"
fi
exec "$build/src/editor/kq-editor" "$@"
