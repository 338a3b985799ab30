#!/usr/bin/env bash
# Installs, builds and starts the viewer on its default model from the
# project root (where models/ and shaders/ live). Without a display it runs
# under a private Xvfb.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/install-deps.sh
bash scripts/setup-models.sh
bash scripts/build.sh release
source scripts/xvfb.sh
xvfb_dir="$(mktemp -d)"
trap 'stop_private_xvfb; rm -rf "$xvfb_dir"' EXIT
use_display_or_xvfb "$xvfb_dir"
./build/release/app/quillmark "$@"
