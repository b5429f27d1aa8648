#!/usr/bin/env bash
# End-to-end cases of the settings dialog (/c), one per call: dialog.sh CASE [ROW...], where a case
# made of a table runs only the rows named, when any are. The dialog is driven as
# a person drives it, with keys and clicks from outside; the driver reads its controls through the
# Windows API, and the configuration file is read as the saver would find it.
E2E_NAME="dialog-$1"
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/dialog-lib.sh"

CAPTION=$SETTINGS_CAPTION
HEADER="ssaver zelk configuration file"
W=1280 H=720
# Half as large again, the dialog would stand out below a screen of 720 lines, and the window
# manager would move it up.
[ "$1" = dpi ] && H=1024
AUX="$SCRZELK_WORK/scratch/$E2E_NAME-aux"
rm -rf "$AUX"; mkdir -p "$AUX"

# What a case made immutable is made ordinary again before anything is cleaned up.
IMMUTABLE=()
dialog_cleanup() {
  local path
  for path in "${IMMUTABLE[@]}"; do chattr -i "$path" 2>/dev/null || true; done
  e2e_cleanup
}
trap dialog_cleanup EXIT

# --- the dialog (the rest of its handling is in dialog-lib.sh) ------------------------------------

still_open() {
  sleep 0.5
  e2e_running || e2e_fail "the dialog closed after $1"
  expect dialog=1
}

# expect_file LINE...: the configuration file holds exactly these lines, each ended by CR LF.
expect_file() {
  printf '%s\r\n' "$@" >"$AUX/expected.cfg"
  [ -f "$E2E_DIR/scrzelk.cfg" ] || e2e_fail "no configuration file was written"
  cmp -s "$E2E_DIR/scrzelk.cfg" "$AUX/expected.cfg" && return 0
  od -c "$E2E_DIR/scrzelk.cfg" | head -20 >&2
  e2e_fail "the configuration file is not the expected one"
}

no_file() { [ ! -e "$E2E_DIR/scrzelk.cfg" ] || e2e_fail "a configuration file was written after $1"; }

# The folder as it is, so that a stray file shows.
listing() { (cd "$E2E_DIR" && find . -mindepth 1 -printf '%p %s\n' | sort); }

box_gone() {
  local i
  for i in $(seq $(( $(e2e_limit 3) * 10 ))); do
    [[ $(e2e_wintest msgbox || true) == *"msgbox=0"* ]] && return 0
    sleep 0.1
  done
  e2e_fail "the message box stayed open after $1"
}

# The state the file's absence leaves: the initial values.
INITIAL_FILE=("$HEADER" 1 Winchester 35 3 0 Arial 1 0)

# The places of the controls as designed at 110 pixels per inch, on the form: a control inside a
# group box stands at its place in the group box plus the group box's own.
LAYOUT="groupbox1 10 10 306 100
radio1 30 40 70 20
radio2 30 69 129 21
edit1 108 40 149 24
groupbox2 10 118 306 100
trackbar1 30 177 267 31
static1 20 148 58 20
static2 256 148 56 20
groupbox3 10 226 306 100
combo1 30 265 267 -
button1 10 345 92 30
button2 118 345 92 30
button3 226 345 93 30"

# scaled DESIGNED PPI: pixels on a screen of PPI pixels per inch, rounded as MulDiv rounds.
scaled() { echo $(( ($1 * $2 + 55) / 110 )); }

# check_layout PPI: the form and every control where the designed places put them on such a screen.
check_layout() {
  local ppi=$1 name left top width height want got
  expect "client=$(scaled 334 "$ppi")x$(scaled 394 "$ppi")"
  # The window manager may take a moment to put the window in its place.
  local window i
  for i in $(seq 25); do
    window=$(dialog_on_screen)
    [ "$window" = "$(scaled 330 "$ppi"),$(scaled 135 "$ppi")" ] && break
    sleep 0.2
  done
  [ "$window" = "$(scaled 330 "$ppi"),$(scaled 135 "$ppi")" ] || e2e_fail "the dialog is not at 330, 135 scaled on the screen: $window"
  while read -r name left top width height; do
    want="$(scaled "$left" "$ppi"),$(scaled "$top" "$ppi"),$(( $(scaled $((left + width)) "$ppi") - $(scaled "$left" "$ppi") ))"
    got=$(field "$name.rect")
    if [ "$height" = - ]; then
      # A drop-down list takes the height its font gives it.
      got=${got%,*}
    else
      want+=",$(( $(scaled $((top + height)) "$ppi") - $(scaled "$top" "$ppi") ))"
    fi
    [ "$got" = "$want" ] || e2e_fail "$name at $ppi pixels per inch: [$got], wanted [$want]"
  done <<<"$LAYOUT"
  e2e_log "layout at $ppi pixels per inch: client $(field client), on the screen at $window, to Wine at $(field window)"
}

# shot_of_dialog NAME: the dialog, cut out of a screenshot, into the artifacts.
shot_of_dialog() {
  read_state
  local screen x y w h
  IFS=, read -r _ _ w h <<<"$(field window)"
  screen=$(dialog_on_screen)
  x=${screen%,*} y=${screen#*,}
  e2e_shot "$AUX/screen.png"
  convert "$AUX/screen.png" -crop "${w}x$h+$x+$y" +repage "$E2E_ARTIFACTS/$1.png"
  e2e_log "screenshot of the dialog: $E2E_ARTIFACTS/$1.png"
}

# --- cases ---------------------------------------------------------------------------------------

# No file: the initial values, every caption and property, the designed layout; Enter on the
# focused OK stores the 70 bytes of the initial values.
case_initial() {
  e2e_scratch
  start_dialog /c:1234
  EXPECTING="the initial state" expect \
    groupbox1.text=Строка radio1.text='&Текст:' radio2.text='Текущее вре&мя' \
    groupbox2.text='Толщина &символов' static1.text=Меньше static2.text=Больше \
    groupbox3.text='Стиль &движения' button1.text=OK button2.text=Cancel button3.text=Шрифт... \
    radio1.checked=1 radio1.tabstop=1 radio2.checked=0 radio2.tabstop=0 \
    edit1.enabled=1 edit1.text=Winchester edit1.selection=0,10 edit1.limit=10 edit1.nohidesel=1 \
    trackbar1.position=35 trackbar1.range=0,200 trackbar1.linesize=1 trackbar1.pagesize=2 trackbar1.tics=2 \
    combo1.selection=3 combo1.items='Без вращения|Волны|Качели|Произвольный' combo1.dropdownlist=1 combo1.sorted=1 \
    button1.default=0 button2.default=0 button3.default=0 focus=edit1
  check_layout 96
  shot_of_dialog dialog
  # OK is the third tab stop after the text box; the focused button alone takes Enter.
  keys Tab Tab Tab
  expect focus=button1 button1.default=1
  keys Return
  ends_with "Enter on OK"
  expect_file "${INITIAL_FILE[@]}"
  [ "$(stat -c %s "$E2E_DIR/scrzelk.cfg")" -eq 70 ] || e2e_fail "the file of the initial values is not 70 bytes"
}

# The clock stored: its option checked and focused, the text box disabled showing the stored text.
# Choosing the text option again makes the box a tab stop in its place again.
case_clock() {
  e2e_scratch
  e2e_config "$HEADER" 0 Hello 120 1 0 Arial 1 0
  cp "$E2E_DIR/scrzelk.cfg" "$AUX/stored.cfg"
  start_dialog
  EXPECTING="the clock stored" expect radio1.checked=0 radio1.tabstop=0 radio2.checked=1 radio2.tabstop=1 focus=radio2 \
    edit1.enabled=0 edit1.text=Hello edit1.nohidesel=0 trackbar1.position=120 combo1.selection=1
  local focus
  for focus in trackbar1 combo1 button1 button2 button3 radio2; do
    keys Tab
    EXPECTING="Tab with the text box disabled" expect focus=$focus
  done
  click radio1
  EXPECTING="the text option clicked" expect radio1.checked=1 radio1.tabstop=1 radio2.checked=0 radio2.tabstop=0 \
    focus=radio1 edit1.enabled=1 edit1.text=Hello edit1.nohidesel=1
  keys Tab
  EXPECTING="Tab from the text option" expect focus=edit1 edit1.selection=0,5
  click button2
  ends_with Cancel
  cmp -s "$E2E_DIR/scrzelk.cfg" "$AUX/stored.cfg" || e2e_fail "Cancel changed the file"
}

# Tab and Shift+Tab through the tab stops, the accelerators, the arrow keys on the radio buttons,
# and the text box's selection on a click and on Tab.
case_keyboard() {
  e2e_scratch
  start_dialog
  expect focus=edit1
  local focus
  for focus in trackbar1 combo1 button1 button2 button3 radio1 edit1; do
    keys Tab
    EXPECTING="Tab" expect focus=$focus
  done
  for focus in radio1 button3 button2 button1 combo1 trackbar1 edit1; do
    keys shift+Tab
    EXPECTING="Shift+Tab" expect focus=$focus
  done
  # Wine compares a Cyrillic accelerator with the key without regard to case only for Latin
  # letters, so the key is given in the caption's case: Т is a capital.
  local rows row
  mapfile -t rows <<'EOF'
alt+Cyrillic_es focus=trackbar1
alt+Cyrillic_de focus=combo1
alt+Cyrillic_em focus=radio2 radio2.checked=1 radio1.checked=0 radio2.tabstop=1 radio1.tabstop=0 edit1.enabled=0
alt+shift+Cyrillic_te focus=radio1 radio1.checked=1 radio2.checked=0 edit1.enabled=1
Down focus=radio2 radio2.checked=1 edit1.enabled=0
Up focus=radio1 radio1.checked=1 edit1.enabled=1
EOF
  for row in "${rows[@]}"; do
    local key=${row%% *} wanted
    read -r -a wanted <<<"${row#* }"
    keys "$key"
    EXPECTING="$key" expect "${wanted[@]}"
  done
  # A click puts the caret where it lands; Tab selects the whole text.
  click edit1
  expect focus=edit1
  local selection
  selection=$(field edit1.selection)
  [ "${selection%,*}" = "${selection#*,}" ] || e2e_fail "a click into the text box selected [$selection]"
  keys Tab shift+Tab
  EXPECTING="back in the text box by Shift+Tab" expect focus=edit1 edit1.selection=0,10
  keys Escape
  still_open Escape
  keys alt+F4
  ends_with Alt+F4
  no_file Alt+F4
}

# A new text typed, the slider moved to its end and the swing chosen with the keys, stored by OK;
# the next saver run shows that text in the swing.
case_saved() {
  e2e_scratch
  start_dialog
  xdotool type "Hello 3D"
  keys Tab End Tab Up
  EXPECTING="the new values" expect edit1.text="Hello 3D" trackbar1.position=200 combo1.selection=2 combo1.text=Качели
  keys Tab Return
  ends_with OK
  expect_file "$HEADER" 1 "Hello 3D" 200 2 0 Arial 1 0

  e2e_start /s
  e2e_window "Вывод текста"
  sleep 2
  e2e_shows_text dialog-saved-swing
  e2e_focus "Вывод текста"
  xdotool key shift
  ends_with "a key in the saver"
}

# The text option with an empty box: Enter and Escape in the box do nothing, OK brings the message,
# which Enter and Escape both close, and nothing is written.
case_empty_text() {
  e2e_scratch MYSAVER.SCR
  start_dialog
  keys BackSpace
  expect edit1.text= focus=edit1
  keys Return
  still_open "Enter in the text box"
  [[ $(e2e_wintest msgbox || true) == *"msgbox=0"* ]] || e2e_fail "Enter in the text box pressed OK"
  keys Escape
  still_open "Escape in the text box"
  local key
  for key in Return Escape; do
    click button1
    wait_box
    e2e_log "$(tr '\n' ' ' <<<"$BOX")"
    [ "$(box_field caption)" = Mysaver ] || e2e_fail "the message is not captioned with the title: $BOX"
    [ "$(box_field text)" = "Нужно ввести текст!" ] || e2e_fail "wrong message: $BOX"
    [ "$(box_field buttons)" = OK ] && [ "$(box_field icon)" = 0 ] || e2e_fail "not a box with OK alone and no icon: $BOX"
    box_centred || e2e_fail "the message is not centred on the screen: $BOX"
    keys "$key"
    box_gone "$key"
    still_open "the message"
    expect focus=button1
    no_file "the message"
  done
  click button2
  ends_with Cancel
  no_file Cancel
}

# A stored file: the dialog shows its values; a new text and OK store that text and keep every other
# line as it was, byte for byte.
case_stored() {
  e2e_scratch
  e2e_config "$HEADER" 1 Stored 80 0 204 "Liberation Serif" 0 1
  start_dialog
  EXPECTING="the stored values" expect radio1.checked=1 radio2.checked=0 edit1.text=Stored edit1.selection=0,6 \
    trackbar1.position=80 combo1.selection=0 focus=edit1
  xdotool type Changed
  expect edit1.text=Changed
  click button1
  ends_with OK
  expect_file "$HEADER" 1 Changed 80 0 204 "Liberation Serif" 0 1
}

# No argument at all, as the shell's Configure starts a saver: the settings dialog, showing the file.
case_no_argument() {
  e2e_scratch
  e2e_config "$HEADER" 0 Stored 80 0 204 "Liberation Serif" 0 1
  cp "$E2E_DIR/scrzelk.cfg" "$AUX/stored.cfg"
  e2e_start
  dialog_ready
  EXPECTING="the stored values" expect dialog=1 radio2.checked=1 edit1.text=Stored trackbar1.position=80 combo1.selection=0
  click button2
  ends_with Cancel
  cmp -s "$E2E_DIR/scrzelk.cfg" "$AUX/stored.cfg" || e2e_fail "Cancel changed the file"
}

# What OK stores as the text: "Winchester" for an empty box when the clock is chosen, the box's
# text, kept when the clock is chosen, and blanks, which count as text.
case_ok_texts() {
  local rows row option typed stored line2
  mapfile -t rows <<'EOF'
clock||Winchester
clock|Abc|Abc
text|   |   
EOF
  for row in "${rows[@]}"; do
    IFS='|' read -r option typed stored <<<"$row"
    e2e_scratch
    start_dialog
    keys BackSpace
    [ -z "$typed" ] || xdotool type "$typed"
    line2=1
    if [ "$option" = clock ]; then
      keys alt+Cyrillic_em
      EXPECTING="the clock chosen" expect radio2.checked=1 edit1.enabled=0 edit1.text="$typed"
      line2=0
    fi
    expect edit1.text="$typed"
    click button1
    ends_with "OK with [$typed]"
    expect_file "$HEADER" "$line2" "$stored" 35 3 0 Arial 1 0
    e2e_log "$option option, box [$typed]: stored [$stored]"
  done
}

# Cancel, the close box, Alt+F4 and Enter on Cancel after changes everywhere: the file is as it was,
# byte for byte.
case_cancel() {
  local ending
  for ending in "Cancel" "close box" "Alt+F4" "Enter on Cancel"; do
    e2e_chosen "$ending" || continue
    e2e_scratch
    printf '%s\r\n' "$HEADER" 1 Stored 80 0 204 "Liberation Serif" 0 1 "a tenth line" >"$E2E_DIR/scrzelk.cfg"
    printf 'and a last one without its line end' >>"$E2E_DIR/scrzelk.cfg"
    cp "$E2E_DIR/scrzelk.cfg" "$AUX/stored.cfg"
    start_dialog
    xdotool type Changed
    keys Tab End Tab Down alt+Cyrillic_em
    EXPECTING="the changes" expect edit1.text=Changed trackbar1.position=200 combo1.selection=1 radio2.checked=1
    case $ending in
      "Cancel") click button2 ;;
      "close box")
        read_state
        local at
        at=$(field closebox)
        xdotool mousemove "${at%,*}" "${at#*,}" click 1
        ;;
      "Alt+F4") keys alt+F4 ;;
      "Enter on Cancel")
        keys Tab Tab Tab Tab
        expect focus=button2
        keys Return
        ;;
    esac
    ends_with "$ending"
    cmp -s "$E2E_DIR/scrzelk.cfg" "$AUX/stored.cfg" || e2e_fail "$ending changed the file"
    e2e_log "$ending: the file is unchanged"
  done
}

# A number that cannot be read: the error box, then the controls in their designed state, while OK
# stores what was read before the bad line, the initial values for the rest, and "Winchester".
case_bad_number() {
  local rows row bad lines stored
  mapfile -t rows <<'EOF'
line 2|abc,Hello,20,1,0,Arial,1,0|1,Winchester,35,3,0,Arial,1,0
line 5|0,Hello,150,x,204,Arial,1,0|0,Winchester,150,3,0,Arial,1,0
line 8|1,Hello,20,1,204,Liberation Serif,?,1|1,Winchester,20,1,204,Liberation Serif,1,0
EOF
  for row in "${rows[@]}"; do
    IFS='|' read -r bad lines stored <<<"$row"
    IFS=, read -r -a lines <<<"$lines"
    IFS=, read -r -a stored <<<"$stored"
    e2e_scratch
    e2e_config "$HEADER" "${lines[@]}"
    e2e_start /c
    wait_box
    e2e_log "$(tr '\n' ' ' <<<"$BOX")"
    [ "$(box_field caption)" = scrzelk ] || e2e_fail "the error box is not captioned with the title: $BOX"
    [ "$(box_field text)" = "Invalid numeric input." ] || e2e_fail "wrong error text: $BOX"
    [ "$(box_field icon)" = 1 ] && [ "$(box_field buttons)" = OK ] || e2e_fail "not the standard error box: $BOX"
    e2e_wintest msgbox-ok >/dev/null
    dialog_ready
    EXPECTING="the designed state after a bad $bad" expect radio1.checked=0 radio2.checked=0 radio1.tabstop=0 \
      radio2.tabstop=0 edit1.text= edit1.enabled=1 trackbar1.position=0 combo1.selection=-1 focus=edit1
    click button1
    ends_with "OK after the error"
    expect_file "$HEADER" "${stored[@]}"
    e2e_log "bad $bad: OK stored ${stored[*]}"
  done
}

# A file that cannot be replaced: OK reports it in the standard error box as the dialog closes, and
# the old file and the folder stay as they were. Where a new file cannot be made at all, Wine names
# the refusal by a code of its own choosing, so any of the system's texts will do there.
case_unwritable() {
  local how
  for how in "read-only file" "immutable folder"; do
    local reported="File access denied."
    [ "$how" = "immutable folder" ] && reported="(File access denied|File not found|I/O error [0-9]+)\."
    e2e_scratch
    e2e_config "$HEADER" 1 Old 35 3 0 Arial 1 0
    cp "$E2E_DIR/scrzelk.cfg" "$AUX/stored.cfg"
    case $how in
      "read-only file") chmod a-w "$E2E_DIR/scrzelk.cfg" ;;
      "immutable folder")
        chattr +i "$E2E_DIR" || e2e_fail "cannot make the scratch folder immutable (chattr +i)"
        IMMUTABLE+=("$E2E_DIR")
        ;;
    esac
    local before
    before=$(listing)
    start_dialog
    xdotool type New
    expect edit1.text=New
    click button1
    wait_box
    e2e_log "$how: $(tr '\n' ' ' <<<"$BOX")"
    [[ $(box_field text) =~ ^$reported$ ]] && [ "$(box_field icon)" = 1 ] || e2e_fail "$how: not the error box of a denied write: $BOX"
    [ "$(box_field caption)" = scrzelk ] || e2e_fail "$how: the error box is not captioned with the title: $BOX"
    e2e_wintest msgbox-ok >/dev/null
    ends_with "the error box"
    cmp -s "$E2E_DIR/scrzelk.cfg" "$AUX/stored.cfg" || e2e_fail "$how: the old file changed"
    [ "$(listing)" = "$before" ] || e2e_fail "$how: the folder changed: $(listing)"
    [ "$how" = "immutable folder" ] && chattr -i "$E2E_DIR"
    e2e_log "$how: reported, and the old file is intact"
  done
}

# fontdlg_field NAME: from the driver's report on the open font dialog.
fontdlg_field() { sed -n "s/^$1=//p" <<<"$FONTDLG" | head -n 1; }

# wait_font_dialog FIELD=VALUE: until the font dialog shows it, for three seconds at most.
wait_font_dialog() {
  local i
  for i in $(seq 15); do
    FONTDLG=$(e2e_wintest fontdlg || true)
    [ "$(fontdlg_field "${1%%=*}")" = "${1#*=}" ] && return 0
    sleep 0.2
  done
  e2e_fail "the font dialog shows ${1%%=*}=[$(fontdlg_field "${1%%=*}")], wanted [${1#*=}]"
}

# The font dialog: scalable TrueType fonts of the ANSI scripts at 12 points, no effects; what it
# takes back, and the focus on OK afterwards.
case_font() {
  local rows row stored keys_in_dialog expected
  # The stored lines 2 to 9; what is done in the font dialog: keys, text typed, and a state awaited;
  # and the lines 6 to 9 that OK stores. Thai (222) is a script that Arial's stand-in lacks.
  mapfile -t rows <<'EOF'
|Tab;type:Regular;want:style=Regular;Return|0,Arial,0,0
|Tab;type:Italic;want:style=Italic;Return|0,Arial,0,1
1,Winchester,35,3,222,Arial,1,0|type:Liberation Serif;want:face=Liberation Serif;Return|0,Liberation Serif,1,0
1,Winchester,35,3,222,Arial,1,0|want:script=Western;Return|222,Arial,1,0
|alt+i;Down;Down;want:script=Cyrillic;Return|204,Arial,1,0
1,Winchester,35,3,222,Arial,1,0|type:Liberation Serif;Escape|222,Arial,1,0
EOF
  for row in "${rows[@]}"; do
    IFS='|' read -r stored keys_in_dialog expected <<<"$row"
    IFS=, read -r -a stored <<<"$stored"
    IFS=, read -r -a expected <<<"$expected"
    e2e_scratch
    [ ${#stored[@]} -eq 0 ] || e2e_config "$HEADER" "${stored[@]}"
    start_dialog
    click button3
    local i
    for i in $(seq 50); do
      FONTDLG=$(e2e_wintest fontdlg || true)
      [[ $FONTDLG == *"fontdlg=1"* ]] && break
      sleep 0.1
    done
    [[ $FONTDLG == *"fontdlg=1"* ]] || e2e_fail "no font dialog"
    [ "$(fontdlg_field sizes)" = 12 ] || e2e_fail "sizes other than 12 offered: $(fontdlg_field sizes)"
    [ "$(fontdlg_field effects)" = 0 ] || e2e_fail "the font dialog offers effects"
    [[ "|$(fontdlg_field faces)|" == *"|Arial|"* ]] || e2e_fail "Arial is not offered: $(fontdlg_field faces)"
    # Marlett is a symbol font, Courier a bitmap font.
    [[ "|$(fontdlg_field faces)|" == *"|Marlett|"* || "|$(fontdlg_field faces)|" == *"|Courier|"* ]] &&
      e2e_fail "fonts outside scalable TrueType of the ANSI scripts are offered: $(fontdlg_field faces)"
    e2e_log "font dialog: face [$(fontdlg_field face)] style [$(fontdlg_field style)] script [$(fontdlg_field script)]"
    e2e_focus Font
    local key in_dialog
    IFS=';' read -r -a in_dialog <<<"$keys_in_dialog"
    for key in "${in_dialog[@]}"; do
      case $key in
        type:*) xdotool type "${key#type:}" ;;
        want:*) wait_font_dialog "${key#want:}" ;;
        *) xdotool key "$key" ;;
      esac
      sleep 0.3
    done
    e2e_focus "$CAPTION"
    EXPECTING="back from the font dialog" expect focus=button1 button1.default=1
    keys Return
    ends_with "Enter on OK"
    expect_file "$HEADER" 1 Winchester 35 3 "${expected[@]}"
    e2e_log "font dialog [$keys_in_dialog] from [${stored[*]}]: stored ${expected[*]}"
  done
}

# On a screen of 144 pixels per inch the form, its controls and its font are half as large again.
case_dpi() {
  local prefix="$SCRZELK_WORK/wineprefix-144dpi"
  dialog_prepare_prefix "$prefix" 144
  export WINEPREFIX=$prefix
  e2e_scratch
  start_dialog
  check_layout 144
  shot_of_dialog dialog-144dpi
  click button2
  ends_with Cancel
}

# The Cyrillic letters of the accelerators on keys of their own, as on a Russian keyboard: a key
# that xdotool has to map for the moment reaches Wine too late to count.
cyrillic_keys() {
  xmodmap -e "keycode 93 = Cyrillic_es Cyrillic_ES" -e "keycode 97 = Cyrillic_de Cyrillic_DE" \
    -e "keycode 103 = Cyrillic_em Cyrillic_EM" -e "keycode 120 = Cyrillic_te Cyrillic_TE"
}

E2E_ROWS=("${@:2}")
e2e_prepare_prefix
dialog_prepare_prefix "$WINEPREFIX" 96
e2e_start_display "${W}x$H"
cyrillic_keys
"case_${1//-/_}"
echo "passed: dialog $1"
