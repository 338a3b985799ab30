#!/usr/bin/env bash
# Fills models/ with the files the viewer's menu names: meshes taken from
# CGAL's data archive (package libcgal-demo) and three generated shapes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
models="$root/models"
archive=/usr/share/doc/libcgal-dev/data.tar.gz

# target file <- mesh in the archive's data/meshes/
pairs=(
  "Gong12_decim0.10.off:ChineseDragon-10kv.off"
  "dragon_ch.off:ChineseDragon-10kv.off"
  "camel.off.txt:camel.off"
  "hand.off:hand.off"
  "igea.off:nefertiti.off"
  "angel_118k.off:man.off"
  "victoire_fixed.off:mannequin-devil.off"
  "Mask.off:mask_cone.off"
)

mkdir -p "$models"
need=0
for pair in "${pairs[@]}" box.off:- roundedcube.off:- tablecloth.off:-; do
  [ -s "$models/${pair%%:*}" ] || need=1
done
if [ "$need" -eq 0 ]; then
  echo "setup-models: models/ is complete"
  exit 0
fi

[ -r "$archive" ] || { echo "setup-models: $archive is missing (install libcgal-demo)" >&2; exit 1; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
members=$(for pair in "${pairs[@]}"; do echo "data/meshes/${pair#*:}"; done | sort -u)
# shellcheck disable=SC2086
tar -xzf "$archive" -C "$scratch" $members
for pair in "${pairs[@]}"; do
  cp "$scratch/data/meshes/${pair#*:}" "$models/${pair%%:*}"
done
bash "$root/scripts/make-shapes.sh" "$models"
echo "setup-models: models/ filled"
