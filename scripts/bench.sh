#!/usr/bin/env bash
# Builds the game in release mode in a build directory of its own (build-bench), runs the
# benchmarks and prints one line per figure: name, time, and the figure's counters.
#   scripts/bench.sh            everything, the whole-game playthroughs' memory included
#   scripts/bench.sh --quick    without the whole-game playthroughs (half a minute each)
#   scripts/bench.sh REGEX      only the benchmarks whose names match
# Figures vary from run to run by a few per cent; nothing here fails on a time.
set -euo pipefail

cd "$(dirname "$0")/.."
build=build-bench
filter=.
for arg in "$@"; do
  case "$arg" in
    --quick) export PB_BENCH_QUICK=1 ;;
    -h|--help) sed -n '2,7p' "$0"; exit 0 ;;
    *) filter="$arg" ;;
  esac
done

scripts/deps.sh >/dev/null
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPB_BENCH=ON -DPB_DESKTOP=OFF -DPB_JNI=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target asset_pack pebblebrook-headless \
  bench_render bench_frame bench_scenes >/dev/null

# One row of the console report a benchmark: name, time, unit, cpu time, unit, iterations,
# counters; rows of repeated runs keep their median only.
print_figures() {
  awk '
    /^BM_/ {
      name = $1
      if (name ~ /_(mean|stddev|cv)$/) next
      sub(/\/manual_time$/, "", name); sub(/\/real_time/, "", name); sub(/\/iterations:[0-9]+/, "", name)
      line = sprintf("%-58s %10s %s", name, $2, $3)
      for (i = 7; i <= NF; ++i) line = line ($i ~ /=/ || $(i - 1) ~ /=/ || i == 7 ? "  " : " ") $i
      print line
    }'
}

# The game prints to its standard output, so the figures go through a file.
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
for bench in bench_render bench_frame bench_scenes; do
  "$build/bin/$bench" --benchmark_filter="$filter" --benchmark_out="$out" --benchmark_out_format=console --benchmark_color=false \
    >/dev/null 2>&1 || echo "$bench: exit $?"
  print_figures <"$out"
done
