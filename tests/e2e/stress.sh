#!/usr/bin/env bash
# Starting and stopping under stress, one case per call: stress.sh CASE.
#   saver-runs   runs of /s in a row, each ended by a key or a mouse movement after a random delay
#                of 0 to 1.5 s from its start, some while it still starts: each ends with exit code 0
#                within 3 s of the input, and leaves no process behind.
#   dialog-runs  runs of /c ended by OK, Cancel or the close box at random: the file afterwards is
#                the old one or the new one, whole, and no temporary file is left beside it.
# STRESS_SEED repeats a sequence of random choices; every run logs what it did.
E2E_NAME="stress-$1"
source "$(dirname "$0")/lib.sh"

SAVER_CAPTION="Вывод текста"
DIALOG_CAPTION="Параметры заставки"
SAVER_RUNS=${STRESS_SAVER_RUNS:-50}
DIALOG_RUNS=${STRESS_DIALOG_RUNS:-20}
EXIT_LIMIT_MS=3000
# Every tenth run sends its input the moment the window appears, so start-up is always covered.
STARTUP_EVERY=10
KEYS=(shift a ctrl alt F10 Left Return Escape space)

SEED=${STRESS_SEED:-$(( $(date +%s) % 32768 ))}
RANDOM=$SEED
e2e_log "seed $SEED"

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# Processes of ours still alive in this prefix: the program, whatever its arguments.
leftovers() {
  local pid
  for pid in $(e2e_prefix_pids 'scrzelk\.scr'); do
    echo "$pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
  done
}

# wait_exit_until MS: waits for the program to end by that time; its exit code in E2E_RC.
wait_exit_until() {
  local deadline=$1
  while [ "$(now_ms)" -le "$deadline" ]; do
    if ! e2e_running; then
      e2e_reap
      return 0
    fi
    sleep 0.02
  done
  return 1
}

# A person moving the mouse: a stream of moves until the saver goes or a second has passed.
# The window's first move event only records the position, and one sent while it settles may
# be lost; the stream covers both.
move_mouse() {
  local step x y
  for step in $(seq 20); do
    x=$(( 200 + (step * 37 + RANDOM % 50) % 800 )); y=$(( 150 + (step * 23 + RANDOM % 50) % 400 ))
    xdotool mousemove "$x" "$y" 2>/dev/null || true
    e2e_running || return 0
    sleep 0.05
  done
}

case_saver_runs() {
  e2e_scratch
  local run kind key delay started window_ms sent ended during startup_runs=0 slowest=0
  for run in $(seq "$SAVER_RUNS"); do
    delay=$(( RANDOM % 1501 ))
    (( run % STARTUP_EVERY == 1 )) && delay=0
    kind=$(( RANDOM % 2 ))
    key=${KEYS[$(( RANDOM % ${#KEYS[@]} ))]}

    e2e_start /s
    started=$(( E2E_START_NS / 1000000 ))
    while [ "$(now_ms)" -lt $(( started + delay )) ]; do sleep 0.01; done
    during=""
    if ! xdotool search --onlyvisible --name "^${SAVER_CAPTION}\$" >/dev/null 2>&1; then
      during=" (window not up yet: sent as it appeared)"
      startup_runs=$(( startup_runs + 1 ))
    fi
    e2e_window "$SAVER_CAPTION" 20
    window_ms=$(( $(now_ms) - started ))

    if [ "$kind" -eq 0 ]; then
      e2e_focus "$SAVER_CAPTION"
      sent=$(now_ms)
      xdotool key "$key"
      what="key $key"
    else
      sent=$(now_ms)
      move_mouse
      what="mouse movement"
    fi
    wait_exit_until $(( sent + EXIT_LIMIT_MS )) \
      || e2e_fail "run $run: still running ${EXIT_LIMIT_MS} ms after the $what (delay $delay ms, seed $SEED)"
    ended=$(( $(now_ms) - sent ))
    (( ended > slowest )) && slowest=$ended
    [ "$E2E_RC" -eq 0 ] || e2e_fail "run $run: exit code $E2E_RC after the $what (seed $SEED)"
    local left
    left=$(leftovers)
    [ -z "$left" ] || e2e_fail "run $run: processes left behind: $left"
    e2e_log "run $run: $what after $delay ms$during, window at $window_ms ms, ended $ended ms after the input, exit 0"
  done
  e2e_log "$SAVER_RUNS runs: $startup_runs with the input at start-up, slowest end $slowest ms after the input"
}

# The folder as it is: names and sizes, so that a stray temporary file shows.
listing() { (cd "$E2E_DIR" && find . -mindepth 1 -printf '%p %s\n' | sort); }

case_dialog_runs() {
  e2e_scratch
  e2e_config "ssaver zelk configuration file" 1 Old 35 3 0 Arial 1 0
  local aux="$SCRZELK_WORK/scratch/$E2E_NAME-aux"
  rm -rf "$aux"; mkdir -p "$aux"
  local run end text delay started ended oks=0 cancels=0 closes=0 before
  before=$(listing | sed 's/ [0-9]*$//')
  for run in $(seq "$DIALOG_RUNS"); do
    cp "$E2E_DIR/scrzelk.cfg" "$aux/old.cfg"
    text="Run$run-$(( RANDOM % 100 ))"
    # What OK stores: the file as it was, with the new text as line 3.
    sed "3s/^.*\$/$text\r/" "$aux/old.cfg" >"$aux/new.cfg"
    end=$(( RANDOM % 3 ))
    delay=$(( RANDOM % 800 ))

    e2e_start /c
    e2e_window "$DIALOG_CAPTION"
    e2e_focus "$DIALOG_CAPTION"
    # The text box has the focus with its whole text selected; typing replaces it.
    xdotool type "$text"
    sleep "$(printf '0.%03d' "$delay")"
    started=$(now_ms)
    case $end in
      0) xdotool key Tab Tab Tab space; what=OK; oks=$(( oks + 1 )) ;;
      1) xdotool key Tab Tab Tab Tab space; what=Cancel; cancels=$(( cancels + 1 )) ;;
      # The window manager's close, as from the close box.
      2) xdotool key alt+F4; what="the close box"; closes=$(( closes + 1 )) ;;
    esac
    wait_exit_until $(( started + EXIT_LIMIT_MS )) || e2e_fail "run $run: the dialog still runs after $what (seed $SEED)"
    ended=$(( $(now_ms) - started ))
    [ "$E2E_RC" -eq 0 ] || e2e_fail "run $run: exit code $E2E_RC after $what"

    if cmp -s "$E2E_DIR/scrzelk.cfg" "$aux/new.cfg"; then
      [ "$end" -eq 0 ] || e2e_fail "run $run: $what stored the new text"
      e2e_log "run $run: $what after $delay ms: the new file, whole ($ended ms to exit)"
    elif cmp -s "$E2E_DIR/scrzelk.cfg" "$aux/old.cfg"; then
      [ "$end" -ne 0 ] || e2e_fail "run $run: OK did not store the text $text"
      e2e_log "run $run: $what after $delay ms: the old file, whole ($ended ms to exit)"
    else
      od -c "$E2E_DIR/scrzelk.cfg" | head -20 >&2
      e2e_fail "run $run: after $what the file is neither the old one nor the new one"
    fi
    [ "$(listing | sed 's/ [0-9]*$//')" = "$before" ] || e2e_fail "run $run: files left beside the configuration: $(listing)"
    local left
    left=$(leftovers)
    [ -z "$left" ] || e2e_fail "run $run: processes left behind: $left"
  done
  e2e_log "$DIALOG_RUNS runs: $oks OK, $cancels Cancel, $closes close box"
}

e2e_prepare_prefix
e2e_start_display 1280x720
"case_${1//-/_}"
echo "passed: stress $1"
