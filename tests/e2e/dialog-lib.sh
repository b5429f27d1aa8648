# Shared by the cases that drive the settings dialog: its controls as the driver reads them, input
# as a person gives it, and the message boxes it opens. Sourced after lib.sh.

SETTINGS_CAPTION="Параметры заставки"

# dialog_prepare_prefix PREFIX PIXELS-PER-INCH: a Windows desktop as the dialog expects it, made once
# in PREFIX (a copy of WINEPREFIX, unless it is WINEPREFIX itself): Wine draws the frames and captions
# itself, with its own fonts (Debian's Wine does not look for them in its data folder), and Arial is
# a font of its own name, as on Windows, not only a fontconfig alias.
dialog_prepare_prefix() {
  local prefix=$1 pixels_per_inch=$2
  exec 8>"$SCRZELK_WORK/prefix.lock"
  flock 8
  if [ ! -f "$prefix/.scrzelk-dialog-ready" ]; then
    [ -d /usr/share/wine/fonts ] || e2e_fail "Wine's own fonts are missing (Debian package fonts-wine)"
    if [ "$prefix" != "$WINEPREFIX" ]; then
      fresh_prefix_place "$prefix" || e2e_fail "could not clear $prefix for the copy"
      cp -a "$WINEPREFIX" "$prefix"
      rm -f "$prefix/.scrzelk-dialog-ready"
    fi
    cp /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/"
    printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
      '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"Decorated"="N"' '' \
      '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' '"Arial"="Liberation Sans"' '' \
      '[HKEY_CURRENT_USER\Control Panel\Desktop]' "\"LogPixels\"=dword:$(printf %08x "$pixels_per_inch")" '' \
      >"$prefix/scrzelk-dialog.reg"
    WINEPREFIX=$prefix "$E2E_DRIVER_LOADER" regedit /S "$(winepath_of "$prefix/scrzelk-dialog.reg")" >/dev/null 2>&1 || true
    rm -f "$prefix/scrzelk-dialog.reg"
    WINEPREFIX=$prefix "$WINESERVER" -w
    touch "$prefix/.scrzelk-dialog-ready"
  fi
  flock -u 8
}

winepath_of() { echo "Z:${1//\//\\}"; }

read_state() { STATE=$(e2e_wintest dialog); }
field() { sed -n "s/^$1=//p" <<<"$STATE" | head -n 1; }

# dialog_on_screen: the left,top of the dialog as the screen shows it (see e2e_geometry).
dialog_on_screen() {
  local left top
  read -r left top _ <<<"$(e2e_geometry "$SETTINGS_CAPTION")"
  echo "$left,$top"
}

# settle_dialog: waits until Wine takes the dialog to be where the screen shows it. Wine may take a
# new window to be where the window manager's frame stood for a moment while it reparented the
# window (see e2e_geometry), and a click on what the screen shows then misses: Wine places the
# pointer by the screen's coordinates. The manager tells Wine again only when the window moves; so
# the dialog is moved where it already is, as a program moves its window, and once Wine has read the
# manager's answer, after whatever the manager said before, it has the dialog where it is.
# E2E_WIN names the dialog. On a loaded machine the manager's answer to one move could still reach
# Wine before the reparenting's last word: while Wine disagrees, the dialog is moved again each
# second, scaled for the build.
settle_dialog() {
  local deadline=$(( $(date +%s) + $(e2e_limit 15) )) screen agreed=0 seen="" moved
  screen=$(dialog_on_screen)
  xdotool windowmove "$E2E_WIN" "${screen%,*}" "${screen#*,}"
  moved=$(date +%s)
  while :; do
    read_state
    if [[ $(field window) == "$screen,"* ]]; then
      # Twice in a row: a first answer may come before Wine has read all that the manager said.
      agreed=$(( agreed + 1 ))
      [ "$agreed" -lt 2 ] || break
    else
      agreed=0 seen=$(field window)
      if [ $(( $(date +%s) - moved )) -ge "$(e2e_limit 1)" ]; then
        xdotool windowmove "$E2E_WIN" "${screen%,*}" "${screen#*,}"
        moved=$(date +%s)
      fi
    fi
    [ "$(date +%s)" -lt "$deadline" ] ||
      e2e_fail "Wine takes the dialog to be at [$(field window)], the screen shows it at $screen, after $(e2e_limit 15) s of moving it there"
    sleep 0.2
  done
  [ -z "$seen" ] || e2e_log "Wine took the dialog to be at [$seen] for a while; the screen shows it at $screen"
}

# dialog_ready: waits for the dialog to show, to stand where the screen shows it, and to have the
# keyboard focus.
dialog_ready() {
  e2e_window "$SETTINGS_CAPTION"
  # A key or a click sent while the new window settles can be lost.
  sleep 0.5
  settle_dialog
  e2e_focus "$SETTINGS_CAPTION"
}

# start_dialog [ARGUMENT]: the dialog started (/c unless given) and ready for input.
start_dialog() {
  e2e_start "${1:-/c}"
  dialog_ready
  expect dialog=1
}

# expect FIELD=VALUE...: waits up to five seconds, scaled for the build, until every field holds
# its value.
expect() {
  local deadline=$(( $(date +%s) + $(e2e_limit 5) )) pair name wrong
  while :; do
    read_state
    wrong=""
    for pair in "$@"; do
      name=${pair%%=*}
      [ "$(field "$name")" = "${pair#*=}" ] || wrong+=" $name=[$(field "$name")] (wanted [${pair#*=}])"
    done
    [ -z "$wrong" ] && return 0
    [ "$(date +%s)" -lt "$deadline" ] || e2e_fail "${EXPECTING:-dialog}:$wrong"
    sleep 0.2
  done
}

# click CONTROL: a left click in the middle of the control, as a person aims.
click() {
  read_state
  local at
  at=$(field "$1.center")
  [ -n "$at" ] || e2e_fail "no control $1 to click"
  # No --sync: it waits for a movement that never comes when the pointer is already there.
  xdotool mousemove "${at%,*}" "${at#*,}" click 1
}

# keys KEY...: to the focused window, with a pause between them as fingers leave.
keys() {
  local key
  for key in "$@"; do xdotool key "$key"; sleep 0.15; done
}

# ends_with DESCRIPTION: the dialog has gone and the program ended with 0.
ends_with() {
  e2e_wait_exit 5
  [ "$E2E_RC" -eq 0 ] || e2e_fail "exit code $E2E_RC after $1"
}

# wait_box [AFTER]: the driver's report on the message box that has opened, in BOX.
wait_box() {
  e2e_msgbox 5 "${1:-}"
  BOX=$E2E_BOX
}

box_field() { sed -n "s/^$1=//p" <<<"$BOX" | head -n 1; }

# box_centred: the open message box (of the last wait_box) stands in the middle of the screen, as
# the screen shows it, give or take the half pixel of an odd size.
box_centred() {
  local left top width height x y
  read -r left top width height <<<"$(e2e_geometry "$(box_field caption)")"
  x=$(( left + width / 2 )) y=$(( top + height / 2 ))
  [ $(( x - W / 2 )) -ge -1 ] && [ $(( x - W / 2 )) -le 1 ] && [ $(( y - H / 2 )) -ge -1 ] && [ $(( y - H / 2 )) -le 1 ]
}
