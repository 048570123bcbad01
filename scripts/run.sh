#!/usr/bin/env bash
# Installs what is missing, builds and starts Zarnik from the build folder $BUILD_DIR (default build/).
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-build}
scripts/install-deps.sh
scripts/build.sh
exec "$BUILD_DIR/bin/zarnik" "$@"
