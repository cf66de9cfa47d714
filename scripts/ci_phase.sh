# Sourced by the CI's scripts. `ci_phase NAME COMMAND...` runs COMMAND and, when GORSIN_CI_TIMES
# names a file, appends to it one line: NAME, then the wall time, the user CPU time and the system
# CPU time in seconds of everything COMMAND ran (the shell's children, waited for, as bash's
# `times` counts them). scripts/ci_time.sh prints these lines as a table.

# Sets ci_phase_now to the children's user and system seconds so far. `times` runs in this shell
# (its output redirected to a file, not captured in a subshell, whose children are its own).
ci_phase_read() {
  local out
  out=$(mktemp)
  times >"$out"
  ci_phase_now=$(awk 'NR == 2 { for (i = 1; i <= 2; i++) { split($i, t, "m"); sub("s", "", t[2]);
    printf "%s ", t[1] * 60 + t[2] } }' "$out")
  rm -f "$out"
}

ci_phase() {
  local name=$1
  shift
  if [ -z "${GORSIN_CI_TIMES:-}" ]; then
    "$@"
    return
  fi
  local start end cpu
  start=$(date +%s.%N)
  ci_phase_read
  cpu=$ci_phase_now
  # Not `"$@" || ...`: that would switch off the callers' `set -e` inside COMMAND. A failure ends
  # the calling script here, as without timing.
  "$@"
  end=$(date +%s.%N)
  ci_phase_read
  awk -v n="$name" -v s="$start" -v e="$end" -v c0="$cpu" -v c1="$ci_phase_now" 'BEGIN {
    split(c0, a, " "); split(c1, b, " ")
    printf "%s %.1f %.1f %.1f\n", n, e - s, b[1] - a[1], b[2] - a[2] }' >>"$GORSIN_CI_TIMES"
}
