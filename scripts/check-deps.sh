#!/usr/bin/env bash
# Does scripts/install-deps.sh install, on a new Debian machine, everything this build used?
#
# A machine that has kept packages from earlier work builds fine even when the install list misses
# one, so this reads what the configure step actually found and asks dpkg where each file came from:
#   - every CMake package configuration (*_DIR) and pkg-config library (pkgcfg_lib_*) under /usr
#     recorded in the CMake cache;
#   - every program the build, the data tools, the tests and scripts/run.sh start;
#   - the data files the program and the data tools read from the system (voices, fonts).
# Each must belong to a package that install-deps.sh lists, to a hard dependency of one
# (recommends are not installed), or to an Essential package. Fails naming the package and the file.
#
# usage: scripts/check-deps.sh [BUILD_DIR]   (default: build)
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cache=$build/CMakeCache.txt
[ -f "$cache" ] || { echo "check-deps: no $cache; configure first" >&2; exit 2; }

listed=$(sed -n '/^packages=(/,/^)/p' scripts/install-deps.sh | sed 's/#.*//' | tr -s ' \t()' '\n' \
    | grep -E '^[a-z0-9][a-z0-9.+-]+$' | sort -u)
[ -n "$listed" ] || { echo "check-deps: no packages=( ... ) list in scripts/install-deps.sh" >&2; exit 2; }

# shellcheck disable=SC2086
closure=$( {
    apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
        --no-replaces --no-enhances $listed 2>/dev/null | grep -v '^ ' | sed 's/:.*//'
    dpkg-query -W -f='${Package} ${Essential}\n' 2>/dev/null | awk '$2 == "yes" { print $1 }'
} | sort -u)

# The file a cache entry stands for: a package configuration folder is represented by its
# *Config.cmake; a bare include folder (/usr/include) is not a package configuration.
config_file() {
    local f=$1 cand
    if [ -d "$f" ]; then
        for cand in "$f"/*Config.cmake "$f"/*-config.cmake; do
            [ -f "$cand" ] && { echo "$cand"; return 0; }
        done
        return 1
    fi
    [ -e "$f" ] && echo "$f"
}

# dpkg knows a file by the path it was unpacked to; /usr-merged systems reach it through /bin too.
owner_of() {
    local f=$1 pkg
    for cand in "$f" "$(readlink -f "$f")" "${f#/usr}" "/usr$f"; do
        pkg=$(dpkg -S "$cand" 2>/dev/null | head -n 1 | cut -d: -f1 | cut -d, -f1)
        [ -n "$pkg" ] && { echo "$pkg"; return 0; }
    done
    return 1
}

missing=()
check_file() {  # file, what it is for
    local pkg
    if ! pkg=$(owner_of "$1"); then
        missing+=("no Debian package owns $1 ($2)")
        return
    fi
    grep -qx "$pkg" <<< "$closure" || missing+=("$pkg (for $1, $2)")
}

while IFS= read -r entry; do
    f=$(config_file "$entry") || continue
    check_file "$f" "found by configure"
done < <(grep -E '^([A-Za-z0-9_]+_DIR|pkgcfg_lib_[A-Za-z0-9_]+):(PATH|FILEPATH)=/usr/' "$cache" \
    | sed 's/^[^=]*=//' | sort -u)

# Programs started by the build (CMake, Ninja, ccache, the compiler, pkg-config), by scripts/run.sh
# without a display (xvfb-run, which needs xauth and Xvfb).
for prog in cmake ninja ccache c++ pkg-config xvfb-run xauth Xvfb; do
    path=$(command -v "$prog") || { missing+=("program $prog is not installed"); continue; }
    check_file "$path" "program $prog"
done

# The interpreter of the dictionary builder, as configure found it (a user's PATH may put another first).
python=$(sed -n 's/^DAKTILON_PYTHON3:FILEPATH=//p' "$cache")
if [ -n "$python" ]; then
    check_file "$python" "program python3"
else
    missing+=("program python3 was not found by configure")
fi

# Libraries the program opens at their first use (LateLibrary): no link line names them. Their one
# list, src/platform/LateLibraries.txt, gives the program their names and the Debian package its
# Depends; each run-time name must be installed, belong to the package the list says (so that the
# package's Depends name the right one) and be covered by the install list. The sources must take
# every such library from the list, not name one themselves.
late=src/platform/LateLibraries.txt
while read -r _ _ soname _ package; do
    path=$(/sbin/ldconfig -p 2>/dev/null | awk -v n="$soname" '$1 == n && /x86-64/ { print $NF; exit }')
    [ -n "$path" ] || { missing+=("library $soname (opened at first use) is not installed"); continue; }
    check_file "$path" "opened at first use"
    owner=$(owner_of "$path") || owner=
    [ "$owner" = "$package" ] || missing+=("$late names $package for $soname, but $path belongs to ${owner:-no package}")
done < <(grep -vE '^[[:space:]]*(#|$)' "$late")
while IFS= read -r line; do
    missing+=("a library opened at first use is named outside $late: $line")
done < <(grep -rnE 'Late(Library|Table<[A-Za-z]+>)[[:space:]]+[A-Za-z_]+[[:space:]]*[{(][[:space:]]*"' src)

# Qt SQL's PostgreSQL driver, which Qt loads as a plug-in when a class server is set (no link line
# names it), and the PostgreSQL server programs the class server's tests run their own cluster with.
f=/usr/lib/x86_64-linux-gnu/qt6/plugins/sqldrivers/libqsqlpsql.so
if [ -e "$f" ]; then check_file "$f" "Qt's PostgreSQL driver"; else missing+=("$f is missing"); fi
pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
for prog in initdb pg_ctl postgres; do
    if [ -n "$pg_bin" ] && [ -x "$pg_bin/$prog" ]; then
        check_file "$pg_bin/$prog" "the class server's tests"
    else
        missing+=("program $prog (PostgreSQL's server, for the class server's tests) is not installed")
    fi
done

# Data read from the system: the speech voices (word recordings at build time, speech at run time)
# and the fonts the stored font names resolve to.
for f in /usr/lib/x86_64-linux-gnu/espeak-ng-data/phontab \
         /usr/share/dictd/mueller7.index /usr/share/dictd/mueller7.dict.dz \
         /usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf \
         /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf \
         /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
         /usr/share/qt6/translations/qtbase_ru.qm; do
    [ -e "$f" ] || { missing+=("$f is missing"); continue; }
    check_file "$f" "data"
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "check-deps: a new machine would lack these (scripts/install-deps.sh neither lists them nor pulls them in):"
    printf '  %s\n' "${missing[@]}" | sort -u
    exit 1
fi
echo "check-deps: scripts/install-deps.sh covers every package configuration, library, program and data file the build used"
