#!/usr/bin/env bash
# The programs and libraries built on the session library need none of the
# desktop's libraries, and the two libraries need the session library and
# leave nothing of it to be resolved from the program that loads them (no
# weak references beyond the C runtime's own).
#   session_programs_check.sh kavora-send XSHARESET.EXE libxshare.so.1 libhuetab.so.1
set -euo pipefail
fail() { echo "session programs: $*" >&2; exit 1; }
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }

for file in "$@"; do
  desktop=$(needed "$file" | grep -iE '^lib(SDL2|freetype|fontconfig|png)' || true)
  [[ -z $desktop ]] || fail "$(basename "$file") needs $(echo "$desktop" | tr '\n' ' ')"
done
for library in "$3" "$4"; do
  needed "$library" | grep -qx 'libkavora-session\.so\.1' || fail "$(basename "$library") does not need libkavora-session.so.1"
  weak=$(readelf --dyn-syms -W "$library" |
    awk '{sub(/@.*/, "", $8)} $5 == "WEAK" && $7 == "UND" && $8 !~ /^(__gmon_start__|__cxa_finalize|_ITM_.*)$/ {print $8}')
  [[ -z $weak ]] || fail "$(basename "$library") leaves weak references: $weak"
done
echo "session programs: $(for f in "$@"; do basename "$f"; done | tr '\n' ' ')need none of SDL2, FreeType, fontconfig, libpng"
