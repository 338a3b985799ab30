#!/usr/bin/env bash
# Configures and builds one flavour into build/<flavour>: release, asan, or
# tsan (ThreadSanitizer, the curvature tests only).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
flavour="${1:-release}"
jobs="$(nproc)"
# BUILD_TESTING is given every time: CGAL's configuration caches it off in a
# folder configured before it was asked for.
targets=()
case "$flavour" in
  release) cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON ;;
  asan) cmake -S "$root" -B "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug \
          -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DQUILLMARK_SANITIZE=ON -DBUILD_TESTING=ON ;;
  tsan) cmake -S "$root" -B "$root/build/tsan" -DCMAKE_BUILD_TYPE=Debug \
          -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DQUILLMARK_TSAN=ON -DBUILD_TESTING=ON
        targets=(--target curvature_tests) ;;
  *) echo "build.sh: unknown flavour $flavour (release, asan or tsan)" >&2; exit 2 ;;
esac
cmake --build "$root/build/$flavour" -j"$jobs" "${targets[@]}"
