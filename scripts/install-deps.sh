#!/usr/bin/env bash
# Installs every Debian package the project builds, tests and runs with.
# Idempotent; run as root (or through sudo) on Debian 12.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libcgal-dev libeigen3-dev libboost-dev libgmp-dev libmpfr-dev
  liblapack-dev libblas-dev
  libglm-dev freeglut3-dev libglew-dev libglu1-mesa-dev libgl1-mesa-dev
  libgl1-mesa-dri libglx-mesa0 mesa-utils
  libgtest-dev googletest
  xvfb xauth x11-utils xdotool imagemagick libx11-dev
  clang libclang-rt-14-dev
)
demo_packages=(libcgal-demo)

missing=()
for p in "${packages[@]}" "${demo_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${packages[@]}"
# The demo package only brings CGAL's data and example archives.
$SUDO apt-get install -y --no-install-recommends "${demo_packages[@]}"
