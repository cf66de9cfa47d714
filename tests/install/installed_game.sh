# installed_game.sh: what the install tests check of an installed game, sourced by them.
# The caller sets: work (a scratch folder), bindir, libdir (the private folder) and datadir (the
# install layout, relative to the prefix), and the input script `input`.

fail() {
  echo "install test: $*" >&2
  exit 1
}

runpath() { readelf -d "$1" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]/\2/p'; }

# check_installed PREFIX: exactly the program, its three libraries in the private folder (none in
# the linker's search path), the desktop entry and the icon; the program finding the libraries
# through an RPATH from $ORIGIN, the battle library the platform library beside itself, and no
# empty or relative run-path entry anywhere.
check_installed() {
  local prefix=$1
  local expected found
  expected=$(printf '%s\n' "$bindir/gorsin" "$libdir/libbrevant.so" "$libdir/libgorsin-platform.so" \
    "$libdir/libtresmol.so" "$datadir/applications/gorsin.desktop" \
    "$datadir/icons/hicolor/128x128/apps/gorsin.png" | sort)
  found=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
  [ "$found" = "$expected" ] || fail "installed files differ from the expected ones:
$(diff <(echo "$expected") <(echo "$found") || true)"
  local toLibs
  toLibs=$(realpath -m --relative-to="/$bindir" "/$libdir")
  [ "$(runpath "$prefix/$bindir/gorsin")" = "\$ORIGIN/$toLibs" ] ||
    fail "$bindir/gorsin's RPATH is '$(runpath "$prefix/$bindir/gorsin")', '\$ORIGIN/$toLibs' expected"
  [ "$(runpath "$prefix/$libdir/libbrevant.so")" = '$ORIGIN' ] ||
    fail "libbrevant.so's RPATH is '$(runpath "$prefix/$libdir/libbrevant.so")'"
  bash "$(dirname "${BASH_SOURCE[0]}")/check_run_paths.sh" "$prefix" >/dev/null || fail "a run path of $prefix is refused"

  local desktop=$prefix/$datadir/applications/gorsin.desktop
  grep -qx 'Exec=gorsin' "$desktop" || fail "the desktop entry does not start gorsin"
  grep -qx 'Icon=gorsin' "$desktop" || fail "the desktop entry names no icon gorsin"
  # The icon: a PNG (its signature), 128 x 128 (the IHDR's width and height, big-endian).
  local icon=$prefix/$datadir/icons/hicolor/128x128/apps/gorsin.png
  [ "$(od -An -tx1 -N24 "$icon" | tr -d ' \n')" = "89504e470d0a1a0a0000000d4948445200000080""00000080" ] ||
    fail "the icon is not a 128 x 128 PNG"
}

# play NAME FOLDER PROGRAM [VAR=VALUE...]: runs PROGRAM headless in FOLDER on the input script, with
# the environment of this shell less GORSIN_DATA, XDG_DATA_HOME and LD_LIBRARY_PATH plus the
# VAR=VALUE given; it must end with 18 (the title's exit) without a message box. The frame log is
# $work/NAME.frames, stderr $work/NAME.log, the dynamic loader's report of the files it loaded
# $work/NAME.ld.*.
play() {
  local name=$1 folder=$2 program=$3 code=0
  shift 3
  (cd "$folder" && env -u GORSIN_DATA -u XDG_DATA_HOME -u LD_LIBRARY_PATH GORSIN_BACKEND=headless \
    GORSIN_INPUT="$input" GORSIN_FRAME_LOG="$work/$name.frames" GORSIN_VERBOSE=1 GORSIN_TIME_LIMIT=60000 \
    GORSIN_INSTANCE_DIR="$work" LD_DEBUG=files LD_DEBUG_OUTPUT="$work/$name.ld" "$@" "$program" \
    2>"$work/$name.log") || code=$?
  if [ "$code" -ne 18 ] || grep -q '^\[box\]' "$work/$name.log"; then
    tail -n 30 "$work/$name.log" >&2
    fail "$name: exit code $code (18 expected), message boxes: $(grep -c '^\[box\]' "$work/$name.log" || true)"
  fi
  local frames
  frames=$(wc -l <"$work/$name.frames")
  [ "$frames" -gt 100 ] || fail "$name: only $frames frames were presented"
}

# same_frames NAME OTHER: the two runs presented the same frames.
same_frames() {
  cmp -s "$work/$1.frames" "$work/$2.frames" || fail "$1 presented other frames than $2"
}

# movie_played NAME PREFIX: the run loaded FFmpeg's four libraries (libavutil, libavcodec,
# libavformat, libswscale; the platform library installed in PREFIX loads them when the logo movie
# is first read, the program itself as the loader sees it where the sanitizers stand between),
# each from an absolute path, and its first two seconds, the logo movie's, changed from frame to
# frame.
movie_played() {
  local name=$1 from=$2 library
  for library in libavutil libavcodec libavformat libswscale; do
    grep -hq "file=$library\.so\.[0-9]* \[0\];  dynamically loaded by $from/" "$work/$name".ld.* ||
      fail "$name: $library was not loaded by the program installed in $from"
    grep -hq "calling init: /.*/$library\.so\.[0-9]*$" "$work/$name".ld.* || fail "$name: $library did not start"
  done
  local shown
  shown=$(awk '$2 < 2000 { print $3 }' "$work/$name.frames" | sort -u | wc -l)
  [ "$shown" -ge 10 ] || fail "$name: the logo movie showed $shown different frames"
}
