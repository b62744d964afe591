#!/usr/bin/env bash
# run.sh: runs the fuzz targets built in build-fuzz side by side, each for SECONDS (10 by default)
# from its seeds (build-fuzz/fuzz/seeds/KIND) and the inputs it found before, which it keeps in
# build-fuzz/fuzz/corpus/KIND. A crash, a sanitizer report, a hang or a finding of the target
# itself stops that target, leaves the input in build-fuzz/fuzz/artifacts/KIND/ and fails the run.
#   fuzz/run.sh [SECONDS [KIND...]]     KIND: map, save, career, model, text, ... (default: all)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
[ $# -gt 0 ] && shift
dir=build-fuzz/fuzz
kinds=("$@")
if [ ${#kinds[@]} -eq 0 ]; then
  for t in "$dir"/fuzz_*; do kinds+=("${t##*/fuzz_}"); done
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
declare -A pid
for k in "${kinds[@]}"; do
  mkdir -p "$dir/corpus/$k" "$dir/artifacts/$k" "$dir/logs"
  "$dir/fuzz_$k" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$dir/artifacts/$k/" "$dir/corpus/$k" "$dir/seeds/$k" > "$dir/logs/$k.log" 2>&1 &
  pid[$k]=$!
done
failed=()
for k in "${kinds[@]}"; do
  if wait "${pid[$k]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: //p' "$dir/logs/$k.log")
    echo "fuzz $k: ${runs:-0} inputs, nothing found"
  else
    failed+=("$k")
  fi
done
for k in "${failed[@]}"; do
  echo "fuzz $k FAILED (log $dir/logs/$k.log, input in $dir/artifacts/$k/):"
  grep -E "ERROR|runtime error|^fuzz:|SUMMARY|Test unit written|#[0-9]+ 0x" "$dir/logs/$k.log" | head -n 30
done
[ ${#failed[@]} -eq 0 ]
