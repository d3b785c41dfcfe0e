#!/usr/bin/env bash
# Plays the game. With a display: the game in a window. Without one: the headless demo,
# which plays the scripted playthroughs and writes screenshots into out/.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
if [ -x build/bin/pebblebrook-headless ]; then
  mkdir -p out
  for script in scripts/play/*.txt; do
    [ -e "$script" ] || continue
    name=$(basename "$script" .txt)
    build/bin/pebblebrook-headless --script "$script" --trace "out/$name.jsonl" --shots "out/$name" --auto-host
  done
  echo "Screenshots and traces are in out/"
else
  echo "The game cannot be played yet: the headless runner is not built in this version."
fi
