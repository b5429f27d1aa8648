#!/usr/bin/env bash
# The saver's frame rate with a second monitor, which it keeps black under a cover, against one
# monitor alone, at one size of the primary. As in wine-duel.sh both run at once, each on its own
# Xvfb with its own Wine prefix and server, and take the machine in turns of a quarter of a second.
# The two-monitor display has a second monitor of 1024 pixels beside the primary and a grey root
# window; a screenshot taken after start tells whether the cover is there. On a busy machine the
# frame rate of a turn varies by half; what a frame costs in CPU (the process, its Wine server and
# its X server, over all turns) varies much less. Both sides draw as fast as they can, their pacing
# switched off (SCRZELK_PACING=off), so that the cost of a frame shows. Prints one line a turn, in
# the format of wine-duel.sh, one line on the cover and one on the cost of each side:
#   duel SIZE waves monitors one|two SECONDS FRAMES
#   monitors-covered SIZE 1|0
#   monitors-cost SIZE one|two FRAMES CPU_S
# Usage: wine-monitors.sh WIDTHxHEIGHT TURNS_PER_PROGRAM
# Expects SCRZELK_SCR (the instrumented saver), SCRZELK_BARE and SCRZELK_WORK.
set -euo pipefail
SIZE=$1 TURNS=$2
TURN=0.25 # seconds
E2E_NAME=bench-monitors
source "$(dirname "$0")/lib.sh"

e2e_prepare_prefix
ONE_PREFIX=$WINEPREFIX
e2e_prepare_monitors_prefix
TWO_PREFIX=$WINEPREFIX
bench_side "$ONE_PREFIX" e2e_start_display "$SIZE"
ONE_DISPLAY=$BENCH_SIDE_DISPLAY one_XVFB_PID=$BENCH_SIDE_XVFB_PID one_SERVER_PID=$BENCH_SIDE_SERVER_PID
bench_side "$TWO_PREFIX" e2e_start_monitors left "$SIZE" "1024x${SIZE#*x}"
TWO_DISPLAY=$BENCH_SIDE_DISPLAY two_XVFB_PID=$BENCH_SIDE_XVFB_PID two_SERVER_PID=$BENCH_SIDE_SERVER_PID
CLOCK_TICKS=$(getconf CLK_TCK)

# cpu_ticks PID...: user plus system time of the processes in clock ticks (the name in brackets
# may hold spaces).
cpu_ticks() {
  local pid total=0
  for pid in "$@"; do total=$((total + $(sed 's/^.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }'))); done
  echo "$total"
}

# start SIDE PREFIX DISPLAY: the saver started in its own folder, shown and stopped; sets SIDE_PID
# and SIDE_COUNTERS.
start() {
  export WINEPREFIX=$2 DISPLAY=$3
  BENCH_DIR="$SCRZELK_WORK/scratch/bench-monitors-$1" BENCH_EXE=scrzelk.scr BENCH_ARGS=(/s) BENCH_PACING=off
  rm -rf "$BENCH_DIR"; mkdir -p "$BENCH_DIR"
  cp "$SCRZELK_SCR" "$BENCH_DIR/$BENCH_EXE"
  BENCH_COUNTERS="$BENCH_DIR/scrzelk.counters"
  bench_config "${CASES[waves]}"
  bench_launch
  printf -v "${1}_PID" %s "$BENCH_PID"
  printf -v "${1}_COUNTERS" %s "$BENCH_COUNTERS"
}

turn_one() { bench_turn "$one_PID" "$one_COUNTERS" "duel $SIZE waves monitors one"; }
turn_two() { bench_turn "$two_PID" "$two_COUNTERS" "duel $SIZE waves monitors two"; }

start two "$TWO_PREFIX" "$TWO_DISPLAY"
# The covers come once the window is up, after the first frame.
sleep 1
shot="$SCRZELK_WORK/scratch/bench-monitors.png"
e2e_shot "$shot"
covered=0
e2e_above 0.0001 "$(e2e_lit "$shot" "$E2E_OTHER")" || covered=1
echo "monitors-covered $SIZE $covered"
kill -STOP "$two_PID"
start one "$ONE_PREFIX" "$ONE_DISPLAY"
kill -STOP "$one_PID"

for i in 1 2 3 4; do
  bench_turn "$two_PID" "$two_COUNTERS"
  bench_turn "$one_PID" "$one_COUNTERS"
done
# side_pids one|two: the saver, its Wine server and its X server.
side_pids() {
  local pid=${1}_PID server=${1}_SERVER_PID xvfb=${1}_XVFB_PID
  echo "${!pid} ${!server} ${!xvfb}"
}
declare -A cpu_before frames_before
for side in one two; do
  counters=${side}_COUNTERS
  cpu_before[$side]=$(cpu_ticks $(side_pids $side)); frames_before[$side]=$(bench_frames "${!counters}")
done
bench_alternate "$TURNS" turn_two turn_one
for side in one two; do
  counters=${side}_COUNTERS
  awk -v head="monitors-cost $SIZE $side" -v f=$(( $(bench_frames "${!counters}") - ${frames_before[$side]} )) \
    -v t=$(( $(cpu_ticks $(side_pids $side)) - ${cpu_before[$side]} )) -v hz="$CLOCK_TICKS" 'BEGIN { printf "%s %d %.2f\n", head, f, t / hz }'
done
for pid in "$one_PID" "$two_PID"; do
  kill -CONT "$pid" 2>/dev/null || true
  BENCH_PID=$pid bench_stop
done
