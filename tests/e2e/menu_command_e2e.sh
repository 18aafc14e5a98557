#!/usr/bin/env bash
# End-to-end: the real kavora program on the SDL backend under a virtual X
# server, driven by real X input events (xdotool). It checks that a menu
# item chosen with mouse clicks takes effect (the view turns blue), that one
# chosen with the keyboard does too (green), and that the exit item ends the
# program with exit code 0. With SCALE the native window is zoomed and every
# X coordinate with it.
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
SDL_VIDEODRIVER=x11 "$kavora" --screen 640x480 --scale "$scale" >"$work/kavora.log" 2>&1 &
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

# The view starts red.
expect_pixel 200 150 "192 0 0" "the view is not red at start"

# 表示 (second bar item) -> 色 (sub-menu) -> 青.
click 95 31
move 104 51
move 150 51
click 150 87
expect_pixel 200 150 "0 0 255" "choosing 表示 > 色 > 青 did not turn the view blue"

# The same menus from the keyboard: F10, along the bar to 表示, down into
# it, right into 色, down to 緑, Enter.
keys F10 Right Down Right Down Return
expect_pixel 200 150 "0 160 0" "F10 Right Down Right Down Enter did not turn the view green"

# ファイル -> 終了する ends the program with exit code 0.
kill -0 "$app" 2>/dev/null || fail "the program ended early"
click 30 31
click 40 77
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then fail "ファイル > 終了する did not end the program"; fi
status=0
wait "$app" || status=$?
app=""
[[ $status -eq 0 ]] || fail "the program ended with exit code $status"
echo "e2e: menu commands by real X clicks and keys work at scale $scale"
