#!/usr/bin/env bash
# Installs what is needed, builds Release and ASan/UBSan flavours and runs the
# whole suite in both (GL tests under a private Xvfb), the curvature tests
# under ThreadSanitizer, then a bounded fuzz run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/install-deps.sh
bash scripts/setup-models.sh
source scripts/xvfb.sh
xvfb_dir="$(mktemp -d)"
trap 'stop_private_xvfb; rm -rf "$xvfb_dir"' EXIT
start_private_xvfb "$xvfb_dir"
export LIBGL_ALWAYS_SOFTWARE=1

bash scripts/build.sh release
ctest --test-dir build/release --output-on-failure --no-tests=error -j"$(nproc)"

bash scripts/build.sh asan
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp"
ctest --test-dir build/asan --output-on-failure --no-tests=error -j"$(nproc)"

bash scripts/build.sh tsan
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build/tsan --output-on-failure --no-tests=error -R '^curvature_tests$'

bash scripts/fuzz.sh "${QUILLMARK_FUZZ_SECONDS:-60}"
echo "test.sh: all suites passed"
