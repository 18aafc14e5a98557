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
work=$(mktemp -d)
app=""
xvfb=""
cleanup() {
  [[ -n $app ]] && kill "$app" 2>/dev/null || true
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
  [[ -n ${KEEP_E2E_LOG:-} ]] && cp "$work/kavora.log" /tmp/kavora_e2e.log
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "e2e: $*" >&2
  exit 1
}

# Xvfb picks a free display itself and writes its number.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
display=:$(head -n1 "$work/display")
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"

# Under the sanitizers the leak check stays off for this run: SDL loads
# native libraries with dlopen and unloads them, so what they keep cannot
# be told apart (the headless tests check the program's own leaks).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# A 64 x 48 image; on the 640 x 480 screen its view starts at (288, 245).
python3 "$here/bmp_tool.py" make "$work/in.bmp" 64 48
SDL_VIDEODRIVER=x11 "$kavora" --screen 640x480 --scale "$scale" "$work/in.bmp" >"$work/kavora.log" 2>&1 &
app=$!
wid=""
for _ in $(seq 100); do
  wid=$(xdotool search --name '^KAVORA$' 2>/dev/null | head -n1 || true)
  [[ -n $wid ]] && break
  sleep 0.1
done
[[ -n $wid ]] || fail "the kavora window did not appear: $(cat "$work/kavora.log")"
sleep 0.5

# Steps take virtual-screen coordinates; the native window shows the screen
# zoomed by the scale.
pixel() {
  xwd -silent -id "$wid" >"$work/shot.xwd"
  python3 "$here/xwd_pixel.py" "$work/shot.xwd" $(($1 * scale)) $(($2 * scale))
}
click() {
  xdotool mousemove --window "$wid" $(($1 * scale)) $(($2 * scale))
  sleep 0.2
  xdotool click 1
  sleep 0.3
}
move() {
  xdotool mousemove --window "$wid" $(($1 * scale)) $(($2 * scale))
  sleep 0.3
}
# Waits up to five seconds for a pixel to take a colour (the program may be
# slow under load).
expect_pixel() {
  local x=$1 y=$2 want=$3 what=$4 got=""
  for _ in $(seq 25); do
    got=$(pixel "$x" "$y")
    [[ $got == "$want" ]] && return 0
    sleep 0.2
  done
  fail "$what: pixel $x,$y is $got, not $want"
}
keys() {
  for key in "$@"; do
    xdotool key --window "$wid" "$key"
    sleep 0.15
  done
  sleep 0.3
}

# The image's pixel (x, y) as "r g b", and the colour it has inverted.
image_pixel() { python3 "$here/bmp_tool.py" pixel "$work/in.bmp" "$1" "$2"; }
inverted() { read -r r g b <<<"$1"; echo "$((255 - r)) $((255 - g)) $((255 - b))"; }

# The view shows the image: image (10, 5) at screen (298, 250).
expect_pixel 298 250 "$(image_pixel 10 5)" "the view does not show the image at start"

# 機能１(ﾌｨﾙﾀ－) (third bar item) -> 画像反転.
click 174 30
click 178 49
expect_pixel 298 250 "$(inverted "$(image_pixel 10 5)")" "choosing 機能１ > 画像反転 did not invert the view"

# The same menus from the keyboard: F10, along the bar to 機能１, down into
# it (画像反転), down to 鏡像(x), Enter: the rows swap top to bottom.
keys F10 Right Right Down Down Return
expect_pixel 298 250 "$(inverted "$(image_pixel 10 42)")" "F10 Right Right Down Down Enter did not mirror the view"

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
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then fail "ファイル > 終了する did not end the program"; fi
status=0
wait "$app" || status=$?
app=""
[[ $status -eq 0 ]] || fail "the program ended with exit code $status"
echo "e2e: menu commands by real X clicks and keys work at scale $scale"
