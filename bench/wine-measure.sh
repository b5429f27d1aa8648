#!/usr/bin/env bash
# One screen size of the Wine benchmark: the instrumented saver and the bare program, each started
# in its own folder on a private Xvfb, read through the counter file beside it (see
# src/saver/Instrumentation.h) and through /proc. Prints one result a line for bench/run.sh:
#   startup SIZE DEPTH PROGRAM FIRST_FRAME_MS GLYPHS_MS BEFORE_GLYPHS_MS
#   paint SIZE CASE PROGRAM WALL_S FRAMES TICKS TIMER_CPU_S PROCESS_CPU_S WINESERVER_CPU_S XVFB_CPU_S PEAK_KB
#   restart SIZE PROGRAM EXIT_CODE   (a start that ended before its first frame and was tried again)
# where PROGRAM is saver, bare, bare-unpaced (swap interval 0) or bare-timer (with an empty 1 ms
# timer), and each paint line is one stretch; with ROUNDS above 1 the programs take turns, in the
# opposite order each round. BENCH_CASES, when set, picks the painting cases.
# Usage: wine-measure.sh WIDTHxHEIGHT SECONDS_PER_STRETCH ROUNDS WARM_UP_SECONDS START_UP_RUNS
# Expects SCRZELK_SCR (the instrumented saver), SCRZELK_BARE (the bare program) and SCRZELK_WORK.
set -euo pipefail
SIZE=$1 STRETCH=$2 ROUNDS=$3 WARM_UP=$4 STARTUP_RUNS=$5
: "${SCRZELK_BARE:?}"
# lib.sh wants the e2e driver too; nothing here drives a window from inside Wine.
export SCRZELK_WINTEST=${SCRZELK_WINTEST:-unused}
export E2E_NAME=bench
source "$(dirname "$0")/../tests/e2e/lib.sh"

HEADER="ssaver zelk configuration file"
TIMER_THREAD="scrzelk timer"
CLOCK_TICKS=$(getconf CLK_TCK)
START_LIMIT=60 # seconds for a program to show its first frame

# The configuration file of a case: show-text flag, text, depth in hundredths, motion style.
declare -A CASES=(
  [still]="1 Winchester 35 0"
  [waves]="1 Winchester 35 1"
  [swing]="1 Winchester 35 2"
  [random]="1 Winchester 35 3"
  [clock]="0 Winchester 35 1"
)
read -r -a CASE_ORDER <<<"${BENCH_CASES:-still waves swing random clock}"

# bench_folder PROGRAM: a clean folder with a copy of the saver or the bare program; sets
# BENCH_DIR, BENCH_EXE and BENCH_ARGS, what starts it.
bench_folder() {
  BENCH_DIR="$SCRZELK_WORK/scratch/bench-$1"
  rm -rf "$BENCH_DIR"; mkdir -p "$BENCH_DIR"
  if [ "$1" = saver ]; then BENCH_EXE=scrzelk.scr BENCH_ARGS=(/s); cp "$SCRZELK_SCR" "$BENCH_DIR/$BENCH_EXE"
  else BENCH_EXE=baretext.exe BENCH_ARGS=(); cp "$SCRZELK_BARE" "$BENCH_DIR/$BENCH_EXE"; fi
  BENCH_COUNTERS="$BENCH_DIR/${BENCH_EXE%.*}.counters"
}

# bench_config "SHOWTEXT TEXT DEPTH STYLE": the case's file, with the default font.
bench_config() {
  local show text depth style
  read -r show text depth style <<<"$1"
  E2E_DIR=$BENCH_DIR
  e2e_config "$HEADER" "$show" "$text" "$depth" "$style" 0 Arial 1 0
}

# counters: the six words of the counter file (layout, frames, ticks, glyphs start, glyphs end,
# first frame), or nothing while the file is not there yet.
counters() { od -An -v -t u8 -w48 -N 48 "$BENCH_COUNTERS" 2>/dev/null || true; }

# cpu_ticks STAT_FILE: user plus system time in clock ticks (the name in brackets may hold spaces).
cpu_ticks() { sed 's/^.*) //' "$1" 2>/dev/null | awk '{ print $12 + $13 }'; }

timer_task() {
  local task
  for task in /proc/"$BENCH_PID"/task/*; do
    [ "$(cat "$task/comm" 2>/dev/null)" = "$TIMER_THREAD" ] && { echo "$task"; return 0; }
  done
  return 0
}

# bench_try_launch [ARGS...]: starts BENCH_EXE in BENCH_DIR with BENCH_ARGS and ARGS and waits for
# its first frame; sets BENCH_PID, BENCH_FIRST_MS, BENCH_GLYPHS_MS and BENCH_BEFORE_GLYPHS_MS. Returns
# 1 with BENCH_STATUS set when the program ends first; fails when it shows nothing in time.
bench_try_launch() {
  rm -f "$BENCH_COUNTERS"
  local started
  started=$(date +%s%N)
  (cd "$BENCH_DIR" && exec "$WINE" "$BENCH_EXE" "${BENCH_ARGS[@]}" "$@") &
  BENCH_PID=$!
  E2E_PIDS+=("$BENCH_PID")
  local words i
  for i in $(seq $((START_LIMIT * 100))); do
    read -r -a words <<<"$(counters)"
    if [ "${#words[@]}" -eq 6 ] && [ "${words[5]}" -ne 0 ]; then
      BENCH_FIRST_MS=$(awk -v f="${words[5]}" -v s="$started" 'BEGIN { printf "%.1f", (f - s) / 1e6 }')
      BENCH_GLYPHS_MS=$(awk -v e="${words[4]}" -v s="${words[3]}" 'BEGIN { printf "%.1f", (e - s) / 1e6 }')
      BENCH_BEFORE_GLYPHS_MS=$(awk -v g="${words[3]}" -v s="$started" 'BEGIN { printf "%.1f", (g - s) / 1e6 }')
      return 0
    fi
    if ! kill -0 "$BENCH_PID" 2>/dev/null; then
      BENCH_STATUS=0
      wait "$BENCH_PID" || BENCH_STATUS=$?
      return 1
    fi
    sleep 0.01
  done
  e2e_fail "$BENCH_EXE $* showed no frame within $START_LIMIT s"
}

# bench_launch [ARGS...]: bench_try_launch, once more when the program ends before its first frame.
# A start that needed the second try is printed (a "restart" line), so that the table shows it.
bench_launch() {
  bench_try_launch "$@" && return 0
  echo "restart $SIZE ${BENCH_EXE%.*} $BENCH_STATUS"
  bench_try_launch "$@" || e2e_fail "$BENCH_EXE $* ended twice before its first frame (code $BENCH_STATUS)"
}

bench_stop() {
  kill "$BENCH_PID" 2>/dev/null || true
  local i
  for i in $(seq 100); do
    kill -0 "$BENCH_PID" 2>/dev/null || break
    sleep 0.05
  done
  kill -9 "$BENCH_PID" 2>/dev/null || true
  wait "$BENCH_PID" 2>/dev/null || true
}

# sample: wall clock, frames, ticks and CPU ticks of the process, its timer thread, the wineserver
# and the X server, as one line.
sample() {
  local now words timer=0 task
  now=$(date +%s%N)
  read -r -a words <<<"$(counters)"
  task=$(timer_task)
  [ -n "$task" ] && timer=$(cpu_ticks "$task/stat")
  echo "$now ${words[1]} ${words[2]} $(cpu_ticks /proc/"$BENCH_PID"/stat) $timer $(cpu_ticks /proc/"$WINESERVER_PID"/stat) $(cpu_ticks /proc/"$E2E_XVFB_PID"/stat)"
}

# paint_case NAME PROGRAM: one measured stretch of painting.
paint_case() {
  local name=$1 program=$2 args=()
  case $program in
    bare-unpaced) args=(/interval:0) ;;
    bare-timer) args=(/timer) ;;
  esac
  bench_folder "${program%%-*}"
  bench_config "${CASES[$name]}"
  bench_launch "${args[@]}"
  sleep "$WARM_UP"
  local before after peak
  before=$(sample)
  sleep "$STRETCH"
  after=$(sample)
  peak=$(awk '/^VmHWM:/ { print $2 }' /proc/"$BENCH_PID"/status)
  kill -0 "$BENCH_PID" 2>/dev/null || e2e_fail "$BENCH_EXE ended while painting ($name)"
  bench_stop
  awk -v b="$before" -v a="$after" -v hz="$CLOCK_TICKS" -v peak="$peak" -v head="paint $SIZE $name $program" 'BEGIN {
      split(b, x); split(a, y)
      printf "%s %.4f %d %d %.2f %.2f %.2f %.2f %d\n", head, (y[1] - x[1]) / 1e9, y[2] - x[2], y[3] - x[3],
        (y[5] - x[5]) / hz, (y[4] - x[4]) / hz, (y[6] - x[6]) / hz, (y[7] - x[7]) / hz, peak }'
}

startup_case() {
  local depth=$1 program=$2
  bench_folder "$program"
  bench_config "1 Winchester $depth 1"
  bench_launch
  bench_stop
  echo "startup $SIZE $depth $program $BENCH_FIRST_MS $BENCH_GLYPHS_MS $BENCH_BEFORE_GLYPHS_MS"
}

e2e_prepare_prefix
e2e_start_display "$SIZE"
# One server for the whole run, so that no start pays for starting it and its CPU can be read.
"$WINESERVER" -k 2>/dev/null || true
"$WINESERVER" -f -p &
WINESERVER_PID=$!
E2E_PIDS+=("$WINESERVER_PID")

# The first start in a display fills Wine's caches; it is not measured.
for program in saver bare; do
  bench_folder "$program"; bench_config "${CASES[waves]}"; bench_launch; bench_stop
done

for run in $(seq "$STARTUP_RUNS"); do
  for depth in 0 35 200; do
    # Alternating which goes first evens out what one start leaves behind for the next.
    if [ $(( (run + depth) % 2 )) -eq 0 ]; then order=(saver bare); else order=(bare saver); fi
    for program in "${order[@]}"; do startup_case "$depth" "$program"; done
  done
done

for round in $(seq "$ROUNDS"); do
  for name in "${CASE_ORDER[@]}"; do
    programs=(saver bare)
    # What the swap interval and a bare 1 ms timer do on this system, beside the bare program.
    [ "$name" = waves ] && programs+=(bare-unpaced bare-timer)
    if [ $((round % 2)) -eq 0 ]; then
      for ((i = ${#programs[@]} - 1; i >= 0; i--)); do paint_case "$name" "${programs[$i]}"; done
    else
      for program in "${programs[@]}"; do paint_case "$name" "$program"; done
    fi
  done
done
