#!/usr/bin/env bash
# The one list of system packages the project needs, for building, generating the assets,
# testing and playing. Installs only what is missing; refreshes the package lists only when
# something must be installed.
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
  xvfb x11-apps imagemagick xfonts-base xdg-utils
  desktop-file-utils appstream dpkg-dev lintian
)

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
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
