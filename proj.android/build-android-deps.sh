#!/usr/bin/env bash
# Builds the two libraries the game needs beside the NDK's own (jansson and libpng; zlib comes
# with the NDK) for every ABI the app ships, as static libraries installed under DEST/<abi>,
# which the app's build reads through -Ppebblebrook.androidDeps=DEST.
#
#   proj.android/build-android-deps.sh NDK_DIR JANSSON_SOURCE LIBPNG_SOURCE DEST
#
# The sources are the unpacked source trees of jansson (2.14) and libpng (1.6), for example
# Debian's source packages: `apt-get source jansson libpng1.6` (with a deb-src line enabled).
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 NDK_DIR JANSSON_SOURCE LIBPNG_SOURCE DEST" >&2
  exit 2
fi
ndk=$(cd "$1" && pwd)
jansson=$(cd "$2" && pwd)
libpng=$(cd "$3" && pwd)
mkdir -p "$4"
dest=$(cd "$4" && pwd)
toolchain="$ndk/build/cmake/android.toolchain.cmake"
[ -f "$toolchain" ] || { echo "no NDK toolchain file at $toolchain" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for abi in arm64-v8a armeabi-v7a x86_64; do
  common=(-DCMAKE_TOOLCHAIN_FILE="$toolchain" -DANDROID_ABI="$abi" -DANDROID_PLATFORM=android-21
          -DCMAKE_BUILD_TYPE=Release -DCMAKE_POSITION_INDEPENDENT_CODE=ON
          -DCMAKE_INSTALL_PREFIX="$dest/$abi")
  cmake -S "$jansson" -B "$work/jansson-$abi" "${common[@]}" \
    -DJANSSON_BUILD_SHARED_LIBS=OFF -DJANSSON_BUILD_DOCS=OFF -DJANSSON_EXAMPLES=OFF -DJANSSON_WITHOUT_TESTS=ON
  cmake --build "$work/jansson-$abi" --target install -j "$(nproc)"
  cmake -S "$libpng" -B "$work/libpng-$abi" "${common[@]}" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
  cmake --build "$work/libpng-$abi" --target install -j "$(nproc)"
done
echo "device libraries in $dest"
