#!/usr/bin/env bash
# install_play_test.sh CMAKE BUILD DEMO_DATA INPUT
# Installs BUILD into a fresh prefix and checks: exactly the program, its three shared libraries,
# the desktop entry and the icon are there; the program and the battle library find their
# libraries through $ORIGIN RPATHs only; then, with the prefix moved elsewhere, the installed
# program plays INPUT (the play check's script: a new game, the town, a talk, the settings page
# and the title's exit) headless on a copy of DEMO_DATA and ends with 18 (the normal end) without
# a message box, presenting the same frames as the build's own program on the same script.
set -euo pipefail
cmake=$1 build=$2 demo=$3 input=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "install test: $*" >&2
  exit 1
}

"$cmake" --install "$build" --prefix "$work/prefix" >"$work/install.log" || { cat "$work/install.log" >&2; fail "cmake --install failed"; }

expected="bin/gorsin
lib/libbrevant.so
lib/libgorsin-platform.so
lib/libtresmol.so
share/applications/gorsin.desktop
share/icons/hicolor/128x128/apps/gorsin.png"
found=$(cd "$work/prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
[ "$found" = "$expected" ] || fail "installed files differ from the expected ones:
$(diff <(echo "$expected") <(echo "$found") || true)"

runpath() { readelf -d "$1" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]/\2/p'; }
[ "$(runpath "$work/prefix/bin/gorsin")" = '$ORIGIN/../lib' ] || fail "bin/gorsin's RPATH is '$(runpath "$work/prefix/bin/gorsin")'"
[ "$(runpath "$work/prefix/lib/libbrevant.so")" = '$ORIGIN' ] || fail "libbrevant.so's RPATH is '$(runpath "$work/prefix/lib/libbrevant.so")'"

grep -qx 'Exec=gorsin' "$work/prefix/share/applications/gorsin.desktop" || fail "the desktop entry does not start gorsin"
grep -qx 'Icon=gorsin' "$work/prefix/share/applications/gorsin.desktop" || fail "the desktop entry names no icon gorsin"
# The icon: a PNG (its signature), 128 x 128 (the IHDR's width and height, big-endian).
icon=$work/prefix/share/icons/hicolor/128x128/apps/gorsin.png
[ "$(od -An -tx1 -N24 "$icon" | tr -d ' \n')" = "89504e470d0a1a0a0000000d4948445200000080""00000080" ] ||
  fail "the icon is not a 128 x 128 PNG"

# Moved after installing: the program must find its libraries beside it, not in the build.
mv "$work/prefix" "$work/moved"

play() {
  local program=$1 name=$2 code=0
  mkdir -p "$work/$name"
  cp -r "$demo/." "$work/$name/data"
  (cd "$work/$name" && env -u LD_LIBRARY_PATH GORSIN_BACKEND=headless GORSIN_DATA="$work/$name/data" \
    GORSIN_INPUT="$input" GORSIN_FRAME_LOG="$work/$name/frames" GORSIN_VERBOSE=1 GORSIN_TIME_LIMIT=60000 \
    "$program" 2>"$work/$name/log") || code=$?
  if [ "$code" -ne 18 ] || grep -q '^\[box\]' "$work/$name/log"; then
    tail -n 30 "$work/$name/log" >&2
    fail "$name: exit code $code (18 expected), message boxes: $(grep -c '^\[box\]' "$work/$name/log" || true)"
  fi
}
play "$work/moved/bin/gorsin" installed
play "$build/bin/gorsin" built
frames=$(wc -l <"$work/installed/frames")
[ "$frames" -gt 100 ] || fail "the installed program presented only $frames frames"
cmp -s "$work/installed/frames" "$work/built/frames" || fail "the installed program presented other frames than the build's"
echo "install test: installed, moved, played $frames frames to the title's exit (18)"
