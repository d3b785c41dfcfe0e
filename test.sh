#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build, then the same
# suites under the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh

jobs=$(nproc)
JAVA_HOME=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")
export JAVA_HOME

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DPB_SANITIZE=ON -DPB_BENCH=OFF \
  -DPB_ASSETS=OFF -DPB_ASSET_DIR="$PWD/build/assets"
cmake --build build-asan -j "$jobs"

echo "== tests under the sanitizers =="
(cd build-asan && ctest --output-on-failure -j "$jobs" --timeout 600)
echo "== tests =="
(cd build && ctest --output-on-failure -j "$jobs" --timeout 600)
