#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build side by side for a bounded time each and reports the
# executions per target; a target that crashes, leaks or trips a sanitizer fails the run, with
# its report and the input that did it.
#   tests/fuzz/run-fuzzers.sh BUILD_DIR [SECONDS]     (SECONDS defaults to PB_FUZZ_SECONDS or 30)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
seconds=${2:-${PB_FUZZ_SECONDS:-30}}
out="$build/fuzz-runs"
mkdir -p "$out"

# target name, seed folders beside the committed corpus
targets=(
  "host_message"
  "script_parser:$repo/scripts/play"
  "png_decode:$repo/scripts/play/fixtures"
  "settings_file"
)

pids=()
names=()
for entry in "${targets[@]}"; do
  name=${entry%%:*}
  extra=()
  [[ "$entry" == *:* ]] && extra=("${entry#*:}")
  [ -f "$here/$name.dict" ] && extra+=("-dict=$here/$name.dict")
  work="$out/$name-corpus"
  mkdir -p "$work"
  rm -f "$out/$name".crash-* "$out/$name".leak-* "$out/$name".timeout-* "$out/$name".oom-*
  # The target's own log lines go nowhere (close_fd_mask=2); libFuzzer's lines and any
  # report are in the log, and a failing input is kept beside it.
  "$build/bin/fuzz_$name" "$work" "$here/corpus/$name" "${extra[@]}" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=3072 -max_len=1100000 \
    -close_fd_mask=2 -print_final_stats=1 -artifact_prefix="$out/$name." \
    >"$out/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done

status=0
for i in "${!pids[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$name.log" | tail -1)
    echo "fuzz $name: ${runs:-?} executions in ${seconds} s, no fault"
  else
    status=1
    echo "fuzz $name: FAILED"
    tail -n 40 "$out/$name.log"
    for input in "$out/$name".crash-* "$out/$name".leak-* "$out/$name".timeout-* "$out/$name".oom-*; do
      [ -e "$input" ] || continue
      echo "-- reproducing with $input (the target's own report) --"
      "$build/bin/fuzz_$name" "$input" 2>&1 | tail -n 60 || true
    done
  fi
done
exit $status
