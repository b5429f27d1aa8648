#!/usr/bin/env bash
# The saver as the release's installer leaves it, one case per call: installed.sh settings.
# The package is installed in a prefix of the case's own, a copy of its lane's; the installed saver
# is started as Windows starts it for its settings, by the path that SCRNSAVE.EXE holds, with /c,
# from another folder; OK must save the settings beside it, in the installed folder.
# Expects SCRZELK_MSI (the release's package) and SCRZELK_RELEASE_WORK (where the release's cases
# note their times).
E2E_NAME="installed-$1"
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/dialog-lib.sh"
: "${SCRZELK_MSI:?}" "${SCRZELK_RELEASE_WORK:?}"
STARTED=$SECONDS

case_settings() {
  local prefix="$SCRZELK_WORK/wineprefix-installed"
  fresh_prefix_place "$prefix" || e2e_fail "could not clear $prefix"
  e2e_prepare_prefix
  dialog_prepare_prefix "$prefix" 96
  export WINEPREFIX=$prefix
  # The 64-bit msiexec installs the x86 package natively.
  "$E2E_DRIVER_LOADER" msiexec /i "$(winepath_of "$SCRZELK_MSI")" /qn >/dev/null 2>&1 || e2e_fail "the silent install failed"
  local saver
  saver=$("$E2E_DRIVER_LOADER" reg query 'HKCU\Control Panel\Desktop' /v SCRNSAVE.EXE 2>/dev/null |
    tr -d '\r' | awk '$1 == "SCRNSAVE.EXE" { sub(/^ +/, ""); sub(/^[^ ]+ +[^ ]+ +/, ""); print }')
  [ -n "$saver" ] || e2e_fail "the install set no SCRNSAVE.EXE"
  local folder="$prefix/drive_c/users/$(whoami)/AppData/Local/Programs/Scrzelk"
  [ -f "$folder/scrzelk.scr" ] || e2e_fail "no saver in $folder"
  e2e_log "installed; SCRNSAVE.EXE=$saver"

  e2e_start_display 1280x720
  # Windows starts it from a folder of its own, not the saver's. Started there by the 64-bit driver,
  # the emulated 32-bit saver ended before its dialog showed, reported as an illegal instruction,
  # in two runs of two; from another folder, or by its own loader from this one, it shows. The
  # case keeps the folder and starts it by its loader.
  E2E_DIR="$prefix/drive_c/windows/system32" E2E_EXE=$saver E2E_START_BY_LOADER=1
  start_dialog /c
  expect edit1.text=Winchester
  keys Tab Tab Tab
  expect focus=button1
  keys Return
  ends_with "Enter on OK"
  mkdir -p "$SCRZELK_WORK/scratch"
  printf '%s\r\n' "ssaver zelk configuration file" 1 Winchester 35 3 0 Arial 1 0 >"$SCRZELK_WORK/scratch/installed-expected.cfg"
  [ -f "$folder/scrzelk.cfg" ] || e2e_fail "OK saved no settings file beside the installed saver"
  cmp -s "$folder/scrzelk.cfg" "$SCRZELK_WORK/scratch/installed-expected.cfg" || e2e_fail "the saved settings file is not the initial values"
  [ ! -e "$E2E_DIR/scrzelk.cfg" ] || e2e_fail "a settings file was written into the folder it was started from"
  e2e_log "OK saved $folder/scrzelk.cfg ($(stat -c %s "$folder/scrzelk.cfg") bytes)"
  remove_prefix "$prefix"
}

"case_${1//-/_}"
echo "installed-$1 $((SECONDS - STARTED))" >>"$SCRZELK_RELEASE_WORK/durations"
echo "passed: installed $1"
