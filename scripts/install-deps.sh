#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test the editor and to make its Debian packages,
# when missing: the build dependencies that debian/control names (the tests' among them), as
# `apt-get build-dep` installs them, and the tools that the tests and scripts use beyond them.
# With --fuzz, also clang for the fuzzers.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

tools=(
    build-essential dpkg-dev ccache
    lld              # links the test programs several times faster than the default linker
    libbenchmark-dev # the benchmarks
    qt6-svg-dev      # kqart's scalable icons
    xvfb xauth       # run.sh without a display
    python3          # the test fixtures' generator, the start-up benchmark
    # the package test: the checks of the packages, their desktop files and their file type
    lintian desktop-file-utils appstream appstream-util shared-mime-info libglib2.0-bin man-db
)
if [[ "${1:-}" == "--fuzz" ]]; then
    tools+=(clang libclang-rt-dev)
fi

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
updated=false
apt_get() {
    if ! $updated; then
        "${sudo_cmd[@]}" apt-get update -qq
        updated=true
    fi
    "${sudo_cmd[@]}" apt-get "$@"
}

missing=()
for p in "${tools[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi

# debian/control is the one list of what the build needs.
if ! (cd "$root" && dpkg-checkbuilddeps) >/dev/null 2>&1; then
    echo "Installing the build dependencies of debian/control"
    apt_get build-dep -y -qq --no-install-recommends "$root/"
fi
