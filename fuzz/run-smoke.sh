#!/usr/bin/env bash
# Runs every fuzz target of a build for a bounded time over its committed corpus, as many at
# once as there are cores (FUZZ_JOBS), each on one core for the whole time.
# A crash, a leak or a sanitizer report fails the run; the input is kept under fuzz/findings.
set -euo pipefail
build=$1 seconds=${2:-20}
root=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$root/findings"

fuzz_one() {  # target: 0 when it ran its time without a finding
  local target=$1 name corpus seeds report
  name=$(basename "$target")
  corpus=$(mktemp -d)
  seeds="$root/corpus/$name"
  [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
  echo "fuzzing $name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -artifact_prefix="$root/findings/$name-" \
        -print_final_stats=0 "$corpus" >"$corpus.log" 2>&1; then
    # One write, so that a report does not interleave with another target's lines.
    report=$(printf 'FUZZ FAILURE in %s:\n%s' "$name" "$(tail -n 60 "$corpus.log")")
    echo "$report"
    rm -rf "$corpus" "$corpus.log"
    return 1
  fi
  rm -rf "$corpus" "$corpus.log"
}
export -f fuzz_one
export root seconds

targets=()
for target in "$build"/fuzz/*/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] && targets+=("$target")
done
[ ${#targets[@]} -gt 0 ] || exit 0
# xargs exits non-zero when any target failed; every target still runs.
printf '%s\0' "${targets[@]}" | xargs -0 -n 1 -P "${FUZZ_JOBS:-$(nproc)}" bash -c 'fuzz_one "$1"' _
