#!/usr/bin/env bash
# Installs, from Debian's archive, whatever this machine still lacks to build and test the saver.
# Usage: install-deps.sh [core|windows|wine|bench|fuzz|all]...   (default: all)
set -euo pipefail

declare -A groups=(
  [core]="cmake make g++ googletest libgtest-dev pkg-config"
  [windows]="g++-mingw-w64-i686 g++-mingw-w64-x86-64 mingw-w64-i686-dev mingw-w64-x86-64-dev binutils-mingw-w64-i686 binutils-mingw-w64-x86-64 file"
  [wine]="wine wine64 fonts-wine xvfb xdotool x11-apps x11-utils x11-xserver-utils imagemagick fonts-liberation libgl1-mesa-dri openbox"
  [bench]="libbenchmark-dev"
  [fuzz]="clang libclang-rt-14-dev"
)

wanted=()
[ $# -eq 0 ] && set -- all
for g in "$@"; do
  if [ "$g" = all ]; then
    for k in core windows wine bench fuzz; do wanted+=(${groups[$k]}); done
  else
    wanted+=(${groups[$g]:?unknown group $g})
  fi
done

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
