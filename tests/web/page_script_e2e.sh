#!/usr/bin/env bash
# The input script of the end-to-end tests, played by the web page's program
# (in node, on the page's disk) and by the native program in the same
# folder, must give the same saved file and the same screenshot, byte for
# byte: page_script_e2e.sh NATIVE_KAVORA SITE PICTURE
set -euo pipefail
kavora=$1
site=$2
picture=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/work_folder.sh"

play() {  # play NAME COMMAND...: results in $work/NAME
  local name=$1 run=$work/run
  shift
  rm -rf "$run"
  mkdir -p "$run" "$work/$name"
  cp "$picture" "$run/in.bmp"
  # The script lies in the folder: the page reads only its own disk.
  cp "$here/../e2e/invert_and_save.txt" "$run/script.txt"
  local status=0
  (cd "$run" && timeout 120 "$@" --headless --screen 640x480 --input "$run/script.txt" in.bmp) \
    >"$work/$name/program.log" 2>&1 || status=$?
  [[ $status -eq 0 ]] || fail "$name: the script ended with $status: $(cat "$work/$name/program.log")"
  [[ -s $run/out.bmp && -s $run/shot.png ]] || fail "$name: no saved file or screenshot"
  mv "$run/out.bmp" "$run/shot.png" "$work/$name/"
}

play native "$kavora"
play page node "$here/page_in_node.js" "$site" "$work/run"
cmp -s "$work/native/out.bmp" "$work/page/out.bmp" || fail "the saved files differ between native and the page"
cmp -s "$work/native/shot.png" "$work/page/shot.png" || fail "the screenshots differ between native and the page"
echo "page_script_e2e: the page saved and showed the same bytes as the native program"
