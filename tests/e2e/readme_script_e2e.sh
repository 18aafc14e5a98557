#!/usr/bin/env bash
# The input script that draws the README's picture (docs/editor_at_work.txt)
# still plays: its checks hold (exit code 0) and it writes its screenshot.
#   readme_script_e2e.sh PATH/TO/kavora PATH/TO/sample.bmp PATH/TO/script [OPTION...]
# Further options go to kavora (--move-memory for the moving-memory run).
set -euo pipefail
kavora=$1
sample=$2
script=$3
options=("${@:4}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$sample" "$work/sample.bmp"
status=0
(cd "$work" && "$kavora" --headless "${options[@]}" --input "$script" sample.bmp) || status=$?
[[ $status -eq 0 ]] || { echo "e2e: the README's script ended with $status" >&2; exit 1; }
[[ -s $work/editor.png ]] || { echo "e2e: the README's script wrote no screenshot" >&2; exit 1; }
