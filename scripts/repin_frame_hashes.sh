#!/usr/bin/env bash
# Rewrites frame hashes pinned with the earlier frame hash (FNV-1a, 64-bit, a pixel word at a time)
# into the present one (XXH3, 64-bit), each from the same frame.
#
#   bash scripts/repin_frame_hashes.sh [BUILD_DIR] [CTEST_REGEX]
#
# The tests are run with GORSIN_HASH_PAIRS set: the headless back end then writes, for every frame
# it hashes (presented or handed to plat::headless::HashFrame, in the tests and in the programs
# they start), the frame's earlier and present hash on one line. Every tracked file of the tree is
# then searched for 64-bit hex values (0x and 9 to 16 digits, or a bare word of 16 digits, as the
# frame log writes them); a value that is the earlier hash of a frame of the run is replaced by
# that frame's present hash. A value with no pair, or with two different present hashes, is left
# as it is and listed. Tests that stop at a pinned value do not reach their later frames, so the
# build, the run of the tests that failed and the rewrite are repeated until a pass rewrites
# nothing; then the tests that still fail are run once more and shown. BUILD_DIR defaults to build
# (configured already); CTEST_REGEX limits the first run (all tests by default). With
# REPIN_NO_BUILD=1 nothing is built: the tests are those built already, run as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
regex=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

select=()
[ -n "$regex" ] && select=(-R "$regex")

# The rewrite: the tracked files' names on stdin, the pairs' file the argument; prints how many
# values it rewrote.
cat >"$work/rewrite.py" <<'EOF'
import re, sys

pairs = {}
news = set()
for line in open(sys.argv[1]):
    words = line.split()
    if len(words) != 2:
        continue
    old, new = int(words[0], 16), int(words[1], 16)
    pairs.setdefault(old, set()).add(new)
    news.add(new)

# A C++ literal may carry its u, l, ul or ull suffix.
value = re.compile(rb'(?<![0-9A-Za-z_])(?:(0[xX])([0-9a-fA-F]{9,16})(?=[uUlL]*(?![0-9A-Za-z_]))|([0-9a-fA-F]{16})(?![0-9A-Za-z_]))')
changed = 0
unpaired = []
for path in sys.stdin.buffer.read().split(b'\0'):
    if not path:
        continue
    try:
        text = open(path, 'rb').read()
    except (IsADirectoryError, FileNotFoundError):
        continue
    if b'\0' in text:
        continue  # not a text file
    edits = 0

    def rewrite(m):
        global edits
        digits = m.group(2) or m.group(3)
        v = int(digits, 16)
        if v in news:
            return m.group(0)  # a present hash already
        got = pairs.get(v)
        if got is None or len(got) != 1:
            if len(digits) == 16:
                line = text.count(b'\n', 0, m.start()) + 1
                why = 'two frames' if got else 'no pair'
                unpaired.append('%s:%d: %s (%s)' % (path.decode(), line, m.group(0).decode(), why))
            return m.group(0)
        edits += 1
        new = '%016x' % next(iter(got))
        return (m.group(1) + new.encode()) if m.group(1) else new.encode()

    out = value.sub(rewrite, text)
    if edits:
        open(path, 'wb').write(out)
        changed += edits
        print('repin: %s: %d rewritten' % (path.decode(), edits), file=sys.stderr)
for u in unpaired:
    print('repin: left: ' + u, file=sys.stderr)
print(changed)
EOF

build_tree() { [ "${REPIN_NO_BUILD:-0}" = 1 ] || cmake --build "$build" -j3 >/dev/null; }

for pass in 1 2 3 4 5 6; do
  build_tree
  : >"$work/pairs"
  # After the first pass only the tests that failed in the one before are run again.
  [ "$pass" -gt 1 ] && select=(--rerun-failed)
  GORSIN_HASH_PAIRS="$work/pairs" ctest --test-dir "$build" -j3 "${select[@]}" --timeout 600 >"$work/ctest.log" 2>&1 || true
  echo "repin: pass $pass: $(sort -u "$work/pairs" | wc -l) frames hashed, $(grep -o "[0-9]* tests failed out of [0-9]*" "$work/ctest.log" || echo "no tests failed")"
  changed=$(git ls-files -z | python3 "$work/rewrite.py" "$work/pairs")
  echo "repin: pass $pass: $changed values rewritten"
  [ "$changed" -eq 0 ] && break
done

# What still fails once nothing more is rewritten (a picture that changed, or a fault of its own).
build_tree
ctest --test-dir "$build" -j3 --rerun-failed --timeout 600 --output-on-failure
