#!/usr/bin/env bash
# End-to-end: start-up and exit of the real kavora program, with the real
# XSHARESET.EXE beside it, say nothing on standard error. A headless editor
# that serves no session starts no server; one that serves a session and
# ends at once ends the server it started without a word from either.
# A headless run loads no SDL2.
#   quiet_start_e2e.sh PATH/TO/kavora
set -euo pipefail
kavora=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime XDG_DATA_HOME=$work/data
mkdir -m 700 "$XDG_RUNTIME_DIR"
cd "$work"

# Runs kavora with the options given, several times; fails on any line on
# standard error or a non-zero exit.
quiet() {
  for run in 1 2 3 4 5; do
    if ! timeout 20 "$kavora" "$@" 2>"$work/err" || [[ -s $work/err ]]; then
      echo "e2e: kavora $* (run $run) said:" >&2
      cat "$work/err" >&2
      exit 1
    fi
  done
}

quiet --headless
quiet --headless --screenshot "$work/plain.png"
quiet --headless --serve --session "quiet-$$" --screenshot "$work/served.png"
# A headless run shows nothing, so it loads no SDL2 (nor the libraries SDL2
# brings): the loader's own account of the files it opened.
if LD_DEBUG=files "$kavora" --headless 2>&1 | grep -q 'file=libSDL2'; then
  echo "e2e: kavora --headless loaded SDL2" >&2
  exit 1
fi
echo "e2e: headless start-up and exit say nothing, served or not, and load no SDL2"
