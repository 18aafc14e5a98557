#!/usr/bin/env bash
# End-to-end: without a display the editor says so in one line and ends
# with exit code 1 instead of running unseen, with and without --serve; so
# does ./run.sh, before it builds anything. --headless still runs.
#   no_display_e2e.sh PATH/TO/kavora PATH/TO/run.sh
set -euo pipefail
kavora=$1
run_script=$2
source "$(dirname "$0")/work_folder.sh"
line='kavora: no display to open a window on (DISPLAY is not set); use --headless to run without one'
# Every run is bounded: a program that waits for ever fails the test.
bare() { env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$@"; }

for options in "" "--serve" "--screen 640x480"; do
  status=0
  # shellcheck disable=SC2086
  (cd "$work" && bare "$kavora" $options) >"$work/out" 2>"$work/err" || status=$?
  [[ $status -eq 1 ]] || fail "kavora $options without a display ended with $status, not 1"
  [[ "$(cat "$work/err")" == "$line" ]] || fail "kavora $options without a display said: $(cat "$work/err")"
  [[ ! -s $work/out ]] || fail "kavora $options printed: $(cat "$work/out")"
done

# A display named but not there: the same refusal, with the name.
status=0
(cd "$work" && env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:987 timeout 20 "$kavora" 2>"$work/err") || status=$?
[[ $status -eq 1 ]] || fail "kavora on a display that is not there ended with $status, not 1"
grep -qxF "${line/DISPLAY is not set/cannot open display :987}" "$work/err" ||
  fail "kavora on a display that is not there said: $(cat "$work/err")"

status=0
bare "$run_script" >"$work/out" 2>"$work/err" || status=$?
[[ $status -eq 1 ]] || fail "run.sh without a display ended with $status, not 1"
[[ "$(cat "$work/err")" == "$line" ]] || fail "run.sh without a display said: $(cat "$work/err")"

status=0
(cd "$work" && bare "$kavora" --headless --screen 640x480 --screenshot shot.png) 2>"$work/err" || status=$?
[[ $status -eq 0 && -s $work/shot.png ]] || fail "--headless without a display ended with $status: $(cat "$work/err")"
echo "e2e: without a display the editor and run.sh say so and end"
