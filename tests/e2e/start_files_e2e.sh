#!/usr/bin/env bash
# End-to-end on the headless backend: the files named on the command line
# of the real kavora program.
# - A picture named by a relative name is still found by 画像再読込 after a
#   file dialog has moved the current folder (a paste from another folder).
# - A FIFO, or a link to one, named as the picture opens nothing at once.
# - An input script that is not a readable regular file, or is larger than
#   16 MiB, is refused with FILE:0: and exit code 2.
# - A second picture named is refused with a reason and exit code 2, not
#   left unopened without a word.
#   start_files_e2e.sh PATH/TO/kavora
set -euo pipefail
kavora=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/work_folder.sh"
# Every run is bounded: a program that waits for ever fails the test.
run() { timeout 20 "$kavora" --headless --screen 640x480 "$@"; }

mkdir "$work/start" "$work/other" "$work/folder"
python3 "$here/bmp_tool.py" make "$work/start/pic.bmp" 160 120
python3 "$here/bmp_tool.py" make "$work/other/patch.bmp" 8 8
cat >"$work/reload.txt" <<STEPS
expect-window KavDispWClass
drag 260 224 340 284     # a selection in the picture
click 96 29              # 編集
click 115 198            # 画像貼付
expect-window KavFileDialog 貼付画像ファイル名
type $work/other/patch.bmp
key Enter
expect-no-window KavFileDialog
click 37 29              # ファイル
click 50 92              # 画像再読込
expect-window KavDispWClass $work/start/pic.bmp
quit
STEPS
status=0
(cd "$work/start" && run --input "$work/reload.txt" pic.bmp) || status=$?
[[ $status -eq 0 ]] || fail "the picture named pic.bmp was lost on reload (exit $status)"

mkfifo "$work/start/pipe.bmp"
ln -s pipe.bmp "$work/start/to-pipe.bmp"
printf 'expect-window KavMainWClass\nexpect-no-window KavDispWClass\nquit\n' >"$work/nothing.txt"
for name in pipe.bmp to-pipe.bmp; do
  status=0
  (cd "$work/start" && run --input "$work/nothing.txt" "$name") || status=$?
  [[ $status -eq 0 ]] || fail "the FIFO $name named at start ended with $status"
done

head -c $((16 * 1024 * 1024 + 1)) /dev/zero | tr '\0' '#' >"$work/big.txt"
refused=("$work/start/pipe.bmp" "$work/start/to-pipe.bmp" /dev/zero "$work/folder" /proc/self/mem "$work/big.txt")
for script in "${refused[@]}"; do
  status=0
  run --input "$script" 2>"$work/err" || status=$?
  [[ $status -eq 2 ]] || fail "--input $script ended with $status, not 2"
  [[ "$(cat "$work/err")" == "$script:0: "* ]] || fail "--input $script said: $(cat "$work/err")"
done
for second in "$work/other/patch.bmp" "-- $work/other/patch.bmp"; do
  status=0
  # shellcheck disable=SC2086
  (cd "$work/start" && run --input "$work/nothing.txt" pic.bmp $second) 2>"$work/err" || status=$?
  [[ $status -eq 2 ]] || fail "a second picture ($second) ended with $status, not 2"
  [[ "$(head -n1 "$work/err")" == "kavora: one picture at a time, not also '$work/other/patch.bmp'" ]] ||
    fail "a second picture said: $(cat "$work/err")"
done
echo "e2e: the files named at start are kept, FIFOs refused, scripts checked, one picture at a time"
