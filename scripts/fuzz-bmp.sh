#!/usr/bin/env bash
# Builds the BMP reader's libFuzzer harness with clang and the address and
# undefined-behaviour sanitizers in its own build folder, then runs it on a working copy of the
# stored corpus. New crashing inputs land in build/fuzz/findings/.
# Usage: scripts/fuzz-bmp.sh [SECONDS] [extra libFuzzer flags...]
# Needs Debian's clang and libclang-rt-14-dev.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
shift || true
build=$root/build/fuzz

for tool in clang clang++; do
  if ! command -v $tool >/dev/null 2>&1; then
    echo "fuzz-bmp: $tool is missing (Debian packages clang and libclang-rt-14-dev)" >&2
    exit 2
  fi
done

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKAVORA_FUZZ=ON \
  "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
cmake --build "$build" --target bmp_fuzzer -j4

# The target writes each input to a scratch file; memory-backed is faster.
if [[ -z "${TMPDIR:-}" && -w /dev/shm ]]; then
  export TMPDIR=/dev/shm
fi

corpus=$build/corpus
mkdir -p "$corpus" "$build/findings"
cp -n "$root"/tests/data/bmp_corpus/* "$corpus"/ 2>/dev/null || true
"$build/tests/fuzz/bmp_fuzzer" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=4096 \
  -artifact_prefix="$build/findings/" -print_final_stats=1 "$@" "$corpus"
