#!/usr/bin/env bash
# Builds the Debian packages and tries them the way a packager and a user would:
#   1. installs what it needs besides the build's packages (lintian, Xvfb, the X utilities);
#   2. builds the preset "deb" in build-deb/ (hardened, without tests and benchmarks) and makes
#      the packages with cpack into build-deb/packages/;
#   3. looks into them: a stripped, hardened executable, no empty folder, nothing a run of the
#      program writes; runs lintian, which must report no error;
#   4. checks that every library the program opens at its first use (src/platform/LateLibraries.txt)
#      is in the closure of the program package's Depends (apt-cache depends --recurse);
#   5. installs both packages with apt-get (without recommends), starts the installed program under
#      Xvfb as an account that is not root until its main window is mapped, and checks the window's
#      icon and class against the installed desktop entry;
#   6. removes the packages and checks that nothing of them is left.
#
# usage: scripts/check-package.sh    (as root, or with sudo at hand; it installs and removes packages)
set -euo pipefail
cd "$(dirname "$0")/.."

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
step() { printf '\n== %s\n' "$*"; }
fail() { echo "check-package: $*" >&2; exit 1; }

step "Packages for the build and for this check"
./scripts/install-deps.sh
tools=(lintian xvfb xauth x11-utils dpkg-dev file binutils)
wanted=()
for p in "${tools[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || wanted+=("$p")
done
if [ ${#wanted[@]} -gt 0 ]; then
    echo "Installing: ${wanted[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${wanted[@]}"
fi

step "Building the preset deb (build-deb/)"
started=$(date +%s)
cmake --preset deb >/dev/null
cmake --build --preset deb --parallel "$(nproc)"
built=$(date +%s)
out=build-deb/packages
rm -rf "$out"
cpack --config build-deb/CPackConfig.cmake -B "$out" >/dev/null
# The staging copies are as big as the packages' contents; only the packages are kept.
rm -rf "$out/_CPack_Packages"
packed=$(date +%s)
echo "build $((built - started)) s, packages $((packed - built)) s"
program=$(ls "$out"/daktilon_*.deb)
data=$(ls "$out"/daktilon-data_*_all.deb)
for deb in "$out"/*.deb "$out"/*.ddeb; do
    [ -e "$deb" ] || continue
    printf '%-45s %6s, installed %s KiB\n' "$(basename "$deb")" "$(du -h "$deb" | cut -f1)" \
        "$(dpkg-deb -f "$deb" Installed-Size)"
done

step "Contents"
scratch=$(mktemp -d)
chmod 755 "$scratch"
cleanup_scratch() { rm -rf "$scratch"; }
trap cleanup_scratch EXIT
dpkg-deb -x "$program" "$scratch/program"
exe="$scratch/program/usr/bin/daktilon"
# Read whole before grep looks: grep -q stops at the first match, and pipefail would count that.
kind=$(file -b "$exe")
dynamic=$(readelf -d "$exe")
segments=$(readelf -lW "$exe")
symbols=$(readelf -sW --dyn-syms "$exe")
grep -q ", stripped" <<< "$kind" || fail "usr/bin/daktilon is not stripped: $kind"
grep -qE 'BIND_NOW|FLAGS.*NOW' <<< "$dynamic" || fail "usr/bin/daktilon is not linked with -z now"
grep -q GNU_RELRO <<< "$segments" || fail "usr/bin/daktilon has no RELRO segment"
grep -q '__stack_chk_fail' <<< "$symbols" || fail "usr/bin/daktilon has no stack protector"
grep -qE '__[a-z_]+_chk@' <<< "$symbols" || fail "usr/bin/daktilon calls no fortified function"
echo "usr/bin/daktilon: stripped, $(du -h "$exe" | cut -f1), bind now, RELRO, stack protector, fortified calls"
for deb in "$program" "$data"; do
    # The paths: the columns before them are mode, owner, size, date and time.
    listing=$(dpkg-deb -c "$deb" | sed -E 's/^([^ ]+ +){5}//; s|^\./||')
    files=$(grep -v '/$' <<< "$listing" || true)
    # A folder is empty when no other path begins with it.
    empty=$(awk '{ p[NR] = $0 }
                 END { for (i in p) if (p[i] ~ /\/$/) { used = 0
                           for (j in p) if (j != i && index(p[j], p[i]) == 1) { used = 1; break }
                           if (!used) print p[i] } }' <<< "$listing")
    [ -z "$empty" ] || fail "$(basename "$deb") has empty folders: $empty"
    if grep -E '^usr/share/daktilon/(Sys/([^/]+/|sys\.ini$|Usr\.rhp$|keystats\.txt$|[^/]+\.(st|rh)$)|Dic/(RTF|Image)/)' <<< "$files"; then
        fail "$(basename "$deb") holds files a run of the program wrote (above)"
    fi
done
echo "no empty folders, nothing a run wrote"

# What runs as an account that is not root (lintian, the program) gets a home of its own here.
runner=()
account=$(id -un)
home="$scratch/home"
mkdir -p "$home"
if [ "$(id -u)" -eq 0 ]; then
    account=nobody
    runner=(runuser -u nobody --)
    chown nobody "$home"
fi

step "lintian"
cp "$program" "$data" "$scratch/" && chmod 644 "$scratch"/*.deb
lintian_status=0
"${runner[@]}" env HOME="$home" lintian --info --display-info --fail-on error \
    "$scratch/$(basename "$program")" "$scratch/$(basename "$data")" || lintian_status=$?
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors (above)"
echo "lintian: no errors"

step "Libraries opened at first use against the Depends closure"
depends=$(dpkg-deb -f "$program" Depends | tr ',|' '\n\n' | sed -E 's/\(.*\)//; s/[[:space:]]//g' \
    | grep -v '^daktilon-data$' | sort -u)
grep -q . <<< "$depends" || fail "$(basename "$program") has no Depends"
# shellcheck disable=SC2086
closure=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances $depends 2>/dev/null | grep -v '^ ' | sed 's/:.*//' | sort -u)
while read -r _ _ soname _ package; do
    path=$(/sbin/ldconfig -p | awk -v n="$soname" '$1 == n && /x86-64/ { print $NF; exit }')
    [ -n "$path" ] || fail "$soname is not installed here, so its package cannot be checked"
    owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | head -n 1 | cut -d: -f1) \
        || owner=$(dpkg -S "$path" 2>/dev/null | head -n 1 | cut -d: -f1) || owner=
    [ -n "$owner" ] || fail "no package owns $path ($soname)"
    grep -qx "$owner" <<< "$closure" || fail "$soname comes from $owner, which the Depends of $(basename "$program") do not pull in"
    printf '  %-24s %-22s in the closure (listed as %s)\n' "$soname" "$owner" "$package"
done < <(grep -vE '^[[:space:]]*(#|$)' src/platform/LateLibraries.txt)

step "Installing with apt-get"
installed_before=$(dpkg-query -W -f='${Status}' daktilon 2>/dev/null | grep -c "install ok installed" || true)
[ "$installed_before" -eq 0 ] || echo "daktilon was installed already: it is replaced now and removed at the end"
remove_packages() {
    "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 purge -y -qq daktilon daktilon-data >/dev/null 2>&1 || true
}
trap 'remove_packages; cleanup_scratch' EXIT
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "$(realpath "$program")" "$(realpath "$data")"
if [ ! -x /usr/bin/daktilon ] || [ ! -f /usr/share/daktilon/Sys/upr1.up ]; then
    fail "the installed files are not where they belong"
fi

step "Starting the installed program under Xvfb"
wm_class=$(sed -n 's/^StartupWMClass=//p' /usr/share/applications/ru.daktilon.Daktilon.desktop)
[ -n "$wm_class" ] || fail "the desktop entry has no StartupWMClass"
# Inside the virtual X server: wait for a mapped normal window of the program (the splash is not
# one), then read what a task bar reads from it.
probe='
daktilon >"$HOME/daktilon.log" 2>&1 &
pid=$!
for _ in $(seq 1 600); do
    kill -0 $pid 2>/dev/null || { echo "the program ended:"; cat "$HOME/daktilon.log"; exit 1; }
    for w in $(xwininfo -root -children | grep -F "(\"$1\" " | awk "{ print \$1 }"); do
        xwininfo -id "$w" | grep -q "Map State: IsViewable" || continue
        xprop -id "$w" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_NORMAL || continue
        echo "main window $w: $(xprop -id "$w" _NET_WM_NAME | cut -d= -f2-)"
        echo "WM_CLASS:$(xprop -id "$w" WM_CLASS | cut -d= -f2-)"
        xprop -id "$w" _NET_WM_ICON | grep -o "Icon ([0-9]* x [0-9]*)" | tr "\n" " "; echo
        kill $pid; wait $pid 2>/dev/null
        exit 0
    done
    sleep 0.1
done
echo "no main window within 60 s:"; cat "$HOME/daktilon.log"; kill $pid; exit 1
'
report=$("${runner[@]}" env -i PATH=/usr/bin:/bin HOME="$home" LANG=C.UTF-8 \
    xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$probe" probe "$wm_class") \
    || fail "the installed program did not show its main window as $account: $report"
printf '  %s\n' "${report//$'\n'/$'\n'  }"
grep -q "^WM_CLASS: \"$wm_class\"," <<< "$report" || fail "WM_CLASS does not begin with StartupWMClass $wm_class"
grep -q "Icon (16 x 16)" <<< "$report" || fail "the window has no icon"
[ -d "$home/.local/share/daktilon/Sys" ] || fail "the program made no folder of the user's own"
echo "started as $account; the user's data in ~/.local/share/daktilon"

step "Removing"
remove_packages
trap cleanup_scratch EXIT
for left in /usr/bin/daktilon /usr/share/daktilon /usr/share/doc/daktilon /usr/share/doc/daktilon-data; do
    [ ! -e "$left" ] || fail "$left is left after the packages were removed"
done
echo "check-package: the packages in $out build, pass lintian, install, start and remove cleanly"
