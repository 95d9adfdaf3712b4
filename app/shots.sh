#!/usr/bin/env bash
# One screenshot per shipped scene: shots.sh PLAYER OUTDIR [SCENES_DIR]
# Each scene runs for a second of game time on a fresh save store, offscreen (SDL's
# offscreen driver on Mesa, no display needed), and lands in OUTDIR/NAME.png.
set -uo pipefail

player=${1:?usage: shots.sh PLAYER OUTDIR [SCENES_DIR]}
out=${2:?usage: shots.sh PLAYER OUTDIR [SCENES_DIR]}
scenes=${3:-"$(dirname "$0")/../scenes"}
frames=${SHOT_FRAMES:-60}

mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

failed=()
count=0
for file in "$scenes"/*.json; do
    [ -e "$file" ] || continue
    name=$(basename "$file" .json)
    # Part files are shared by scenes, not scenes of their own.
    case "$name" in _*) continue ;; esac
    # The boot scene hands over at once; its own picture is its first frame.
    n=$frames
    [ "$name" = boot ] && n=1
    rm -rf "${data:?}"/*
    if "$player" --scenes "$scenes" --scene "$name" --data-dir "$data" --seed 1 \
        --screenshot "$out/$name.png" --frames "$n"; then
        echo "shot $out/$name.png"
        count=$((count + 1))
    else
        failed+=("$name")
    fi
done
echo "$count screenshots in $out"
if [ ${#failed[@]} -gt 0 ]; then
    echo "failed: ${failed[*]}" >&2
    exit 1
fi
