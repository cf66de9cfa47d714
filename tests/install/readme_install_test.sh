#!/usr/bin/env bash
# readme_install_test.sh SOURCE INPUT BINDIR LIBDIR DATADIR
# Runs the commands of README.md's "Installing" (its first sh block) as a new player would: on a
# copy of SOURCE's files as a clone has them (git's tracked files, and new ones not ignored), in
# the copy's top folder, with a home folder of their own, so that `~/.local` is a fresh prefix
# and `build` a fresh build folder holding only what those steps build. Then the prefix holds
# the installed game (installed_game.sh), which, started as its desktop entry starts it (`gorsin`
# from the PATH, in the home folder, without GORSIN_DATA), plays INPUT on the data the steps put in
# ~/.local/share/gorsin, as the copy's own build does on its demo folder; and again once the
# prefix is moved.
set -euo pipefail
source=$1 input=$2 bindir=$3 libdir=$4 datadir=$5
source "$(dirname "$0")/installed_game.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/clone" "$work/home"
(cd "$source" && git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
  tar --null -T - -cf -) | tar -C "$work/clone" -xf -
steps=$(awk '/^## Installing/ { on = 1; next } on && /^```sh$/ { block = 1; next }
             block && /^```$/ { exit } block { print }' "$source/README.md")
[ -n "$steps" ] || fail "README.md has no sh block under \"Installing\""
echo "$steps" >"$work/steps.sh"
# The build shares the machine: four jobs at a time (cmake --build reads this).
if ! (cd "$work/clone" && env -u GORSIN_DATA -u XDG_DATA_HOME HOME="$work/home" CMAKE_BUILD_PARALLEL_LEVEL=4 \
  bash -euo pipefail "$work/steps.sh") >"$work/steps.log" 2>&1; then
  tail -n 40 "$work/steps.log" >&2
  fail "README's install steps failed"
fi
prefix=$work/home/.local
# The prefix holds the installed game and the data the steps put there, nothing else.
[ -d "$prefix/share/gorsin" ] || fail "the steps put no data in ~/.local/share/gorsin"
mv "$prefix/share/gorsin" "$work/data"
check_installed "$prefix"
mkdir -p "$prefix/share" && mv "$work/data" "$prefix/share/gorsin"

play desktop "$work/home" gorsin HOME="$work/home" PATH="$prefix/$bindir:$PATH"
movie_played desktop "$prefix"
play built "$work/home" "$work/clone/build/bin/gorsin" GORSIN_DATA="$work/clone/build/demo-data"
same_frames desktop built
mv "$prefix" "$work/home/moved"
mkdir -p "$prefix/share" && mv "$work/home/moved/share/gorsin" "$prefix/share/gorsin"
play moved "$work/home" gorsin HOME="$work/home" PATH="$work/home/moved/$bindir:$PATH"
same_frames moved built
echo "install test: README's install steps built, installed and played the demo from ~/.local/share/gorsin as the desktop entry starts it ($(wc -l <"$work/desktop.frames") frames), and moved"
