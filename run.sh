#!/usr/bin/env bash
# Plays the game. With a display: the game in a window. Without one: the headless demo,
# which plays the scripted playthroughs and writes screenshots into out/.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
if { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; } && [ -x build/bin/pebblebrook ]; then
  # A display is there: the game in a window (Escape quits, F11 full screen). Options such
  # as --size 1280x853 or --fullscreen are passed on.
  exec build/bin/pebblebrook "$@"
elif [ -x build/bin/pebblebrook-headless ]; then
  # Each playthrough gets out/<name>/: its screenshots, a contact sheet of them, the trace,
  # a fresh writable directory (so no run inherits another's settings) and the final photo.
  # Frames are not drawn between screenshots (each shot is drawn when it is taken), so the
  # demo takes seconds, not the minutes of game time it plays.
  mkdir -p out
  failed=()
  played=()
  for script in scripts/play/*.txt; do
    [ -e "$script" ] || continue
    name=$(basename "$script" .txt)
    dir="out/$name"
    rm -rf "$dir"
    mkdir -p "$dir"
    if build/bin/pebblebrook-headless --script "$script" --trace "$dir/trace.jsonl" --shots "$dir" \
        --sheet "$dir/sheet.png" --writable "$dir/writable" --auto-host --no-draw 2>"$dir/stderr.txt"; then
      played+=("$name")
    else
      failed+=("$name")
      echo "run: $script stopped (see $dir/stderr.txt):"
      tail -n 1 "$dir/stderr.txt"
    fi
    for photo in GalleryImageName.png picture1.png; do
      if [ -f "$dir/writable/$photo" ]; then
        cp "$dir/writable/$photo" "$dir/photo.png"
        break
      fi
    done
  done
  echo "Played: ${played[*]:-none}"
  for name in "${played[@]}" "${failed[@]}"; do
    dir="out/$name"
    shots=$(find "$dir" -maxdepth 1 -name '*.png' ! -name sheet.png ! -name photo.png | wc -l)
    plural=s
    [ "$shots" -eq 1 ] && plural=
    line="  $dir/: $shots screenshot$plural"
    [ -f "$dir/sheet.png" ] && line="$line, contact sheet $dir/sheet.png"
    [ -f "$dir/photo.png" ] && line="$line, final photo $dir/photo.png"
    echo "$line, trace $dir/trace.jsonl"
  done
  echo "Screenshots, contact sheets, photos and traces are in out/."
  if [ ${#failed[@]} -ne 0 ]; then
    echo "These playthroughs stopped early: ${failed[*]}"
    exit 1
  fi
else
  echo "The game cannot be played yet: the headless runner is not built in this version."
fi
