#!/usr/bin/env bash
# A paired run of long free rides: our game headless in free ride, its car circling (gas and
# right held) among the city's traffic (about 40 cars) and its chase group (8 cars) for 1000
# game seconds (60000 frames of 1/60 s), then SuperTuxKart 1.4 with no
# graphics in its own profile mode (8 karts on lighthouse for the same game time), each timed with
# /usr/bin/time. Prints both sim rates (game seconds per real second) and ours/theirs.
# SuperTuxKart only sets the pace to compare against: it is run, nothing more.
#   bench/freeride_vs_anchor.sh [BUILD_DIR] [GAME_SECONDS]     (defaults: build 1000)
# Needs /usr/bin/time and /usr/games/supertuxkart (Debian: apt-get install supertuxkart time).
# Both run on fresh folders of their own: no real store or settings are read or written.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
seconds=${2:-1000}
game=$build/app/game
anchor=/usr/games/supertuxkart
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "game seconds must be a whole number, not '$seconds'" >&2; exit 2; }
[[ -x $game ]] || { echo "no game at $game: build it first" >&2; exit 2; }
[[ -x $anchor ]] || { echo "no $anchor: apt-get install supertuxkart" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "no /usr/bin/time: apt-get install time" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Free ride with the first car, chosen the way the menu stores it, the traffic shown as the first
# run leaves it; then the timed drive.
cat > "$work/choose.script" <<'SCRIPT'
prefs set GameplayType 2
prefs set isMultiplayer 0
prefs set currentSelectedCar 1
prefs set TrafikSistemi 1
prefs set PlayAsCop 1
quit
SCRIPT
# The circling car is on the move once it has started; later the traffic may knock it off its
# circle into a wall, so the end checks that the city's cars are still about instead. The player
# plays police, so the chase cars are the thieves: police cars that chase a racer get caught
# when they bump him three times, and the run would end with fewer.
cat > "$work/drive.script" <<SCRIPT
expect active Canvas/UiCanvas within 4
hold gas $((seconds + 5))
hold right $((seconds + 5))
wait 5
expect field VehicleController.speed > 10
wait frames $((seconds * 60 - 300))
expect scene GameScene
expect count TrafficCar > 30
expect count AiDriver == 8
SCRIPT
"$game" --headless --data-dir "$work/data" --scene GameScene --script "$work/choose.script" --frames 1000 \
    > "$work/choose.log" 2>&1 || { echo "choosing free ride failed:" >&2; cat "$work/choose.log" >&2; exit 1; }

# Wall seconds of a command, from /usr/bin/time; its output is kept for a failure.
timed() {
    local name=$1
    shift
    if ! /usr/bin/time -f "%e %M" -o "$work/$name.time" "$@" > "$work/$name.log" 2>&1; then
        echo "$name failed:" >&2
        tail -20 "$work/$name.log" >&2
        exit 1
    fi
    read -r wall rss < "$work/$name.time"
    echo "$wall $rss"
}

uptime
frames=$((seconds * 60 + 600))
read -r ours_wall ours_rss < <(timed ours "$game" --headless --data-dir "$work/data" --scene GameScene \
    --script "$work/drive.script" --frames "$frames")
home=$work/anchor-home
mkdir -p "$home"
read -r theirs_wall theirs_rss < <(timed theirs env HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" \
    "$anchor" --no-graphics --profile-time="$seconds" --numkarts=8 --track=lighthouse)
grep -q "Script passed" "$work/ours.log" || { echo "our free ride did not play through:" >&2; tail -20 "$work/ours.log" >&2; exit 1; }
theirs_frames=$(grep -o 'Number of frames: [0-9]* time [0-9.]*' "$work/theirs.log" | tail -1 || true)

awk -v s="$seconds" -v ow="$ours_wall" -v orss="$ours_rss" -v tw="$theirs_wall" -v trss="$theirs_rss" \
    -v tf="$theirs_frames" 'BEGIN {
    our = s / (ow > 0 ? ow : 0.01); their = s / (tw > 0 ? tw : 0.01)
    printf "ours   (free ride, 1 + ~40 traffic + 8 chase cars, %d game s): %8.2f s wall, %7.1f game s per s, %d MB peak\n", s, ow, our, orss / 1024
    printf "theirs (SuperTuxKart, 8 karts, %d s): %8.2f s wall, %7.1f game s per s, %d MB peak\n", s, tw, their, trss / 1024
    if (tf != "") printf "theirs own profile line: %s\n", tf
    printf "ratio ours/theirs: %.3f\n", our / their
}'
