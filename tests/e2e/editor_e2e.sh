#!/usr/bin/env bash
# End-to-end: the editor on a BMP file on the SDL backend under a virtual X
# server, driven by real X input (xdotool): a selection dragged with the
# mouse, 画像反転 chosen from the menu, the result saved through the file
# dialog, and the saved file's pixels compared with the expected ones.
#   editor_e2e.sh PATH/TO/kavora
set -euo pipefail
kavora=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"

start_x_server
# A 64 x 48 image: on a 640 x 480 screen its display window's client area
# starts at (288, 231), centred between the 40-pixel main bar and the
# 28-pixel taskbar.
python3 "$here/bmp_tool.py" make "$work/in.bmp" 64 48
cd "$work"
start_program "$kavora" --screen 640x480 in.bmp
wait_program_window

# The selection: client (10, 8) to (40, 30), that is image (10, 8, 30, 22).
move 298 239
xdotool mousedown 1
sleep 0.2
for step in 1 2 3 4; do move $((298 + 30 * step / 4)) $((239 + 22 * step / 4)); done
xdotool mouseup 1
sleep 0.3

# 機能１(ﾌｨﾙﾀ－) (third bar item) -> 画像反転 (its first item).
click 174 30
click 178 49

# ファイル -> 画像保存(BMP), then the file name typed into the dialog.
click 37 30
click 40 67
sleep 0.3
xdotool key End shift+Home
xdotool type --delay 20 "$work/out.bmp"
xdotool key Return
for _ in $(seq 50); do [[ -s $work/out.bmp ]] && break; sleep 0.1; done
[[ -s $work/out.bmp ]] || fail "the save did not write $work/out.bmp"
python3 "$here/bmp_tool.py" inverted "$work/in.bmp" "$work/out.bmp" 10 8 40 30 ||
  fail "the saved image is not the image with the selection inverted"

# 終了する on the menu bar ends the program with exit code 0.
click 567 30
expect_clean_exit "終了する"
echo "e2e: selection, 画像反転 and save by real X input work"
