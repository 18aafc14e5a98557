#!/usr/bin/env bash
# One input script, played by the real kavora program headless and on the
# SDL backend under Xvfb, must give the same saved file and the same
# screen: a selection inverted through the menus, then saved.
#   script_backends_e2e.sh PATH/TO/kavora
set -euo pipefail
kavora=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"

# Both runs play in the same folder, so titles and log lines match too.
play() {  # play NAME [extra options]: results in $work/NAME
  local name=$1 run=$work/run
  shift
  rm -rf "$run"
  mkdir -p "$run" "$work/$name"
  cp "$work/in.bmp" "$run/in.bmp"
  local status=0
  (cd "$run" && timeout 60 "$kavora" --screen 640x480 "$@" --input "$here/invert_and_save.txt" in.bmp) \
    >"$work/$name/program.log" 2>&1 || status=$?
  [[ $status -eq 0 ]] || fail "$name: the script ended with $status: $(cat "$work/$name/program.log")"
  [[ -s $run/out.bmp && -s $run/shot.png ]] || fail "$name: no saved file or screenshot"
  mv "$run/out.bmp" "$run/shot.png" "$work/$name/"
}

python3 "$here/bmp_tool.py" make "$work/in.bmp" 160 120
play headless --headless
python3 "$here/bmp_tool.py" inverted "$work/in.bmp" "$work/headless/out.bmp" 20 15 100 75 ||
  fail "headless: the saved picture is not the selection inverted"

# A bad line stops the program before any step runs.
printf 'screenshot early.png\nclick 1 2 middle\n' >"$work/bad.txt"
status=0
(cd "$work" && "$kavora" --headless --input bad.txt 2>bad.err) || status=$?
[[ $status -eq 2 ]] || fail "a bad script line ended with $status, not 2"
[[ "$(cat "$work/bad.err")" == "bad.txt:2: button must be left or right, not 'middle'" ]] ||
  fail "a bad script line said: $(cat "$work/bad.err")"
[[ ! -e $work/early.png ]] || fail "a step ran before the script was checked"

start_x_server
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
SDL_VIDEODRIVER=x11 play sdl
cmp -s "$work/headless/out.bmp" "$work/sdl/out.bmp" || fail "the saved files differ between the backends"
cmp -s "$work/headless/shot.png" "$work/sdl/shot.png" || fail "the screenshots differ between the backends"
echo "e2e: the same script gives the same file and screen headless and on SDL"
