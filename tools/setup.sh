#!/usr/bin/env bash
# Installs every Debian package the game needs, then configures and builds the
# requested CMake presets. Used by ./play and ./test; safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  cmake ninja-build g++ lld pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  nlohmann-json3-dev libstb-dev libspdlog-dev libfmt-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libvorbis-dev libogg-dev
  fonts-wqy-microhei
  espeak-ng sox libsox-fmt-base python3
  xvfb xauth
)
# Only the fuzz preset builds with clang, for its libFuzzer (a clang older
# than 16 lacks what the standard library's source_location needs).
if [[ " $* " == *" fuzz "* ]]; then
  PACKAGES+=(clang-16 libclang-rt-16-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
fi

jobs=${STORY_JOBS:-$(nproc)}  # STORY_JOBS limits a build that shares the machine
for preset in "$@"; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done
