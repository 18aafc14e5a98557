#!/usr/bin/env bash
# Builds the release editor and starts it: ./run.sh [options] [file.bmp]
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target kavora
exec build/release/app/kavora "$@"
