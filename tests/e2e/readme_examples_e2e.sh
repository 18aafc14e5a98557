#!/usr/bin/env bash
# End-to-end: every example of the README that starts with
# `dir=$(mktemp -d)` runs with the built programs on PATH, in a folder that
# holds only a picture in.bmp, and writes only into its temporary folder:
# the working folder is left as it was, and the temporary folder holds what
# the example wrote.
#   readme_examples_e2e.sh README.md PROGRAM...
set -euo pipefail
readme=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
source "$here/work_folder.sh"
for program in "$@"; do PATH=$(dirname "$(realpath "$program")"):$PATH; done
export PATH
export XDG_RUNTIME_DIR=$work/runtime XDG_DATA_HOME=$work/data
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The examples: the fenced blocks whose first line makes the folder (the
# kavora-batch one is indented as part of a list).
python3 - "$readme" "$work/examples" <<'PY'
import os, re, sys
text = open(sys.argv[1], encoding="utf-8").read()
os.makedirs(sys.argv[2])
blocks = re.findall(r"^( *)```sh\n((?:.*\n)*?)\1```$", text, re.M)
count = 0
for indent, body in blocks:
    lines = [line[len(indent):] for line in body.splitlines()]
    if lines and lines[0] == "dir=$(mktemp -d)":
        count += 1
        open(f"{sys.argv[2]}/{count}.sh", "w", encoding="utf-8").write("set -euo pipefail\n" + "\n".join(lines) + "\n")
if count < 2:
    sys.exit(f"only {count} runnable examples found")
PY

for example in "$work"/examples/*.sh; do
  mkdir -p "$work/folder" "$work/tmp"
  python3 "$here/bmp_tool.py" make "$work/folder/in.bmp" 64 48
  before=$(ls -A "$work/folder")
  (cd "$work/folder" && TMPDIR=$work/tmp timeout 60 bash "$example") >"$work/out.txt" 2>&1 ||
    fail "README example $(basename "$example") failed: $(cat "$work/out.txt")"
  [[ $(ls -A "$work/folder") == "$before" ]] ||
    fail "README example $(basename "$example") wrote into the working folder: $(ls -A "$work/folder")"
  written=$(find "$work/tmp" -type f -size +0 | wc -l)
  ((written >= 2)) || fail "README example $(basename "$example") wrote $written files into its temporary folder"
  rm -rf "$work/folder" "$work/tmp"
done
echo "e2e: $(ls "$work/examples" | wc -l) README examples run and write only into their temporary folders"
