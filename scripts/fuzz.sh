#!/usr/bin/env bash
# Builds one libFuzzer target with clang and the address and
# undefined-behaviour sanitizers in its own build folder, then runs it on a
# working copy of its stored corpus. New crashing inputs land in
# build/fuzz/findings/TARGET/.
# Usage: scripts/fuzz.sh TARGET [SECONDS] [extra libFuzzer flags...]
#   TARGET: bmp_read, input_script, decimal_fields, batch_arguments,
#           frame_decoding, server_requests
# Needs Debian's clang and libclang-rt-14-dev (scripts/install-deps.sh --fuzz).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?usage: scripts/fuzz.sh TARGET [SECONDS] [libFuzzer flags...]}
seconds=${2:-600}
shift 2 || shift $#
build=$root/build/fuzz

case $target in
  bmp_read) seeds=$root/tests/data/bmp_corpus ;;
  input_script | decimal_fields | batch_arguments | frame_decoding | server_requests) seeds=$root/tests/data/fuzz/$target ;;
  *)
    echo "fuzz: unknown target $target" >&2
    exit 2
    ;;
esac

for tool in clang clang++; do
  if ! command -v $tool >/dev/null 2>&1; then
    echo "fuzz: $tool is missing (Debian packages clang and libclang-rt-14-dev)" >&2
    exit 2
  fi
done

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKAVORA_FUZZ=ON \
  "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" >/dev/null
cmake --build "$build" --target "${target}_fuzzer" -j4

# The targets write scratch files; memory-backed is faster.
if [[ -z "${TMPDIR:-}" && -w /dev/shm ]]; then
  export TMPDIR=/dev/shm
fi

corpus=$build/corpora/$target
findings=$build/findings/$target
mkdir -p "$corpus" "$findings"
cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
# The targets' standard output is closed; the batch tool's messages on
# standard error too (the fuzzer's and the sanitizers' reports stay, a
# broken rule of that target shows when its finding is replayed).
close=1
[[ $target == batch_arguments ]] && close=3
"$build/tests/fuzz/${target}_fuzzer" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=4096 \
  -close_fd_mask=$close -artifact_prefix="$findings/" -print_final_stats=1 "$@" "$corpus" </dev/null
