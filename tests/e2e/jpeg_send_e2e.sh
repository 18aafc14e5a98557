#!/usr/bin/env bash
# End-to-end: the real kavora program, serving a session on the headless
# backend, saves and loads a JPEG file when another process sends it the
# commands 17 and 16 (no menu has them) and types the file names into their
# dialogs. The converters are found beside the program (the search path
# holds only the system's folders); each conversion's temporary BMP file
# lies in the session's own folder, which goes when the program ends.
#   jpeg_send_e2e.sh PATH/TO/kavora PATH/TO/kavora-send
set -euo pipefail
kavora=$1
send=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pid=
cleanup() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "e2e: $1" >&2
  exit 1
}

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export PATH=/usr/bin:/bin
files=$XDG_RUNTIME_DIR/kavora/e2ejpeg.files
python3 "$here/bmp_tool.py" make "$work/in.bmp" 64 48
"$kavora" --headless --serve --session e2ejpeg "$work/in.bmp" &
pid=$!

# Waits up to ten seconds for a condition.
await() {
  for _ in $(seq 100); do eval "$1" && return 0; sleep 0.1; done
  return 1
}
await '"$send" --session e2ejpeg list 2>/dev/null | grep -q KavDispWClass' || fail "the editor did not show its image"

# Sends a JPEG command and answers its file dialog with a name.
jpeg_command() {
  "$send" --session e2ejpeg command "$1" --post || fail "kavora-send command $1 ended with $?"
  await '"$send" --session e2ejpeg list | grep -q KavFileDialog' || fail "command $1 opened no file dialog"
  printf 'type %s\nkey Enter\n' "$2" | "$send" --session e2ejpeg play - || fail "the file name was not typed"
}

jpeg_command 17 "$work/out.jpg"
await '[[ -s $work/out.jpg ]]' || fail "command 17 wrote no JPEG file"
[[ $(head -c 2 "$work/out.jpg" | od -An -tx1 | tr -d ' ') == ffd8 ]] || fail "out.jpg is not a JPEG file"
# The save's temporary file lay in the session's folder and goes with its watch.
[[ -d $files ]] || fail "the session has no folder for its temporary files"
await '! compgen -G "$files/tmp-*.bmp" >/dev/null' || fail "the save's temporary file is left behind"

jpeg_command 16 "$work/out.jpg"
await '"$send" --session e2ejpeg list | grep -q "KavDispWClass	$work/out.jpg"' ||
  fail "command 16 showed no display window for out.jpg"

"$send" --session e2ejpeg command 99 || fail "kavora-send command 99 ended with $?"
wait "$pid" || fail "the editor ended with $?"
pid=
[[ ! -e $files ]] || fail "the session's folder is left behind"
echo "e2e: kavora-send commands 17 and 16 save and load a JPEG through the converters"
