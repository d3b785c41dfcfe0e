#!/usr/bin/env bash
# Installs what is missing, builds, reports how well a speech recogniser hears the spoken
# prompts, and runs every test: each fuzz target for a bounded time, then the suites under the
# address and undefined-behaviour sanitizers, the portable lanes, the installed game, the
# arm64 build under qemu, then the normal build, so that ctest's summary closes the run.
# Longer runs: PB_FUZZ_SECONDS (per fuzz target, default 30) and PB_STORM_SECONDS (simulated
# seconds of touch storm per scene, default 120).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh

jobs=$(nproc)
JAVA_HOME=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")
export JAVA_HOME

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"

# What a speech recogniser hears of every spoken prompt: a report, never a pass mark; it fails
# only when the check itself cannot run.
echo "== speech check =="
build/bin/make-assets --check-speech --table tools/make-assets/assets.tsv \
  --phrases tools/make-assets/phrases.tsv --out build/assets

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DPB_SANITIZE=ON -DPB_BENCH=OFF \
  -DPB_ASSETS=OFF -DPB_ASSET_DIR="$PWD/build/assets"
cmake --build build-asan -j "$jobs"


echo "== fuzzing =="
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPB_FUZZ=ON \
  -DPB_SANITIZE=ON -DPB_DESKTOP=OFF -DPB_JNI=OFF -DPB_BENCH=OFF -DPB_ASSETS=OFF \
  -DPB_ASSET_DIR="$PWD/build/assets" \
  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
cmake --build build-fuzz -j "$jobs" --target fuzz_host_message fuzz_script_parser fuzz_png_decode fuzz_settings_file
tests/fuzz/run-fuzzers.sh build-fuzz "${PB_FUZZ_SECONDS:-30}"

echo "== tests under the sanitizers =="
(cd build-asan && ctest --output-on-failure -j "$jobs" --timeout 600)
echo "== the portable lanes =="
# The drawing every processor but x86 takes, four and eight pixels at a time through the
# generic vector forms, built on x86 too: the render, scene and director suites must pass with
# it, and the drawing library must hold no AVX2 code.
cmake -S . -B build-portable -DCMAKE_BUILD_TYPE=Release -DPB_PORTABLE_LANES=ON -DPB_DESKTOP=OFF -DPB_JNI=OFF \
  -DPB_BENCH=OFF -DPB_ASSETS=OFF -DPB_ASSET_DIR="$PWD/build/assets"
cmake --build build-portable -j "$jobs" --target engine_render_tests engine_scene_tests engine_director_tests
wide=$(objdump -d build-portable/engine/libengine_render.a | { grep -c ymm || true; })
if [ "$wide" != 0 ]; then
  echo "the portable lanes hold AVX2 code ($wide instructions on 256-bit registers)" >&2
  exit 1
fi
for suite in engine_render_tests engine_scene_tests engine_director_tests; do
  build-portable/bin/$suite --gtest_brief=1
done

echo "== install and package =="
# The game as a family installs it: into a moved prefix and from the Debian package, each
# playing a script from its own installed assets.
scripts/install-check.sh build

# The devices' processor: the arm64 cross build's suites and every playthrough under qemu,
# with the same screenshots and traces as the x86-64 runner's (scripts/arm64.sh).
echo "== arm64 =="
scripts/arm64.sh

echo "== tests =="
(cd build && ctest --output-on-failure -j "$jobs" --timeout 600)
