#!/usr/bin/env bash
# Installs what this project needs to build, test and make its demo data, on a Debian machine.
# Only missing packages are installed; nothing is downloaded from anywhere but Debian's archive.
set -euo pipefail

packages=(
  g++ clang lld clang-format cmake ninja-build pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  liblzo2-dev libsdl2-dev libxxhash-dev
  libavformat-dev libavcodec-dev libswscale-dev
  libfreetype-dev fonts-wqy-zenhei
  sox espeak-ng
  imagemagick ffmpeg
  libclang-rt-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq >/dev/null
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
