#!/usr/bin/env bash
# Builds and runs every test: the release build, then the address and
# undefined-behaviour sanitizer build, then the thread sanitizer build of
# the tests that split work across threads (its build preset builds only
# those).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc)
for preset in release asan tsan; do
  echo "== $preset =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
