#!/usr/bin/env bash
# End-to-end: the real kavora program on the SDL backend under a virtual X
# server, driven by real X input events (xdotool). It checks that a menu
# item chosen with mouse clicks takes effect (画像反転 inverts the view), that
# one in a sub-menu does (カラー分布 > カラー分布（ＲＧＢ） opens its window),
# that one chosen with the keyboard does too (鏡像(x)), and that the exit
# item ends the program with exit code 0. With SCALE the native window is
# zoomed and every X coordinate with it.
#   menu_command_e2e.sh PATH/TO/kavora [SCALE]
set -euo pipefail
kavora=$1
scale=${2:-1}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"

start_x_server
# A 64 x 48 image; on the 640 x 480 screen its view starts at (288, 231)
# (between the main bar and the taskbar).
python3 "$here/bmp_tool.py" make "$work/in.bmp" 64 48
start_program "$kavora" --screen 640x480 --scale "$scale" "$work/in.bmp"
wait_program_window

# The image's pixel (x, y) as "r g b", and the colour it has inverted.
image_pixel() { python3 "$here/bmp_tool.py" pixel "$work/in.bmp" "$1" "$2"; }
inverted() { read -r r g b <<<"$1"; echo "$((255 - r)) $((255 - g)) $((255 - b))"; }

# The view shows the image: image (10, 5) at screen (298, 236).
expect_pixel 298 236 "$(image_pixel 10 5)" "the view does not show the image at start"

# 機能１(ﾌｨﾙﾀ－) (third bar item) -> 画像反転.
click 174 30
click 178 49
expect_pixel 298 236 "$(inverted "$(image_pixel 10 5)")" "choosing 機能１ > 画像反転 did not invert the view"

# The same menus from the keyboard: F10, along the bar to 機能１, down into
# it (画像反転), down to 鏡像(x), Enter: the rows swap top to bottom.
keys F10 Right Right Down Down Return
expect_pixel 298 236 "$(inverted "$(image_pixel 10 42)")" "F10 Right Right Down Down Enter did not mirror the view"

# 機能１ -> カラー分布 (sub-menu) -> カラー分布（ＲＧＢ）: its window opens at
# (100, 40), over the view.
desktop=$(pixel 150 60)
click 174 30
move 178 251
move 300 251
click 324 251
got=""
for _ in $(seq 25); do
  got=$(pixel 150 60)
  [[ $got != "$desktop" ]] && break
  sleep 0.2
done
[[ $got != "$desktop" ]] || fail "カラー分布 > カラー分布（ＲＧＢ） opened no window at (100, 40)"

# ファイル -> 終了する ends the program with exit code 0.
kill -0 "$app" 2>/dev/null || fail "the program ended early"
click 37 30
click 40 163
expect_clean_exit "ファイル > 終了する"
echo "e2e: menu commands by real X clicks and keys work at scale $scale"
