#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test the editor, when missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    fonts-urw-base35 fonts-dejavu-core
    xvfb xauth
    avrdude
    python3
    qt6-svg-dev # the scalable desktop icon
    # the Debian package and the checks of its desktop files
    dpkg-dev desktop-file-utils appstream shared-mime-info libglib2.0-bin
    jq # the user guide's kqtool recipes
    poppler-utils # the stage sheet tests read the PDFs the editor writes (pdftotext, pdftoppm)
    python3-intelhex # another Intel HEX reader, which must read what the editor writes as the editor does
)
if [[ "${1:-}" == "--fuzz" ]]; then
    packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if ((${#missing[@]} == 0)); then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
