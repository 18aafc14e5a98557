#!/usr/bin/env bash
# End-to-end: the editor on a BMP file on the SDL backend under a virtual X
# server, driven by real X input (xdotool): a selection dragged with the
# mouse, 画像反転 chosen from the menu, the result saved through the file
# dialog, and the saved file's pixels compared with the expected ones.
#   editor_e2e.sh PATH/TO/kavora
set -euo pipefail
kavora=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
app=""
xvfb=""
cleanup() {
  [[ -n $app ]] && kill "$app" 2>/dev/null || true
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "e2e: $*" >&2
  exit 1
}

for n in $(seq 50 99); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=:$n; break; fi
done
[[ -n ${display:-} ]] || fail "no free X display"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"

# A 64 x 48 image: on a 640 x 480 screen its display window's client area
# starts at (288, 245), centred below the 40-pixel main bar.
python3 "$here/bmp_tool.py" make "$work/in.bmp" 64 48
cd "$work"
SDL_VIDEODRIVER=x11 "$kavora" --screen 640x480 in.bmp >"$work/kavora.log" 2>&1 &
app=$!
wid=""
for _ in $(seq 100); do
  wid=$(xdotool search --name '^KAVORA$' 2>/dev/null | head -n1 || true)
  [[ -n $wid ]] && break
  sleep 0.1
done
[[ -n $wid ]] || fail "the kavora window did not appear: $(cat "$work/kavora.log")"
sleep 0.5

move() {
  xdotool mousemove --window "$wid" "$1" "$2"
  sleep 0.2
}
click() {
  move "$1" "$2"
  xdotool click 1
  sleep 0.3
}

# The selection: client (10, 8) to (40, 30), that is image (10, 8, 30, 22).
move 298 253
xdotool mousedown 1
sleep 0.2
for step in 1 2 3 4; do move $((298 + 30 * step / 4)) $((253 + 22 * step / 4)); done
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
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then fail "終了する did not end the program"; fi
status=0
wait "$app" || status=$?
app=""
[[ $status -eq 0 ]] || fail "the program ended with exit code $status"
echo "e2e: selection, 画像反転 and save by real X input work"
