#!/usr/bin/env bash
# install_play_test.sh CMAKE BUILD DEMO_DATA INPUT BINDIR LIBDIR DATADIR
# Installs BUILD into a fresh prefix and checks what is there (installed_game.sh: the program in
# BINDIR, its three libraries in the private folder LIBDIR, the desktop entry and the icon in
# DATADIR; RPATHs from $ORIGIN only); then, with the prefix moved elsewhere, the installed program
# plays INPUT (the play check's script: the logo movie, a new game, the town, a talk, the settings
# page and the title's exit) headless on a copy of DEMO_DATA named by GORSIN_DATA, and ends with 18
# (the normal end) without a message box, loading FFmpeg's libraries for the movie and presenting
# the same frames as the build's own program on the same script. Moved once more, it plays the
# same as its desktop entry starts it: `gorsin` from the PATH, in the home folder, no GORSIN_DATA,
# the data in ~/.local/share/gorsin.
set -euo pipefail
cmake=$1 build=$2 demo=$3 input=$4 bindir=$5 libdir=$6 datadir=$7
source "$(dirname "$0")/installed_game.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cmake" --install "$build" --prefix "$work/prefix" >"$work/install.log" || { cat "$work/install.log" >&2; fail "cmake --install failed"; }
check_installed "$work/prefix"

# Moved after installing: the program must find its libraries beside it, not in the build.
mv "$work/prefix" "$work/moved"
cp -r "$demo/." "$work/data"
play installed "$work" "$work/moved/$bindir/gorsin" GORSIN_DATA="$work/data"
movie_played installed "$work/moved"
rm -rf "$work/data"
cp -r "$demo/." "$work/data"
play built "$work" "$build/bin/gorsin" GORSIN_DATA="$work/data"
same_frames installed built

mkdir -p "$work/home/.local/share"
mv "$work/moved" "$work/home/.local/prefix"
cp -r "$demo/." "$work/home/.local/share/gorsin"
play desktop "$work/home" gorsin HOME="$work/home" PATH="$work/home/.local/prefix/$bindir:$PATH"
same_frames desktop built
echo "install test: installed, moved, played $(wc -l <"$work/installed.frames") frames to the title's exit (18), the logo movie through FFmpeg; as the desktop entry starts it, the same"
