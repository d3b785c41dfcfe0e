#!/usr/bin/env bash
# compare-playthroughs.sh [options] RUNNER_A RUNNER_B
# Plays every script of scripts/play/ with two headless runners, the same way, and compares
# what they made: every screenshot and every file the game wrote byte for byte, the traces
# with the runs' own directories masked, and the exit statuses. Prints each difference by
# name and exits 1 on any (or when a playthrough stops early), 0 when all are the same.
#
# A RUNNER is the command that starts a runner: its path, after an emulator when it needs one,
# e.g. "qemu-aarch64-static build-arm64/bin/pebblebrook-headless" (split at blanks; paths
# from the directory it is called in).
# Options:
#   --drawn NAME   also play script NAME drawing every frame, as a device does (may be given
#                  more than once; "all" for every script). Otherwise frames are drawn only
#                  for the shots (--no-draw), as run.sh's demo plays them.
#   --size WxH     window size for both (default: the runners' own, 960x640)
#   --assets DIR   asset root for both (default: each runner's build's)
#   --jobs N       plays at once (default: the number of processors)
#   --out DIR      keep the plays in DIR/a and DIR/b (default: a temporary directory, removed)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)

usage() { sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2; }

drawn=()
size=""
assets=""
jobs=$(nproc)
out=""
while [ $# -gt 0 ]; do
  case "$1" in
    --drawn) [ $# -ge 2 ] || usage; drawn+=("$2"); shift 2 ;;
    --size) [ $# -ge 2 ] || usage; size=$2; shift 2 ;;
    --assets) [ $# -ge 2 ] || usage; assets=$2; shift 2 ;;
    --jobs) [ $# -ge 2 ] || usage; jobs=$2; shift 2 ;;
    --out) [ $# -ge 2 ] || usage; out=$2; shift 2 ;;
    -h|--help) usage ;;
    -*) echo "compare-playthroughs: unknown option $1" >&2; usage ;;
    *) break ;;
  esac
done
[ $# -eq 2 ] || usage
read -r -a runner_a <<<"$1"
read -r -a runner_b <<<"$2"

if [ -z "$out" ]; then
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
fi
out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")
rm -rf "$out/a" "$out/b"
mkdir -p "$out/a" "$out/b"

common=(--auto-host)
[ -n "$size" ] && common+=(--size "$size")
[ -n "$assets" ] && common+=(--assets "$assets")

# The plays: NAME (the script's) or NAME.drawn, each with its options.
plays=()
for script in "$repo"/scripts/play/*.txt; do
  name=$(basename "$script" .txt)
  plays+=("$name")
  for d in "${drawn[@]}"; do
    if [ "$d" = all ] || [ "$d" = "$name" ]; then
      plays+=("$name.drawn")
      break
    fi
  done
done

# Plays PLAY with runner SIDE (a or b) into $out/SIDE/PLAY; its exit status goes to rc.
play() {
  local side=$1 id=$2
  local name=${id%.drawn} dir="$out/$side/$id"
  local -a runner opts=("${common[@]}")
  if [ "$side" = a ]; then runner=("${runner_a[@]}"); else runner=("${runner_b[@]}"); fi
  [ "$id" = "$name" ] && opts+=(--no-draw)
  mkdir -p "$dir/shots"
  local rc=0
  "${runner[@]}" --script "$repo/scripts/play/$name.txt" --trace "$dir/trace.jsonl" --shots "$dir/shots" \
    --writable "$dir/writable" "${opts[@]}" >"$dir/stdout.txt" 2>"$dir/stderr.txt" || rc=$?
  echo "$rc" >"$dir/rc"
}

running=0
for id in "${plays[@]}"; do
  for side in a b; do
    play "$side" "$id" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
      wait -n
      running=$((running - 1))
    fi
  done
done
wait

# The trace with this run's own directory in place of its path, so the two sides compare.
masked_trace() {
  local dir=$1
  local escaped
  escaped=$(printf '%s' "$dir" | sed 's/[][\.*^$#]/\\&/g')
  sed "s#$escaped#<run>#g" "$dir/trace.jsonl"
}

status=0
differ() { echo "DIFF $*"; status=1; }
shots=0
files=0
for id in "${plays[@]}"; do
  a="$out/a/$id" b="$out/b/$id"
  rc_a=$(cat "$a/rc") rc_b=$(cat "$b/rc")
  if [ "$rc_a" != 0 ] || [ "$rc_b" != 0 ]; then
    echo "STOPPED $id: exit status $rc_a (A) and $rc_b (B); last lines of their errors:"
    tail -n 2 "$a/stderr.txt" "$b/stderr.txt" | sed 's/^/  /'
    status=1
  fi
  # Screenshots and the files the game wrote (settings, photos), both ways round.
  for kind in shots writable; do
    listing_a=$(cd "$a/$kind" 2>/dev/null && find . -type f | sort)
    listing_b=$(cd "$b/$kind" 2>/dev/null && find . -type f | sort)
    if [ "$listing_a" != "$listing_b" ]; then
      differ "$id/$kind: the runners wrote different files:"
      diff <(echo "$listing_a") <(echo "$listing_b") | sed -n 's/^[<>]/  &/p'
    fi
    while IFS= read -r f; do
      [ -n "$f" ] || continue
      [ -f "$b/$kind/$f" ] || continue
      if [ "$kind" = shots ]; then shots=$((shots + 1)); else files=$((files + 1)); fi
      cmp -s "$a/$kind/$f" "$b/$kind/$f" || differ "$id/$kind/${f#./}"
    done <<<"$listing_a"
  done
  if [ ! -f "$a/trace.jsonl" ] || [ ! -f "$b/trace.jsonl" ]; then
    differ "$id: a trace is missing"
  elif ! cmp -s <(masked_trace "$a") <(masked_trace "$b"); then
    differ "$id/trace.jsonl, first lines that differ:"
    diff <(masked_trace "$a") <(masked_trace "$b") | head -n 4 | cut -c 1-300 | sed 's/^/  /'
  fi
done

if [ "$status" -eq 0 ]; then
  echo "compare-playthroughs: ${#plays[@]} plays the same: $shots screenshots, $files written files and the traces"
fi
exit "$status"
