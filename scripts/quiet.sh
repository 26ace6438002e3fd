#!/usr/bin/env bash
# What `make` shows of a build or of the tests: progress, problems and the summary, not every
# compiled file or passing test. The whole output goes to a log in the build folder.
#
#   scripts/quiet.sh build DIR LABEL [cmake --build options...]
#   scripts/quiet.sh ctest DIR [ctest options...]
#
# Exit status: the build's or ctest's own.
set -uo pipefail
mode="$1"
dir="$2"
shift 2

case "$mode" in
build)
  label="$1"
  shift
  log="$dir/make-$label.log"
  # A quarter at a time while files compile; nothing when all is up to date.
  cmake --build "$dir" "$@" 2>&1 | tee "$log" | awk -v label="$label" '
    /^\[ *[0-9]+%\] (Building|Linking|Generating|Precompiling)/ {
      built = 1
      p = $0; sub(/^\[ */, "", p); sub(/%.*/, "", p); p += 0
      if (p >= step && p < 100) { printf "make: building %s: %d%%\n", label, p; while (step <= p) step += 25 }
    }
    END { if (built) printf "make: built %s\n", label }'
  status=${PIPESTATUS[0]}
  if [ "$status" -ne 0 ]; then
    grep -E -B2 -A8 '(error|Error [0-9]+|undefined reference|No rule to make)' "$log" | head -80
    echo "make: building $label failed (the whole output: $log)"
  fi
  exit "$status"
  ;;
ctest)
  log="$dir/make-test.log"
  # Passing tests count towards a line per tenth; a failing one is shown with its output; the
  # summary (its last lines, "100% tests passed, 0 tests failed out of N" among them) stands.
  (cd "$dir" && ctest "$@") 2>&1 | tee "$log" | awk '
    summary { print; next }
    /^[0-9]+% tests passed/ { summary = 1; print; next }
    /^Test project / || /^ *Start +[0-9]+: / { next }
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
      split($1, n, "/"); done = n[1] + 0; total = n[2] + 0
      if ($0 ~ / Passed +[0-9.]+ sec$/ || $0 ~ /\*\*\*Skipped/) {
        showing = 0
        if (total > 0 && done * 10 >= (shown + 1) * total) {
          while (done * 10 >= (shown + 1) * total) shown++
          if (done < total) printf "make test: %d of %d tests done\n", done, total
        }
        next
      }
      line = $0; gsub(/ \.+ */, " ", line); sub(/^ +/, "", line)
      print line
      showing = 1
      next
    }
    showing || NF { print }'
  status=${PIPESTATUS[0]}
  [ "$status" -eq 0 ] || echo "make test: the whole output is in $log"
  exit "$status"
  ;;
*)
  echo "quiet.sh: build or ctest, not \"$mode\"" >&2
  exit 2
  ;;
esac
