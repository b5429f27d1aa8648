#!/usr/bin/env bash
# The saver's frame rate with a second monitor, which it keeps black under a cover, against one
# monitor alone, at one size of the primary. As in wine-duel.sh both run at once, each on its own
# Xvfb with its own Wine prefix and server, and take the machine in turns of a quarter of a second.
# The two-monitor display has a second monitor of 1024 pixels beside the primary and a grey root
# window; a screenshot taken after start tells whether the cover is there. On a busy machine the
# frame rate of a turn varies by half; what a frame costs in CPU (the process, its Wine server and
# its X server, over all turns) varies much less. Prints one line a turn, in the format of
# wine-duel.sh, one line on the cover and one on the cost of each side:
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
ONE_XVFB_PID=
monitors_cleanup() {
  local prefix
  for prefix in "$ONE_PREFIX" "$TWO_PREFIX"; do WINEPREFIX=$prefix "$WINESERVER" -k 2>/dev/null || true; done
  e2e_cleanup
  if [ -n "$ONE_XVFB_PID" ]; then kill "$ONE_XVFB_PID" 2>/dev/null || true; wait "$ONE_XVFB_PID" 2>/dev/null || true; fi
}
trap monitors_cleanup EXIT

WINEPREFIX=$ONE_PREFIX e2e_start_display "$SIZE"
ONE_DISPLAY=$DISPLAY
ONE_XVFB_PID=$E2E_XVFB_PID
WINEPREFIX=$TWO_PREFIX e2e_start_monitors left "$SIZE" "1024x${SIZE#*x}"
TWO_DISPLAY=$DISPLAY
TWO_XVFB_PID=$E2E_XVFB_PID
for side in one two; do
  prefix=$ONE_PREFIX
  [ "$side" = two ] && prefix=$TWO_PREFIX
  WINEPREFIX=$prefix "$WINESERVER" -k 2>/dev/null || true
  WINEPREFIX=$prefix "$WINESERVER" -f -p &
  E2E_PIDS+=($!)
  printf -v "${side}_SERVER_PID" %s $!
done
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
  BENCH_DIR="$SCRZELK_WORK/scratch/bench-monitors-$1" BENCH_EXE=scrzelk.scr BENCH_ARGS=(/s)
  rm -rf "$BENCH_DIR"; mkdir -p "$BENCH_DIR"
  cp "$SCRZELK_SCR" "$BENCH_DIR/$BENCH_EXE"
  BENCH_COUNTERS="$BENCH_DIR/scrzelk.counters"
  bench_config "${CASES[waves]}"
  bench_launch
  printf -v "${1}_PID" %s "$BENCH_PID"
  printf -v "${1}_COUNTERS" %s "$BENCH_COUNTERS"
}

frames() { od -An -v -t u8 -w48 -N 48 "$1" | awk '{ print $2 }'; }

# turn PROGRAM PID COUNTERS [quiet]: the program alone on the machine for one turn.
turn() {
  local program=$1 pid=$2 counters=$3 before after started ended
  kill -CONT "$pid"
  started=$(date +%s%N); before=$(frames "$counters")
  sleep "$TURN"
  ended=$(date +%s%N); after=$(frames "$counters")
  kill -STOP "$pid"
  [ -n "${4:-}" ] || awk -v s="$started" -v e="$ended" -v head="duel $SIZE waves monitors $program" -v f=$((after - before)) \
    'BEGIN { printf "%s %.4f %d\n", head, (e - s) / 1e9, f }'
}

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
  turn two "$two_PID" "$two_COUNTERS" quiet
  turn one "$one_PID" "$one_COUNTERS" quiet
done
# side_pids one|two: the saver, its Wine server and its X server.
side_pids() {
  local pid=${1}_PID server=${1}_SERVER_PID xvfb=${1^^}_XVFB_PID
  echo "${!pid} ${!server} ${!xvfb}"
}
declare -A cpu_before frames_before
for side in one two; do
  counters=${side}_COUNTERS
  cpu_before[$side]=$(cpu_ticks $(side_pids $side)); frames_before[$side]=$(frames "${!counters}")
done
for i in $(seq "$TURNS"); do
  if [ $((i % 2)) -eq 1 ]; then
    turn two "$two_PID" "$two_COUNTERS"; turn one "$one_PID" "$one_COUNTERS"
  else
    turn one "$one_PID" "$one_COUNTERS"; turn two "$two_PID" "$two_COUNTERS"
  fi
done
for side in one two; do
  counters=${side}_COUNTERS
  awk -v head="monitors-cost $SIZE $side" -v f=$(( $(frames "${!counters}") - ${frames_before[$side]} )) \
    -v t=$(( $(cpu_ticks $(side_pids $side)) - ${cpu_before[$side]} )) -v hz="$CLOCK_TICKS" 'BEGIN { printf "%s %d %.2f\n", head, f, t / hz }'
done
for pid in "$one_PID" "$two_PID"; do
  kill -CONT "$pid" 2>/dev/null || true
  BENCH_PID=$pid bench_stop
done
