#!/usr/bin/env bash
# kavora-batch on many small pictures: the many-files form in one process
# against one run of the single form per picture, paired by farm-bench
# (A: one process, B: the loop of single runs; the ratio A/B pair by pair).
#   [RUNS=N] bench/batch/many_files.sh PATH/TO/kavora-batch [COUNT [WIDTHxHEIGHT]]
# COUNT pictures (default 1000) of WIDTH x HEIGHT (default 64x48), made in
# a temporary folder under TMPDIR, are inverted into an output folder.
set -euo pipefail
batch=$(realpath "$1")
count=${2:-1000}
size=${3:-64x48}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/in" "$work/out"
python3 - "$work/in" "$count" "${size%x*}" "${size#*x}" <<'PY'
import random, struct, sys
folder, count, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
stride = (3 * width + 3) // 4 * 4
random.seed(1)
for i in range(count):
    rows = bytes(random.getrandbits(8) for _ in range(stride * height))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    open(f"{folder}/p{i:04d}.bmp", "wb").write(header + info + rows)
PY
cd "$work/in"
cat >"$work/single.sh" <<SINGLE
for file in p*.bmp; do "$batch" "\$file" "$work/out/\$file" invert || exit 1; done
SINGLE
files=(p*.bmp)
echo "$count pictures of $size: A = one process (--output-dir), B = $count runs of the single form"
farm-bench -n "${RUNS:-5}" --timeout 600 --vs "bash $work/single.sh" -- "$batch" invert --output-dir "$work/out" "${files[@]}"
