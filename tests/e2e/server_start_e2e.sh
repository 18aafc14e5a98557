#!/usr/bin/env bash
# End-to-end: the real kavora program started from a folder that holds a
# planted XSHARESET.EXE (as a downloaded folder might) starts the
# shared-memory server from its own folder, never the planted one, also
# when the search path names the current folder.
#   server_start_e2e.sh PATH/TO/kavora
set -euo pipefail
kavora=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/here"
cp "$kavora" "$work/bin/kavora"

# A stand-in server that notes which copy ran.
plant() {
  printf '#!/bin/sh\necho started >> "%s"\n' "$2" >"$1"
  chmod 755 "$1"
}
plant "$work/here/XSHARESET.EXE" "$work/planted-ran"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Runs the copy in bin from the folder here, keeps it serving until a
# started server has left its note or the tenths of a second given have
# passed, then ends it. The editor ends the programs it started when it
# exits, so it must outlive the stand-in's first line.
run() {
  (cd "$work/here" && exec env PATH=".::$PATH" "$work/bin/kavora" --headless --serve --session e2e-start) &
  local editor=$!
  for _ in $(seq "$1"); do [[ -e $work/own-ran || -e $work/planted-ran ]] && break; sleep 0.1; done
  kill -TERM "$editor"
  wait "$editor" || true
}

run 10
[[ ! -e $work/planted-ran ]] || { echo "e2e: the server planted in the current folder ran" >&2; exit 1; }

plant "$work/bin/XSHARESET.EXE" "$work/own-ran"
run 100
[[ -e $work/own-ran ]] || { echo "e2e: the server beside the program did not run" >&2; exit 1; }
[[ ! -e $work/planted-ran ]] || { echo "e2e: the server planted in the current folder ran" >&2; exit 1; }
echo "e2e: the server starts from the program's folder, never the current one"
