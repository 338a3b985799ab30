#!/bin/sh
# Builds the OFF loading fuzzer with clang in build-fuzz and runs it for a
# bounded time: scripts/fuzz.sh [seconds] (default 60). Non-zero on a crash.
set -eu
seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLMARK_FUZZ=ON -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target off_loading_fuzzer

# New inputs go to a scratch corpus; the seeds in tests/fuzz/corpus stay as they are.
work="$build/fuzz-corpus"
mkdir -p "$work" "$build/fuzz-artifacts"
cd "$build"
export UBSAN_OPTIONS="suppressions=$root/tests/fuzz/ubsan.supp:print_stacktrace=1:halt_on_error=1"
# An input of 4096 bytes with both answers "y" loads in about 2 s in this
# build, so 5 s per input reports a step that grows faster than its fits.
./tests/fuzz/off_loading_fuzzer "$work" "$root/tests/fuzz/corpus" \
  -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=2048 -timeout=5 \
  -artifact_prefix="$build/fuzz-artifacts/" -print_final_stats=1
