#!/usr/bin/env bash
# Builds the release editor and starts it: ./run.sh [options] [file.bmp]
set -euo pipefail
cd "$(dirname "$0")"
# ./run.sh --web [PORT]: the editor in a web page, built when needed and
# served on 127.0.0.1 (port 8080 by default).
if [[ ${1:-} == --web ]]; then
  scripts/build-web.sh
  exec scripts/serve-web.py build/web "${2:-8080}"
fi
# Without a display the window could not be seen: say so before building.
if [[ -z ${DISPLAY:-}${WAYLAND_DISPLAY:-}${SDL_VIDEODRIVER:-} ]]; then
  windowless=0
  for arg in "$@"; do
    case $arg in --headless | --help | -h | --version) windowless=1 ;; esac
  done
  if ((!windowless)); then
    echo "kavora: no display to open a window on (DISPLAY is not set); use --headless to run without one" >&2
    exit 1
  fi
fi
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target kavora kavora_sample
# With no image named, the editor opens the sample picture drawn at build time.
named=0
value=0
for arg in "$@"; do
  if ((value)); then value=0; continue; fi
  case $arg in
    --screen | --scale | --system | --screenshot | --input) value=1 ;;
    -*) ;;
    *) named=1 ;;
  esac
done
if ((named)); then
  exec build/release/app/kavora "$@"
fi
exec build/release/app/kavora "$@" build/release/sample/kavora_sample.bmp
