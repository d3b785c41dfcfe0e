#!/usr/bin/env bash
# The game on the devices' processor: cross-builds the library, the headless runner and the
# test suites for arm64 (build-arm64/), runs every suite under qemu, then plays every script
# of scripts/play/ under qemu with the arm64 runner and natively with the x86-64 runner and
# requires the same screenshots, written files and traces, byte for byte. Exits non-zero on
# any failure or difference, naming it. Before that it compiles (no link) the sources only the
# Android library builds for arm64, against Debian's Android headers (tests/android).
#
# Needs the x86-64 build first (test.sh makes it): its runner is the one compared with, and
# its generated assets are the ones both play with. PB_X86_BUILD names that build directory
# (default build). PB_ARM64_DRAWN lists the scripts also played drawing every frame, as a
# device does (default: the two whole games, which pass through every scene; "all" for
# every script).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh arm64

jobs=$(nproc)
x86=${PB_X86_BUILD:-build}
x86_runner="$PWD/$x86/bin/pebblebrook-headless"
assets="$PWD/$x86/assets"
if [ ! -x "$x86_runner" ] || [ ! -d "$assets" ]; then
  echo "arm64: the x86-64 build with its runner and assets is needed first ($x86/)" >&2
  exit 2
fi

started=$SECONDS
echo "== arm64: cross build =="
# No desktop game, JNI library, benchmarks or asset generation: the suites and the runner only.
cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPB_DESKTOP=OFF -DPB_JNI=OFF -DPB_BENCH=OFF -DPB_ASSETS=OFF \
  -DPB_ASSET_DIR="$assets" -DPB_ANDROID_CHECK=ON
cmake --build build-arm64 -j "$jobs"
echo "== arm64: the Android flavour compiles =="
cmake --build build-arm64 -j "$jobs" --target android_compile_check
built=$SECONDS

echo "== arm64: tests under qemu =="
# ctest runs every test program, and the listing of its cases, through the toolchain's
# emulator; the playthrough tests start the runner through it too.
(cd build-arm64 && ctest --output-on-failure -j "$jobs" --timeout 1200)
tested=$SECONDS

echo "== arm64: playthroughs under qemu, against x86-64's =="
drawn=()
for name in ${PB_ARM64_DRAWN:-game-hand game-machine}; do drawn+=(--drawn "$name"); done
scripts/compare-playthroughs.sh --jobs "$jobs" --assets "$assets" "${drawn[@]}" \
  "$x86_runner" "qemu-aarch64-static $PWD/build-arm64/bin/pebblebrook-headless"
echo "arm64: built in $((built - started)) s, suites in $((tested - built)) s, playthroughs in" \
  "$((SECONDS - tested)) s"
