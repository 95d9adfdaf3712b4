#!/usr/bin/env bash
# Records one play session of each mini-game through the desktop player's real input path
# (a window under Xvfb, mouse and keys from xdotool) and keeps each recording as a replay
# scenario in the game's test folder, where ctest replays it and checks where it ended.
#   app/record-replays.sh PLAYER [GAME ...]     (default: every game)
# Run it again when a game's rules or scenes change on purpose: a replay of the old game
# fails its closing expects, which is the point of keeping them.
set -euo pipefail
player=$(realpath "$1")
shift
cd "$(dirname "$0")/.."

# Each game's first scene and its test folder.
declare -A folder=(
    [fruit]=fruit [burger1]=burger [cs]=cases [harvester]=harvester [giant]=giant
    [hour]=hourglass [fish]=fishing [flower1]=flower [vote]=election [ice1]=ice [drink]=drinks
    [wc]=toilet [preg]=pregnancy [cake]=cake [pencil]=pencil [fabric0]=fabric [minion]=minion
)
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=(fruit burger1 cs harvester giant hour fish flower1 vote ice1
    drink wc preg cake pencil fabric0 minion)

work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 800x1200x24 >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display SDL_AUDIODRIVER=dummy
sleep 1

# A press held for a moment, as a finger's tap is (a press and a release in one frame is
# no tap to the menu's widgets either).
tap() { xdotool mousemove --window "$1" "$2" "$3" mousedown 1; sleep 0.15; xdotool mouseup 1; }
# A drag from a point through others, a pause at each.
drag() {
    local w=$1 x=$2 y=$3
    shift 3
    xdotool mousemove --window "$w" "$x" "$y" mousedown 1
    while [ $# -ge 3 ]; do
        sleep "$3"
        xdotool mousemove --window "$w" "$1" "$2"
        shift 3
    done
    sleep 0.3
    xdotool mouseup 1
}

for scene in "${scenes[@]}"; do
    out="tests/${folder[$scene]}/${scene}_recorded.play"
    rm -rf "$work/data"
    "$player" --scene "$scene" --seed 7 --data-dir "$work/data" --record "$work/$scene.play" \
        >"$work/$scene.log" 2>&1 &
    pid=$!
    window=""
    for _ in $(seq 50); do
        window=$(xdotool search --pid "$pid" 2>/dev/null | head -1) && [ -n "$window" ] && break
        sleep 0.2
    done
    [ -n "$window" ] || { echo "$scene: no window" >&2; cat "$work/$scene.log" >&2; exit 1; }
    sleep 1.5
    # The begin button sits low in every level-based game; elsewhere the tap is a short step.
    tap "$window" 270 750
    sleep 1
    drag "$window" 270 600 340 600 0.2 340 600 1.2 200 600 0.3 200 600 1.2 270 480 0.3 270 480 1.5
    # The fabric cutter and the keyboard players steer by keys.
    xdotool keydown d; sleep 0.8; xdotool keyup d
    xdotool keydown w; sleep 0.8; xdotool keyup w
    tap "$window" 270 750
    sleep 1.5
    # SDL takes the signal as the window being closed: the session ends as a quit does.
    kill -TERM "$pid"
    wait "$pid" || true
    grep -q '^expect scene' "$work/$scene.play" || { echo "$scene: recording not closed" >&2; exit 1; }
    "$player" play "$work/$scene.play" --data-dir "$work/replay-data" >/dev/null ||
        { echo "$scene: the recording does not replay" >&2; exit 1; }
    {
        echo "# A session of $scene recorded through the player's window (app/record-replays.sh)."
        cat "$work/$scene.play"
    } >"$out"
    echo "$out: $(grep -c '^tick' "$out") frames"
done
