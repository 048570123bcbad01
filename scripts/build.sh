#!/usr/bin/env bash
# Configures and builds the tree into $BUILD_DIR (default build/; shared by run.sh and test.sh).
# Under CI (the environment variable CI set, as CI services do) warnings are errors.
# Ninja is the generator and ccache the compiler launcher when they are installed (install-deps.sh
# installs both); neither is required. A build folder keeps the generator it was first made with.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
options=(-DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}")
case "${CI:-}" in
    "" | false | 0) ;;
    *) options+=(-DZARNIK_WERROR=ON) ;;
esac
if [ "${ZARNIK_SANITIZE:-}" = 1 ]; then
    # Without batches here: a file that compiles only thanks to its neighbour in a batch fails in
    # this build.
    options+=(-DZARNIK_SANITIZE=ON -DZARNIK_BUILD_BENCH=OFF -DZARNIK_UNITY=OFF)
else
    options+=(-DZARNIK_UNITY="${ZARNIK_UNITY:-OFF}")
fi
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ] && command -v ninja >/dev/null; then
    options+=(-G Ninja)
fi
if command -v ccache >/dev/null; then
    options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # Paths relative to the tree, so two clones share their cached objects; the precompiled
    # headers' own time stamps do not invalidate an object.
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
    export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
fi
configure_log=$(mktemp)
trap 'rm -f "$configure_log"' EXIT
if ! cmake -S . -B "$BUILD_DIR" "${options[@]}" >"$configure_log" 2>&1; then
    cat "$configure_log" >&2
    exit 1
fi
cmake --build "$BUILD_DIR" -j2
