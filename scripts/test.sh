#!/usr/bin/env bash
# Installs what is missing, builds into $BUILD_DIR (default build/), checks formatting and runs
# every test. With --sanitize the same tests run on a separate build with AddressSanitizer and
# UndefinedBehaviorSanitizer (default folder build-sanitize/).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--sanitize" ]; then
    export ZARNIK_SANITIZE=1
    export BUILD_DIR=${BUILD_DIR:-build-sanitize}
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
fi
export BUILD_DIR=${BUILD_DIR:-build}
scripts/install-deps.sh
scripts/build.sh
scripts/format.sh --check
export QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
ctest --output-on-failure -j2 --timeout 300
