#!/usr/bin/env bash
# End-to-end on the headless backend: the real kavora program plays an input
# script that opens the file dialog through the menu bar by mouse, closes it
# with Esc, and leaves through the exit item; the checks of the script must
# hold (exit code 0). A script whose check is wrong must end with code 3.
#   headless_script_e2e.sh PATH/TO/kavora [OPTION...]
# Further options go to kavora (--move-memory for the moving-memory run).
set -euo pipefail
kavora=$1
options=("${@:2}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/good.txt" <<'STEPS'
expect-window KavMainWClass Kavorama（Version 3.01）
expect-no-window KavFileDialog
click 37 30          # ファイル
click 40 49          # 画像読込(BMP)
expect-window KavFileDialog 読込画像ファイル名
key Esc
expect-no-window KavFileDialog
screenshot SHOT
click 37 30          # ファイル
click 40 163         # 終了する
expect-no-window KavMainWClass   # runs only if the exit item failed
STEPS
sed -i "s|SHOT|$work/shot.png|" "$work/good.txt"

status=0
"$kavora" --headless "${options[@]}" --screen 640x480 --input "$work/good.txt" || status=$?
[[ $status -eq 0 ]] || { echo "e2e: the good script ended with $status" >&2; exit 1; }
[[ -s $work/shot.png ]] || { echo "e2e: the script's screenshot was not written" >&2; exit 1; }

printf 'click 37 30\nclick 40 49\nexpect-no-window KavFileDialog\n' >"$work/bad.txt"
status=0
"$kavora" --headless "${options[@]}" --screen 640x480 --input "$work/bad.txt" 2>"$work/bad.err" || status=$?
[[ $status -eq 3 ]] || { echo "e2e: the wrong check ended with $status, not 3" >&2; exit 1; }

status=0
"$kavora" --headless --screen 12x12 2>/dev/null || status=$?
[[ $status -eq 2 ]] || { echo "e2e: a bad --screen ended with $status, not 2" >&2; exit 1; }
echo "e2e: headless input script runs the menus and the file dialog"
