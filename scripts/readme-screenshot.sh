#!/usr/bin/env bash
# Draws docs/editor.png, the README's picture of the editor at work, by
# playing docs/editor_at_work.txt headless on the sample picture.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target kavora kavora_sample >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp build/release/sample/kavora_sample.bmp "$work/sample.bmp"
# Started in the work folder with a relative name, so that the display
# window's title is the picture's name alone.
(cd "$work" && "$root/build/release/app/kavora" --headless --input "$root/docs/editor_at_work.txt" sample.bmp)
cp "$work/editor.png" docs/editor.png
echo "wrote docs/editor.png"
