#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those missing.
# Usage: scripts/install-deps.sh [--bench] [--fuzz] [--web]
#   --bench adds the benchmark peers (OpenCV; ImageMagick for the start-up
#   and first-frame pairs), --fuzz clang with libFuzzer, --web what the web
#   page's build and its tests need (scripts/build-web.sh): emscripten,
#   the tools that unpack and build Debian's source packages of the C
#   libraries, and Chromium with its WebDriver
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libx11-dev libfreetype-dev libfontconfig-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic fonts-ipafont-mincho
  libjpeg-turbo-progs
  gettext
  xvfb xdotool x11-utils x11-apps python3
  desktop-file-utils appstream
  man-db groff-base
)
for option in "$@"; do
  case $option in
    --bench) packages+=(libopencv-dev imagemagick) ;;
    --fuzz) packages+=(clang libclang-rt-14-dev) ;;
    --web) packages+=(emscripten dpkg-dev autoconf automake libtool autotools-dev gperf fontconfig
      chromium chromium-driver python3-selenium) ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
  run=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  run=(sudo)
else
  echo "install-deps: these Debian packages are missing: ${missing[*]}" >&2
  echo "install-deps: run this script as root (or give sudo rights) to install them." >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq
"${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
