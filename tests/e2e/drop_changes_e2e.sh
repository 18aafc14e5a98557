#!/usr/bin/env bash
# End-to-end on the SDL backend under Xvfb: a picture changed with 画像反転
# shows " *" in the native window's title; a file dropped onto it asks
# 「変更を破棄して開きますか？」 first, keeps the change on いいえ and opens the
# file on はい (the drops and answers played by an input script).
#   drop_changes_e2e.sh PATH/TO/kavora
set -euo pipefail
kavora=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
start_x_server
python3 "$here/bmp_tool.py" make "$work/in.bmp" 64 48
python3 "$here/bmp_tool.py" make "$work/other.bmp" 16 16
cat >"$work/steps.txt" <<STEPS
expect-window KavDispWClass $work/in.bmp
click 174 29             # 機能１(ﾌｨﾙﾀ－)
click 178 49             # 画像反転
wait 1500                # the title is read from outside meanwhile
drop other.bmp
expect-window #MessageBox 画像読込
screenshot $work/prompt.png
key Esc                  # いいえ
expect-no-window #MessageBox
expect-window KavDispWClass $work/in.bmp
drop other.bmp
expect-window #MessageBox 画像読込
key Enter                # はい
expect-window KavDispWClass $work/other.bmp
STEPS
cd "$work"
start_program "$kavora" --screen 640x480 --input steps.txt in.bmp

# wait_title TITLE: the native window shows TITLE within ten seconds.
wait_title() {
  for _ in $(seq 100); do
    xdotool search --name "^$1\$" >/dev/null 2>&1 && return 0
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  fail "the native title never was '$1': $(cat "$work/program.log")"
}
wait_title 'KAVORA - in\.bmp \*'
wait_title 'KAVORA - other\.bmp'
# 終了する on the menu bar ends the program with exit code 0.
wait_program_window
click 567 30
expect_clean_exit "終了する"
[[ -s $work/prompt.png ]] || fail "no screenshot of the question"
echo "e2e: changes are marked in the title and a drop asks before discarding them"
