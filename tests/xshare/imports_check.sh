#!/usr/bin/env bash
# The editor's import of XSHARE: libxshare.so is a load-time dependency of
# the program, the library exports exactly the functions xshare.h declares,
# and the program's import names every one of them.
#   imports_check.sh PATH/TO/kavora PATH/TO/libxshare.so PATH/TO/xshare.h
set -euo pipefail
program=$1 library=$2 header=$3
fail() { echo "imports: $*" >&2; exit 1; }

readelf -d "$program" | grep -qE 'NEEDED.*\[libxshare\.so(\.[0-9]+)*\]' || fail "$program does not need libxshare.so"

declared=$(grep -o '^XSHARE_API [^(]*' "$header" | awk '{print $NF}' | sort)
exported=$(readelf --dyn-syms -W "$library" | awk '$4 == "FUNC" && $5 == "GLOBAL" && $7 != "UND" {print $8}' | sort)
imported=$(readelf --dyn-syms -W "$program" | awk '$7 == "UND" {sub(/@.*/, "", $8); print $8}' | sort -u)

[[ -n $declared ]] || fail "no exports declared in $header"
[[ $declared == "$exported" ]] || fail "the library's exports differ from the header's:
$(diff <(echo "$declared") <(echo "$exported") || true)"
missing=$(comm -23 <(echo "$exported") <(echo "$imported"))
[[ -z $missing ]] || fail "$program does not import: $missing"
echo "imports: $program needs libxshare.so and imports its $(echo "$exported" | wc -l) exports"
