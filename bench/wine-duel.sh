#!/usr/bin/env bash
# The frame rate of the saver against the bare program at one screen size. Measured one after the
# other, the two differ by whatever the machine did meanwhile: on a shared virtual machine its speed
# drifts by a third from one second to the next. So here both run at once, each on its own Xvfb
# with its own Wine prefix and server, and take the machine in turns of a quarter of a second: the
# one waiting is stopped (SIGSTOP) and its display and server stay idle. In the waves case the bare
# program with an empty 1 ms timer, and the bare program unpaced, meet the bare program too. The
# duel measures what a frame costs, so the saver's pacing is switched off (SCRZELK_PACING=off): it
# draws as fast as it can, as the bare program does. Prints one line a turn:
#   duel SIZE CASE DUEL PROGRAM SECONDS FRAMES
# where DUEL is what meets the bare program (saver, bare-timer or bare-unpaced) and PROGRAM is either
# of the two.
# Usage: wine-duel.sh WIDTHxHEIGHT TURNS_PER_PROGRAM
# Expects SCRZELK_SCR (the instrumented saver), SCRZELK_BARE (the bare program) and SCRZELK_WORK.
set -euo pipefail
SIZE=$1 TURNS=$2
TURN=0.25 # seconds
E2E_NAME=bench-duel
source "$(dirname "$0")/lib.sh"

# The second prefix is a copy of the first, made while no server uses it.
e2e_prepare_prefix
SECOND_PREFIX="$SCRZELK_WORK/wineprefix-second"
if [ ! -e "$SECOND_PREFIX/.scrzelk-ready" ] || [ "$WINEPREFIX/.scrzelk-ready" -nt "$SECOND_PREFIX/.scrzelk-ready" ]; then
  fresh_prefix_place "$SECOND_PREFIX" || e2e_fail "could not clear $SECOND_PREFIX for the copy"
  cp -a "$WINEPREFIX" "$SECOND_PREFIX"
fi
FIRST_PREFIX=$WINEPREFIX
bench_side "$FIRST_PREFIX" e2e_start_display "$SIZE"
FIRST_DISPLAY=$BENCH_SIDE_DISPLAY
bench_side "$SECOND_PREFIX" e2e_start_display "$SIZE"
SECOND_DISPLAY=$BENCH_SIDE_DISPLAY

# duel_start SIDE PROGRAM PREFIX DISPLAY CASE: the program (saver, bare, bare-timer: the bare program
# with an empty 1 ms timer, bare-unpaced: with a swap interval of 0) started, shown and stopped; sets
# SIDE_PID and SIDE_COUNTERS.
duel_start() {
  local side=$1 program=$2 args=()
  case $program in
    bare-timer) args=(/timer) ;;
    bare-unpaced) args=(/interval:0) ;;
  esac
  export WINEPREFIX=$3 DISPLAY=$4
  bench_folder "${program%%-*}-$side"
  BENCH_PACING=off
  bench_config "${CASES[$5]}"
  bench_launch "${args[@]}"
  kill -STOP "$BENCH_PID"
  printf -v "${side}_PID" %s "$BENCH_PID"
  printf -v "${side}_COUNTERS" %s "$BENCH_COUNTERS"
}

# duel NAME PROGRAM: PROGRAM against the bare program in the case NAME.
duel() {
  local name=$1 program=$2 i pid
  DUEL=$program
  duel_start A "$program" "$FIRST_PREFIX" "$FIRST_DISPLAY" "$name"
  duel_start B bare "$SECOND_PREFIX" "$SECOND_DISPLAY" "$name"
  # A second alone each to settle, unmeasured.
  for i in 1 2 3 4; do
    bench_turn "$A_PID" "$A_COUNTERS"
    bench_turn "$B_PID" "$B_COUNTERS"
  done
  # The lines name the duel by its first program.
  turn_a() { bench_turn "$A_PID" "$A_COUNTERS" "duel $SIZE $name $DUEL $program"; }
  turn_b() { bench_turn "$B_PID" "$B_COUNTERS" "duel $SIZE $name $DUEL bare"; }
  bench_alternate "$TURNS" turn_a turn_b
  for pid in "$A_PID" "$B_PID"; do
    kill -CONT "$pid" 2>/dev/null || true
    BENCH_PID=$pid bench_stop
  done
}

for name in "${CASE_ORDER[@]}"; do
  duel "$name" saver
  # What the 1 ms timer alone costs the bare program, and what the swap interval does.
  if [ "$name" = waves ]; then duel "$name" bare-timer; duel "$name" bare-unpaced; fi
done
