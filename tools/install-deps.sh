#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and ./run need; only what is missing,
# so a second run costs a dpkg query and nothing more.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config clang libclang-rt-14-dev lld
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libcurl4-openssl-dev libpcre2-dev libpng-dev libjpeg-dev zlib1g-dev
  xvfb xauth xclip openssl python3 ca-certificates openbox xdotool x11-utils libxcb1-dev
  fonts-wqy-microhei fonts-wqy-zenhei fonts-lxgw-wenkai fonts-arphic-ukai fonts-arphic-uming python3-pil imagemagick
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
