#!/usr/bin/env bash
# Plays the game. With a display: the game in a window. Without one: the headless demo,
# which plays the scripted playthroughs and writes screenshots into out/.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
if { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; } && [ -x build/bin/pebblebrook ]; then
  # A display is there: the game in a window (F11 full screen; Escape and the close button
  # ask a grown-up's question before the game ends). Options such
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
  # The whole game at a glance: a row for each scene, in the order a child meets them, of its
  # key moments from the playthroughs above.
  o=out
  build/bin/pebblebrook-sheet out/game-sheet.png --width 240 \
    --row $o/menu/menu-1-start.png $o/menu/menu-2-notice.png \
    --row $o/drive-to-mall/mall-1-start.png $o/drive-to-mall/mall-2-on-the-road.png $o/drive-to-mall/mall-6-arrived.png \
    --row $o/shopping/shopping-1-dark.png $o/shopping/shopping-2-light.png $o/shopping/shopping-3-travelling.png \
          $o/shopping/shopping-4-burst.png $o/shopping/shopping-5-end.png \
    --row $o/drive-home/home-1-start.png $o/drive-home/home-2-on-the-road.png $o/drive-home/home-6-arrived.png \
    --row $o/door/door-1-start.png $o/door/door-2-opening.png $o/door/door-3-walking.png $o/door/door-4-inside.png \
    --row $o/indoor/indoor-1-start.png $o/indoor/indoor-2-walking.png $o/indoor/indoor-3-dropped.png $o/indoor/indoor-4-end.png \
    --row $o/selection/selection-1-choices.png $o/selection/selection-2-hand-wash.png \
    --row $o/handwash/hand-wash-01-start.png $o/handwash/hand-wash-04-on-table.png $o/handwash/hand-wash-05-pouring.png \
          $o/handwash/hand-wash-07-scrubbing.png $o/handwash/hand-wash-10-rubbing.png $o/handwash/hand-wash-99-done.png \
    --row $o/machine/machine-01-start.png $o/machine/machine-03-whites-in.png $o/machine/machine-04-white-powder.png \
          $o/machine/machine-06-whites-washing.png $o/machine/machine-10-colours-filling.png $o/machine/machine-12-done.png \
    --row $o/drying/drying-01-start.png $o/drying/drying-03-whites-hang.png $o/drying/drying-04-all-hang.png \
          $o/drying/drying-05-sunset.png $o/drying/drying-06-night.png $o/drying/drying-08-done.png \
    --row $o/pressing/pressing-01-start.png $o/pressing/pressing-02-to-stand.png $o/pressing/pressing-03-steam.png \
          $o/pressing/pressing-05-hung.png $o/pressing/pressing-06-burst.png $o/pressing/pressing-08-photo.png \
    --row $o/photo/photo-1-finish.png $o/game-hand/photo.png $o/game-machine/photo.png \
    2>out/game-sheet.txt && echo "The whole game at a glance: out/game-sheet.png"
  echo "Screenshots, contact sheets, photos and traces are in out/."
  if [ ${#failed[@]} -ne 0 ]; then
    echo "These playthroughs stopped early: ${failed[*]}"
    exit 1
  fi
else
  echo "The game cannot be played yet: the headless runner is not built in this version."
fi
