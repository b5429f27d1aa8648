# Shared by the cases that drive the settings dialog: its controls as the driver reads them, input
# as a person gives it, and the message boxes it opens. Sourced after lib.sh.

read_state() { STATE=$(e2e_wintest dialog); }
field() { sed -n "s/^$1=//p" <<<"$STATE" | head -n 1; }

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
  local i
  for i in $(seq $(( $(e2e_limit 5) * 10 ))); do
    BOX=$(e2e_wintest msgbox || true)
    [[ $BOX == *"msgbox=1"* ]] && return 0
    e2e_running || break
    sleep 0.1
  done
  e2e_fail "no message box appeared${1:+ after $1}"
}

box_field() { sed -n "s/^$1=//p" <<<"$BOX" | head -n 1; }
