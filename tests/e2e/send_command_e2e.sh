#!/usr/bin/env bash
# End-to-end: while the real kavora program shows its window on the SDL
# backend under a virtual X server, `kavora-send command 110` from another
# process inverts the image on screen, `command invert` (the same command
# by its name) inverts it back; `command exit` then ends the program
# with exit code 0 and its session socket is gone.
#   send_command_e2e.sh PATH/TO/kavora PATH/TO/kavora-send
set -euo pipefail
kavora=$1
send=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
start_x_server
# A 64 x 48 image; on the 640 x 480 screen its view starts at (288, 231).
python3 "$here/bmp_tool.py" make "$work/in.bmp" 64 48
start_program "$kavora" --screen 640x480 --session e2e "$work/in.bmp"
wait_program_window

image_pixel() { python3 "$here/bmp_tool.py" pixel "$work/in.bmp" "$1" "$2"; }
inverted() { read -r r g b <<<"$1"; echo "$((255 - r)) $((255 - g)) $((255 - b))"; }

expect_pixel 298 236 "$(image_pixel 10 5)" "the view does not show the image at start"
"$send" --session e2e command 110 || fail "kavora-send command 110 ended with $?"
expect_pixel 298 236 "$(inverted "$(image_pixel 10 5)")" "kavora-send command 110 did not invert the view"
"$send" --session e2e command invert || fail "kavora-send command invert ended with $?"
expect_pixel 298 236 "$(image_pixel 10 5)" "kavora-send command invert did not invert the view back"

[[ -S $XDG_RUNTIME_DIR/kavora/e2e.sock ]] || fail "the session socket is missing"
"$send" --session e2e command exit || fail "kavora-send command exit ended with $?"
expect_clean_exit "kavora-send command exit"
[[ ! -e $XDG_RUNTIME_DIR/kavora/e2e.sock ]] || fail "the session socket is left behind"
echo "e2e: kavora-send command 110 and command invert invert the image on the SDL screen"
