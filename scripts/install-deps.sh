#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Only missing packages are installed; nothing is downloaded besides them.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev libgl-dev
    libsdl2-mixer-dev libespeak-ng-dev espeak-ng-data libsodium-dev libxtst-dev libfontconfig-dev
    fonts-liberation fonts-dejavu-core qt6-translations-l10n
    libqt6sql6-psql postgresql
    xvfb xauth
    dbus-daemon dbus-bin at-spi2-core
    hunspell-ru wamerican mueller7-dict fortunes-ru
    python3
    clang libclang-rt-14-dev
    appstream desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "All packages are installed."
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
