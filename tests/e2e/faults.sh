#!/usr/bin/env bash
# Faults that must lose nothing, one case per call: faults.sh CASE.
#   read-only-folder, held-open, full-disk   the dialog's OK cannot write: the error is reported,
#        the previous file stays byte for byte, and no temporary file is left beside it
#   huge-file      a configuration file of 100 MB (one huge line 3): the saver starts and shows text
#                  in bounded memory
#   missing-font   a face that no installed font has: the substitute font still shows text
#   no-glx         a display without OpenGL: a black window that still ends on input, exit code 0
#   window-refused the system refuses a window (the dialog's, its first control's, the saver's): the
#                  error box names it and the system's reason, then the process ends, exit code 0
# Exit code 77 (skipped) when the machine refuses the mount a case needs.
E2E_NAME="faults-$1"
source "$(dirname "$0")/lib.sh"
: "${SCRZELK_HOLDFILE:?}"

SAVER_CAPTION="Вывод текста"
DIALOG_CAPTION="Параметры заставки"
HEADER="ssaver zelk configuration file"
SKIPPED=77
W=1280 H=720
SCRATCH="$SCRZELK_WORK/scratch/$E2E_NAME"
# Beside the folder under test: the copy of the previous file, shots, the helper's files.
AUX="$SCRZELK_WORK/scratch/$E2E_NAME-aux"
rm -rf "$AUX"; mkdir -p "$AUX"

# A mount of ours is undone after everything running from it has been stopped.
faults_cleanup() {
  e2e_cleanup
  if mountpoint -q "$SCRATCH" 2>/dev/null; then umount -l "$SCRATCH" || true; fi
}
trap faults_cleanup EXIT

skip() { echo "SKIPPED: $*" >&2; exit $SKIPPED; }

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# The folder as it is: names and sizes, so that a stray temporary file or a changed file shows.
listing() { (cd "$E2E_DIR" && find . -mindepth 1 -printf '%p %s\n' | sort); }

end_saver_with_key() {
  e2e_focus "$SAVER_CAPTION"
  xdotool key a
  e2e_wait_exit 3
  [ "$E2E_RC" -eq 0 ] || e2e_fail "exit code $E2E_RC after a key"
}

# Peak memory of the running program, in KB.
peak_kb() { awk '/^VmHWM:/ {print $2}' "/proc/$(e2e_program_pid)/status" 2>/dev/null || echo 0; }

# The folder for a case that needs its own file system: a tmpfs of SIZE on the scratch folder.
mount_scratch() {
  local size=$1
  if mountpoint -q "$SCRATCH" 2>/dev/null; then umount -l "$SCRATCH"; fi
  rm -rf "$SCRATCH"; mkdir -p "$SCRATCH"
  mount -t tmpfs -o "size=$size,mode=0755" tmpfs "$SCRATCH" 2>/dev/null || return 1
  E2E_DIR=$SCRATCH
  E2E_EXE=scrzelk.scr
}

old_file() {
  e2e_config "$HEADER" 1 Old 35 3 0 Arial 1 0
  cp "$E2E_DIR/scrzelk.cfg" "$AUX/old.cfg"
}

# The dialog with a new text and OK, against a folder where that cannot be written: an error box
# must report it with the error EXPECTED, the program end normally once it is answered, and the
# folder be as it was.
ok_must_fail_and_keep() {
  local expected=$1 before after info
  before=$(listing)
  e2e_start /c
  e2e_window "$DIALOG_CAPTION"
  sleep 0.5
  e2e_focus "$DIALOG_CAPTION"
  # The text box has the focus with its whole text selected; OK is the third tab stop after it.
  xdotool type New
  xdotool key Tab Tab Tab space
  e2e_msgbox 10 "OK"
  info=$E2E_BOX
  e2e_log "$(echo "$info" | tr '\n' ' ')"
  [[ $info == *"msgbox=1"* && $info == *"icon=1"* ]] || e2e_fail "no error box reported the failed write"
  [[ $info == *"text=$expected"$'\n'* ]] || e2e_fail "the error box does not say '$expected'"
  e2e_wintest msgbox-ok >/dev/null
  e2e_wait_exit 5
  [ "$E2E_RC" -eq 0 ] || e2e_fail "exit code $E2E_RC after the error box"
  cmp "$E2E_DIR/scrzelk.cfg" "$AUX/old.cfg" || e2e_fail "the previous file changed"
  after=$(listing)
  [ "$before" = "$after" ] || e2e_fail "the folder changed: before [$before] after [$after]"
  e2e_log "reported: $(echo "$info" | sed -n 's/^text=//p'); the previous file is intact and nothing was left beside it"
}

case_read_only_folder() {
  # Root writes through permission bits, so the folder is a file system mounted read-only.
  if [ "$(id -u)" -eq 0 ]; then
    mount_scratch 1m || skip "cannot mount a tmpfs here"
    cp "$SCRZELK_SCR" "$E2E_DIR/scrzelk.scr"
    old_file
    mount -o remount,ro "$SCRATCH" || skip "cannot remount read-only"
  else
    e2e_scratch
    old_file
    chmod a-w "$E2E_DIR"
  fi
  ok_must_fail_and_keep "File access denied."
  [ "$(id -u)" -eq 0 ] || chmod u+w "$E2E_DIR"
}

case_held_open() {
  e2e_scratch
  old_file
  cp "$SCRZELK_HOLDFILE" "$AUX/holdfile.exe"
  (cd "$E2E_DIR" && exec "$WINE" "$AUX/holdfile.exe" scrzelk.cfg "$AUX/stop.flag" >"$AUX/holder.out") &
  E2E_PIDS+=($!)
  local i
  for i in $(seq 100); do
    grep -q held "$AUX/holder.out" 2>/dev/null && break
    sleep 0.1
  done
  grep -q held "$AUX/holder.out" || e2e_fail "the helper could not hold the file: $(cat "$AUX/holder.out")"
  ok_must_fail_and_keep "File access denied."
  touch "$AUX/stop.flag"
}

case_full_disk() {
  # 64 KB hold the configuration file and a filler up to the last block; the program is linked in
  # from outside, as it would not fit.
  mount_scratch 64k || skip "cannot mount a tmpfs here"
  ln -s "$SCRZELK_SCR" "$E2E_DIR/scrzelk.scr"
  old_file
  dd if=/dev/zero of="$E2E_DIR/filler" bs=1k 2>/dev/null || true
  e2e_log "free: $(df --output=avail -k "$E2E_DIR" | tail -1) KB"
  ok_must_fail_and_keep "I/O error 112."
}

# start_and_measure NAME: starts the saver, waits for its window and text; prints and keeps
# the time to the window and the peak memory.
start_and_measure() {
  e2e_start /s
  e2e_window "$SAVER_CAPTION" 60
  STARTED_MS=$(( $(now_ms) - E2E_START_NS / 1000000 ))
  sleep 1
  e2e_shows_text "$1"
  PEAK_KB=$(peak_kb)
  e2e_log "$1: window after $STARTED_MS ms, peak memory $PEAK_KB KB"
  end_saver_with_key
}

case_huge_file() {
  e2e_scratch
  e2e_config "$HEADER" 1 Winchester 35 0 0 Arial 1 0
  # The first start in a prefix also starts Wine's own services; measure warm starts only.
  e2e_start /s
  e2e_window "$SAVER_CAPTION" 60
  sleep 1
  end_saver_with_key
  start_and_measure normal-file
  local normalMs=$STARTED_MS normalKb=$PEAK_KB

  { printf '%s\r\n1\r\n' "$HEADER"
    head -c 104857600 /dev/zero | tr '\0' 'W'
    printf '\r\n35\r\n0\r\n0\r\nArial\r\n1\r\n0\r\n'; } >"$E2E_DIR/scrzelk.cfg"
  e2e_log "configuration file of $(stat -c %s "$E2E_DIR/scrzelk.cfg") bytes"
  start_and_measure huge-file
  rm -f "$E2E_DIR/scrzelk.cfg"
  e2e_log "the 100 MB file cost $(( STARTED_MS - normalMs )) ms of start-up and $(( PEAK_KB - normalKb )) KB of peak memory"
  (( PEAK_KB - normalKb < 32768 )) || e2e_fail "reading the 100 MB file took $(( PEAK_KB - normalKb )) KB more memory"
}

case_missing_font() {
  e2e_scratch
  e2e_config "$HEADER" 1 Winchester 35 0 0 "No Such Face At All" 1 0
  e2e_start /s
  e2e_window "$SAVER_CAPTION"
  sleep 1
  e2e_shows_text missing-font
  end_saver_with_key
}

case_no_glx() {
  local how sent
  for how in key mouse; do
    e2e_scratch
    e2e_start /s
    e2e_window "$SAVER_CAPTION"
    sleep 1
    [[ $(e2e_wintest msgbox) == *"msgbox=0"* ]] || e2e_fail "a message box came up without OpenGL"
    e2e_shot "$E2E_ARTIFACTS/no-glx-$how.png"
    local lit
    lit=$(e2e_lit "$E2E_ARTIFACTS/no-glx-$how.png")
    e2e_above 0.0001 "$lit" && e2e_fail "the window is not black without OpenGL (lit $lit)"
    if [ "$how" = key ]; then
      e2e_focus "$SAVER_CAPTION"
      sent=$(now_ms)
      xdotool key a
    else
      sent=$(now_ms)
      xdotool mousemove --sync 300 300; sleep 0.2; xdotool mousemove --sync 400 420
    fi
    e2e_wait_exit 3
    [ "$E2E_RC" -eq 0 ] || e2e_fail "exit code $E2E_RC without OpenGL"
    e2e_log "no OpenGL: black window, ended by the $how after $(( $(now_ms) - sent )) ms with exit code 0"
  done
}

# A copy of the program whose first window of a class the system refuses (SCRZELK_REFUSE_WINDOW,
# read by that copy alone; see driver/refusewindow.cpp), as it does when the desktop's heap is
# exhausted. Rows: what is started, the class refused.
case_window_refused() {
  : "${SCRZELK_REFUSING:?}"
  local rows row name argument class info
  mapfile -t rows <<'EOF'
dialog|/c|TForm1
dialog-control|/c|Button
saver|/s|TfrmGL
EOF
  for row in "${rows[@]}"; do
    IFS='|' read -r name argument class <<<"$row"
    e2e_chosen "$name" || continue
    e2e_scratch
    cp "$SCRZELK_REFUSING" "$E2E_DIR/$E2E_EXE"
    SCRZELK_REFUSE_WINDOW=$class e2e_start "$argument"
    e2e_msgbox 10 "the $class window was refused"
    info=$E2E_BOX
    e2e_log "$name: $(tr '\n' ' ' <<<"$info")"
    [[ $info == *"caption=scrzelk"* && $info == *"buttons=OK"* && $info == *"icon=1"* ]] ||
      e2e_fail "$name: not the error box: $info"
    # The reason is the system's text for the code the refusal left, whatever its language.
    grep -Eq "^text=Cannot create window $class: .+[.]$" <<<"$info" || e2e_fail "$name: the box does not say what failed and why: $info"
    grep -q "^text=.*the system gave no reason" <<<"$info" && e2e_fail "$name: the refusal's code was lost: $info"
    e2e_wintest msgbox-ok >/dev/null
    e2e_wait_exit 5
    [ "$E2E_RC" -eq 0 ] || e2e_fail "$name: exit code $E2E_RC after the error box"
    local seen
    seen=$(xdotool search --onlyvisible --name '.' getwindowname %@ 2>/dev/null | paste -sd '|' || true)
    [ -z "$seen" ] || e2e_fail "$name: windows stay after the end: [$seen]"
    grep -qi 'unhandled' "$E2E_STDERR" && e2e_fail "$name: Wine reported a crash"
    e2e_log "$name: the error box, then the end with exit code 0"
  done
}

E2E_ROWS=("${@:2}")
e2e_prepare_prefix
if [ "$1" = no-glx ]; then
  e2e_start_display "${W}x$H" --no-glx
  xdpyinfo | grep -q GLX && e2e_fail "the display has GLX"
else
  e2e_start_display "${W}x$H"
fi
"case_${1//-/_}"
echo "passed: faults $1"
