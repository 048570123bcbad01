#!/usr/bin/env bash
# Configures and builds the tree into $BUILD_DIR (default build/; shared by run.sh and test.sh).
# Under CI (the environment variable CI set, as CI services do) warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
options=(-DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}")
case "${CI:-}" in
    "" | false | 0) ;;
    *) options+=(-DZARNIK_WERROR=ON) ;;
esac
if [ "${ZARNIK_SANITIZE:-}" = 1 ]; then
    options+=(-DZARNIK_SANITIZE=ON -DZARNIK_BUILD_BENCH=OFF)
fi
cmake -S . -B "$BUILD_DIR" "${options[@]}" >/dev/null
cmake --build "$BUILD_DIR" -j2
