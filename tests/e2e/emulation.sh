#!/usr/bin/env bash
# Opens and closes the stretch in which the 32-bit cases run: emulation.sh setup|cleanup.
# setup registers qemu's i386 format with the kernel, checks that the saver under test is the
# stripped 32-bit build we ship, and makes the prefix the 32-bit cases run in: a 64-bit one
# with its 32-bit half, so that the driver and Wine's own services run natively and only the saver
# is emulated, and a copy of it for the second of the two lanes the cases run in (b; the first, a,
# runs in the prefix itself); then it times the start of a trivial 32-bit program, from which every
# case takes its limits (lib.sh). cleanup takes the format away again and prints how long the
# stretch took.
# A setup that fails takes the format away itself.
E2E_NAME="emulation-$1"
source "$(dirname "$0")/lib.sh"

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
STAMP="$SCRZELK_WORK/emulation.started"
SECOND_LANE=b
# The format is needed for as long as the run of the cases (ctest) that started the set-up lasts.
HOLDER=$PPID

setup() {
  date +%s >"$STAMP"
  trap 'e2e_cleanup; "$ROOT/scripts/binfmt-i386.sh" unregister --holder "$HOLDER"' EXIT
  local kind
  kind=$(file -b "$SCRZELK_SCR")
  [[ $kind == "PE32 executable (GUI) Intel 80386"* ]] || e2e_fail "$SCRZELK_SCR is not the 32-bit program: $kind"
  "${SCRZELK_OBJDUMP:?}" -t "$SCRZELK_SCR" | grep -qx "no symbols" || e2e_fail "$SCRZELK_SCR is not stripped"
  e2e_log "the saver under test: $SCRZELK_SCR ($kind)"
  "$ROOT/scripts/binfmt-i386.sh" register --holder "$HOLDER"
  local started=$SECONDS
  e2e_prepare_prefix
  [ -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ] ||
    e2e_fail "the prefix $WINEPREFIX has no 32-bit half; remove it and run again"
  e2e_log "prefix ready in $(( SECONDS - started )) s"
  # A start costs a core for a minute and more: the cases run in two lanes, the second in a copy.
  local lane="$WINEPREFIX-$SECOND_LANE"
  if [ ! -f "$lane/.scrzelk-ready" ] || [ "$WINEPREFIX/.scrzelk-ready" -nt "$lane/.scrzelk-ready" ]; then
    fresh_prefix_place "$lane" || e2e_fail "could not clear $lane for the copy"
    cp -a "$WINEPREFIX" "$lane"
    touch "$lane/.scrzelk-ready"
    e2e_log "second lane's prefix copied"
  fi
  time_a_start
  trap e2e_cleanup EXIT
}

# What a start costs in this run: a program that ends at once, started as the cases start theirs,
# on a display of its own with a server not yet running.
time_a_start() {
  rm -f "$E2E_STARTUP_MEASURED"
  e2e_start_display
  E2E_DIR="$SCRZELK_WORK/scratch/$E2E_NAME"
  rm -rf "$E2E_DIR"; mkdir -p "$E2E_DIR"
  cp "${SCRZELK_STARTONLY:?}" "$E2E_DIR/startonly.exe"
  E2E_EXE=startonly.exe
  e2e_start
  e2e_wait_exit 60
  [ "$E2E_RC" -eq 0 ] || e2e_fail "the trivial 32-bit program ended with $E2E_RC"
  local seconds
  seconds=$(awk -v ms="$(e2e_since_start)" 'BEGIN { printf "%.0f", ms / 1000 }')
  echo "$seconds" >"$E2E_STARTUP_MEASURED"
  e2e_startup_limits
  e2e_log "a trivial 32-bit program started and ended in $seconds s: a start may take $E2E_STARTUP_LIMIT s, the other waits x $E2E_TIME_SCALE"
}

cleanup() {
  "$ROOT/scripts/binfmt-i386.sh" unregister --holder "$HOLDER"
  if [ -f "$STAMP" ]; then
    local took=$(( $(date +%s) - $(cat "$STAMP") ))
    e2e_log "the 32-bit cases took $(( took / 60 )) min $(( took % 60 )) s, set-up included"
    rm -f "$STAMP"
  fi
}

case ${1:-} in
  setup|cleanup) "$1" ;;
  *) e2e_fail "usage: emulation.sh setup|cleanup" ;;
esac
