#!/usr/bin/env bash
# Runs every fuzz target of a build for a bounded time over its committed corpus.
# A crash, a leak or a sanitizer report fails the run; the input is kept under fuzz/findings.
set -euo pipefail
build=$1 seconds=${2:-20}
root=$(cd "$(dirname "$0")" && pwd)
status=0
for target in "$build"/fuzz/*/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus=$(mktemp -d)
  seeds="$root/corpus/$name"
  [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
  mkdir -p "$root/findings"
  echo "fuzzing $name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -artifact_prefix="$root/findings/$name-" \
        -print_final_stats=0 "$corpus" >"$corpus.log" 2>&1; then
    echo "FUZZ FAILURE in $name:"; tail -n 60 "$corpus.log"; status=1
  fi
  rm -rf "$corpus" "$corpus.log"
done
exit $status
