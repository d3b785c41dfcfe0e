#!/usr/bin/env bash
# The one list of system packages the project needs, for building, generating the assets,
# testing and playing. Installs only what is missing; refreshes the package lists only when
# something must be installed. `deps.sh arm64` adds what the arm64 cross build, its runs
# under emulation and the Android compile check need (scripts/arm64.sh asks for it).
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libjansson-dev libpng-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev fonts-dejavu-core
  festival festvox-us-slt-hts sox libsox-fmt-mp3 lame
  pocketsphinx pocketsphinx-en-us
  libsdl2-dev libsdl2-mixer-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  openjdk-17-jdk-headless
  clang-14 libfuzzer-14-dev libclang-rt-14-dev
  xvfb x11-apps imagemagick xfonts-base xdg-utils xdotool libx11-dev
  desktop-file-utils appstream dpkg-dev lintian
)

# The cross compilers, the emulator, Debian's Android headers and Mesa's GLES2/EGL headers run
# or sit on this machine; the libraries the arm64 programs link come as :arm64 packages of the
# multiarch archive.
cross_packages=(
  g++-aarch64-linux-gnu qemu-user-static
  android-platform-frameworks-native-headers android-liblog-dev libgles-dev libegl-dev
)
arm64_packages=(
  libpng-dev:arm64 libjansson-dev:arm64 zlib1g-dev:arm64
  libgtest-dev:arm64 libgmock-dev:arm64 libstdc++6:arm64
)
add_arm64=0
if [ "${1:-}" = arm64 ]; then
  packages+=("${cross_packages[@]}" "${arm64_packages[@]}")
  dpkg --print-foreign-architectures | grep -qx arm64 || add_arm64=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "deps: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# The :arm64 libraries need the architecture known to dpkg before the lists are refreshed.
# Installing them may move the machine's own libc6 and zlib to the same point release.
if [ "$add_arm64" -eq 1 ]; then
  $sudo dpkg --add-architecture arm64
fi
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
