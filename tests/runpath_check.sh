#!/bin/sh
# Fails when a program or shared library under FOLDER has an RPATH or
# RUNPATH entry that is empty or relative: the loader reads those against
# the current folder, so the program would load code from wherever it is
# started. An entry must be an absolute folder or start with $ORIGIN.
#   runpath_check.sh FOLDER
set -eu
folder=$1
status=0
checked=0
for file in $(find "$folder" -path '*/CMakeFiles' -prune -o -type f \( -perm -u+x -o -name '*.so*' \) -print); do
  [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
  checked=$((checked + 1))
  paths=$(readelf -d "$file" | sed -n 's/.*(R[UN]*PATH).*\[\(.*\)\]$/\1/p')
  [ -n "$paths" ] || continue
  # Each entry on its own line, an empty one kept as an empty line.
  bad=$(printf '%s\n' "$paths" | tr ':' '\n' | grep -v -e '^/' -e '^\$ORIGIN' -e '^\${ORIGIN}' || true)
  if printf '%s\n' "$paths" | grep -q -e '^:' -e ':$' -e '::' || [ -n "$bad" ]; then
    echo "runpath_check: $file searches the current folder: [$paths]" >&2
    status=1
  fi
done
[ "$checked" -gt 0 ] || { echo "runpath_check: no programs or libraries under $folder" >&2; exit 1; }
exit $status
