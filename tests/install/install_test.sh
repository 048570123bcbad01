#!/usr/bin/env bash
# Installs the built tree into a throwaway prefix and checks that the installed programs run from
# there: the layout (programs in bin, the whole data folder in share/zarnik, desktop entry and
# icon), a selection by the installed zarnik-cli started from an unrelated folder (so it can only
# have found the installed catalogue), and a start of the installed window program.
# usage: install_test.sh CMAKE_COMMAND BUILD_DIR BIN_DIR
set -euo pipefail
cmake_command=$1
build_dir=$2
bin_dir=$3

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A file that is not product data (here a report someone wrote into the build's data folder) must
# not be installed: the data folder installed is the list of shipped files. The stray file carries
# this run's own name, and is removed again however the test ends.
stray="$bin_dir/install-test-stray-$$.pdf"
trap 'rm -rf "$scratch"; rm -f "$stray"' EXIT
printf 'not product data\n' >"$stray"

"$cmake_command" --install "$build_dir" --prefix "$prefix" >"$scratch/install.log" || {
    cat "$scratch/install.log" >&2
    echo "FAIL: cmake --install" >&2
    exit 1
}
rm -f "$stray"

# Only the two programs are installed; the benchmarks, tools and tests are not.
installed_programs=$(cd "$prefix/bin" && ls -A | sort | tr '\n' ' ')
[ "$installed_programs" = "zarnik zarnik-cli " ] || fail "bin holds '$installed_programs'"
for program in zarnik zarnik-cli; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done

# The data folder is every data file the build put beside the executables, and nothing else.
(cd "$bin_dir" && find . -type f ! -name '.*' ! -perm -u+x -printf '%P\n' | sort) >"$scratch/built"
(cd "$prefix/share/zarnik" && find . -type f -printf '%P\n' | sort) >"$scratch/installed"
if ! diff "$scratch/built" "$scratch/installed" >"$scratch/data.diff"; then
    fail "share/zarnik differs from the build's data folder (< built only, > installed only):"
    cat "$scratch/data.diff" >&2
fi
for name in zarnik.sqlite help.txt Org.txt Manual.rtf fon.bmp; do
    [ -s "$prefix/share/zarnik/$name" ] || fail "share/zarnik/$name missing or empty"
done
if find "$prefix/share/zarnik" -type f -perm -u+x | grep -q .; then
    fail "executables in share/zarnik: $(find "$prefix/share/zarnik" -type f -perm -u+x)"
fi

desktop=$prefix/share/applications/zarnik.desktop
if [ -f "$desktop" ]; then
    for line in '[Desktop Entry]' 'Type=Application' 'Exec=zarnik' 'Icon=zarnik' \
        'Categories=Engineering;Science;'; do
        grep -qxF "$line" "$desktop" || fail "zarnik.desktop lacks '$line'"
    done
else
    fail "share/applications/zarnik.desktop missing"
fi
[ -s "$prefix/share/icons/hicolor/scalable/apps/zarnik.svg" ] || fail "icon missing"

# Run from an empty folder with a private working folder, settings and home, so neither the current
# directory nor the build tree can supply the data, and nothing the programs write (settings,
# caches, working tables) lands outside the scratch folder.
mkdir -p "$scratch/elsewhere" "$scratch/work" "$scratch/home" "$scratch/config" "$scratch/runtime"
chmod 700 "$scratch/runtime"
export HOME=$scratch/home TEMP=$scratch/work TMPDIR=$scratch/work XDG_CONFIG_HOME=$scratch/config
export XDG_CACHE_HOME=$scratch/home/.cache XDG_DATA_HOME=$scratch/home/.local/share XDG_RUNTIME_DIR=$scratch/runtime
export QT_QPA_PLATFORM=offscreen
cd "$scratch/elsewhere"

rc=0
"$prefix/bin/zarnik-cli" select --mode general --flow 5000 --pressure 500 >"$scratch/cli.out" \
    2>"$scratch/cli.err" || rc=$?
fans=$(($(wc -l <"$scratch/cli.out") - 1))
if [ "$rc" -ne 0 ] || [ "$fans" -lt 1 ]; then
    fail "installed zarnik-cli select: exit $rc, $fans fan line(s)"
    cat "$scratch/cli.out" "$scratch/cli.err" >&2
else
    echo "installed zarnik-cli listed $fans fan(s)"
fi

# The window program runs until closed: still running when the timeout stops it (124, or 137 when
# it had to be killed) means it started; any earlier exit (a missing library, a crash at start) is
# a failure.
rc=0
timeout -k 2 3 "$prefix/bin/zarnik" >"$scratch/gui.log" 2>&1 || rc=$?
if [ "$rc" -ne 124 ] && [ "$rc" -ne 137 ]; then
    fail "installed zarnik exited with $rc before the timeout"
    cat "$scratch/gui.log" >&2
fi

[ "$failures" -eq 0 ] || exit 1
echo "install test passed"
