#!/usr/bin/env bash
# Installs what is missing, builds into $BUILD_DIR (default build/), checks formatting and runs
# every test.
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-build}
scripts/install-deps.sh
scripts/build.sh
scripts/format.sh --check
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
ctest --output-on-failure -j2 --timeout 300
