#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Safe to run again: only missing packages are installed.
set -euo pipefail

PACKAGES=(
    g++ cmake make ninja-build ccache pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-pdf-dev
    libqcustomplot-dev libqcustomplot2.1-qt6
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang-format sqlite3 libsqlite3-dev python3
    qt6-translations-l10n
    xvfb xauth imagemagick fonts-dejavu-core
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "install-deps: all packages present"
    exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
