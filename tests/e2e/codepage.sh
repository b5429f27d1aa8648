#!/usr/bin/env bash
# End-to-end cases of text and the system's code page, one per call: codepage.sh CASE. Wine takes
# the ANSI code page from the locale a process starts in (ru_RU.UTF-8 gives 1251, en_US.UTF-8
# 1252, ja_JP.UTF-8 932, zh_CN.UTF-8 936), so each case sets LC_ALL for everything it starts, and
# checks that Wine took it. Text is typed as a person types it, on keys that carry the letters, as a
# Russian keyboard layout has them; texts of two-byte characters are written into the file.
E2E_NAME="codepage-$1"
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/dialog-lib.sh"

SAVER="Вывод текста"
HEADER="ssaver zelk configuration file"
W=1280 H=720
AUX="$SCRZELK_WORK/scratch/$E2E_NAME-aux"
rm -rf "$AUX"; mkdir -p "$AUX"

# Screenshots per measured picture. The still style tilts the text back and drifts it up and
# down that slope, nearer the viewer at one end of its way than at the other, so its size on the
# screen changes by a fifth as it goes. The sizes are therefore fitted against the height on the screen
# where each shot caught the text, and compared at the middle of the screen.
SHOTS=9
# Two pictures of the same text differ less than this in width and height...
SAME_LIMIT=0.03
# ...and the same bytes read in the wrong code page differ more than this in one of them.
DIFFERENT_LIMIT=0.08

# on_system LOCALE ACP: from now on everything starts in LOCALE, which must give the code page ACP.
# The server keeps no code page of its own (one prefix serves both), but it is ended all the same,
# so that nothing of the previous locale is still running.
on_system() {
  "$WINESERVER" -k 2>/dev/null || true
  export LC_ALL=$1
  locale -a 2>/dev/null | grep -qix "${1/UTF-8/utf8}" || e2e_fail "the locale $1 is not installed"
  local pages
  pages=$(e2e_wintest codepage)
  [[ $pages == *"acp=$2"* ]] || e2e_fail "in $1 Wine's ANSI code page is not $2: $pages"
  e2e_log "system locale $1: $(tr '\n' ' ' <<<"$pages")"
}

# Keys of their own for the letters typed below, as a national layout gives them: a key that
# xdotool has to map for the moment can reach Wine too late and be lost.
national_keys() {
  xmodmap -e "keycode 93 = Cyrillic_pe Cyrillic_PE" -e "keycode 97 = Cyrillic_er Cyrillic_ER" \
    -e "keycode 103 = Cyrillic_i Cyrillic_I" -e "keycode 120 = Cyrillic_ve Cyrillic_VE" \
    -e "keycode 149 = Cyrillic_ie Cyrillic_IE" -e "keycode 150 = Cyrillic_te Cyrillic_TE" \
    -e "keycode 151 = eacute Eacute" -e "keycode 152 = Cyrillic_em Cyrillic_EM"
}
PRIVET_KEYS=(Cyrillic_PE Cyrillic_er Cyrillic_i Cyrillic_ve Cyrillic_ie Cyrillic_te)

# --- the dialog (the rest of its handling is in dialog-lib.sh) ------------------------------------

# type_text KEY...: replaces the box's whole text, selected when it took the focus, by these keys.
type_text() { keys BackSpace "$@"; }

# line N: line N of the configuration file, its bytes in hexadecimal.
line() { awk -v n="$1" 'BEGIN { RS = "\r\n" } NR == n { printf "%s", $0 }' "$E2E_DIR/scrzelk.cfg" | od -An -tx1 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

# --- the saver's picture -------------------------------------------------------------------------

# text_size NAME: the width and height in pixels of the lit area, in TEXT_W and TEXT_H, as the
# running saver would show them with the text in the middle of the screen: fitted by least squares
# over SHOTS screenshots against the height of the text's middle. The middle shot goes to the
# artifacts as NAME.png.
text_size() {
  local name=$1 i box
  mkdir -p "$AUX/$name"
  : >"$AUX/$name/boxes"
  for i in $(seq "$SHOTS"); do
    e2e_shot "$AUX/$name/$i.png"
    # WxH+X+Y of the lit pixels.
    box=$(convert "$AUX/$name/$i.png" -fuzz 8% -fill white +opaque black -format "%@" info:)
    tr 'x+' '  ' <<<"$box" >>"$AUX/$name/boxes"
    sleep 0.3
  done
  cp "$AUX/$name/$(( (SHOTS + 1) / 2 )).png" "$E2E_ARTIFACTS/$E2E_NAME-$name.png"
  read -r TEXT_W TEXT_H < <(LC_ALL=C awk -v middle=$((H / 2)) '
    NF == 4 && $1 > 0 { n++; y = $4 + $2 / 2; sy += y; syy += y * y; sw += $1; sh += $2; swy += $1 * y; shy += $2 * y }
    END {
      if (n < 3) { print 0, 0; exit }
      d = n * syy - sy * sy
      bw = d ? (n * swy - sy * sw) / d : 0; bh = d ? (n * shy - sy * sh) / d : 0
      printf "%.1f %.1f\n", sw / n + bw * (middle - sy / n), sh / n + bh * (middle - sy / n)
    }' "$AUX/$name/boxes")
  e2e_log "$name: lit area ${TEXT_W}x$TEXT_H in the middle (width height left top: $(tr '\n' ';' <"$AUX/$name/boxes"))"
  above 20 "$TEXT_W" && above 10 "$TEXT_H" || e2e_fail "$name: no text on the screen"
}

# draw NAME TEXT_BYTES CHARSET [SHOW_TEXT [FACE [BOLD]]]: runs the saver with that text (printf
# escapes) in the still style, in FACE (Arial), bold unless BOLD is 0, and measures it as NAME.
draw() {
  local name=$1 bytes=$2 charset=$3 show=${4:-1} face=${5:-Arial} bold=${6:-1}
  # The still style only drifts: the text keeps its shape. Flat letters show their outline alone.
  { printf '%s\r\n' "$HEADER" "$show"; printf "$bytes\r\n"; printf '%s\r\n' 0 0 "$charset" "$face" "$bold" 0; } >"$E2E_DIR/scrzelk.cfg"
  e2e_start /s
  e2e_window "$SAVER"
  sleep 1.5
  text_size "$name"
  e2e_focus "$SAVER"
  xdotool key shift
  ends_with "a key in the saver"
}

# Figures are compared in the C locale: in Russian, awk writes a decimal comma.
# relative A B: |A - B| / B.
relative() { LC_ALL=C awk -v a="$1" -v b="$2" 'BEGIN { d = a - b; if (d < 0) d = -d; printf "%.3f", d / b }'; }
# above LIMIT VALUE: true when VALUE > LIMIT.
above() { LC_ALL=C awk -v l="$1" -v v="$2" 'BEGIN { exit !(v > l) }'; }

# same_size WHAT W1 H1 W2 H2: fails unless the two sizes agree.
same_size() {
  local dw dh
  dw=$(relative "$2" "$4") dh=$(relative "$3" "$5")
  e2e_log "$1: ${2}x$3 against ${4}x$5 (width off by $dw, height by $dh)"
  above "$dw" "$SAME_LIMIT" && above "$dh" "$SAME_LIMIT" && return 0
  e2e_fail "$1: ${2}x$3 is not the size of ${4}x$5"
}

# other_size WHAT W1 H1 W2 H2: fails unless the two sizes clearly differ.
other_size() {
  local dw dh
  dw=$(relative "$2" "$4") dh=$(relative "$3" "$5")
  e2e_log "$1: ${2}x$3 against ${4}x$5 (width off by $dw, height by $dh)"
  above "$DIFFERENT_LIMIT" "$dw" || above "$DIFFERENT_LIMIT" "$dh" && return 0
  e2e_fail "$1: ${2}x$3 cannot be told from ${4}x$5"
}

# --- two-byte characters -------------------------------------------------------------------------

# Japanese and Chinese characters come from IPAGothic: Wine draws its outlines (WenQuanYi's it does
# not), and finds it asked for with charset 0 (with the GB2312 charset it does not). It has no bold
# face, and the bold Wine makes of it gives the outline call no polygons for characters whose
# thickened strokes cross (本, 語; 日 it draws), so it is asked for regular.
WIDE_FACE=IPAGothic

# in_code_page PAGE TEXT: TEXT's bytes in that code page, as printf escapes.
in_code_page() {
  printf %s "$2" | iconv -f UTF-8 -t "$1" | od -An -v -tx1 | tr -d ' \n' | sed 's/\(..\)/\\x\1/g'
}

# has_face NAME: fails unless Wine has an outline font of that face (it finds fonts through
# fontconfig).
has_face() {
  local found
  found=$(e2e_wintest face "$1")
  e2e_log "Wine's fonts: $(tr '\n' ' ' <<<"$found")"
  [[ $found == *"outlinecharsets="[1-9]* ]] || e2e_fail "Wine has no outline font $1; fontconfig has: $(fc-list "$1" file)"
}

# ink_ratio FACE TEXT1 TEXT0: how many times wider TEXT1's ink is than TEXT0's in the font's own
# flat outlines, as FreeType draws them: what the flat letters of the saver must show.
ink_ratio() {
  local file w1 w0
  file=$(fc-match -f '%{file}' "$1")
  w1=$(convert -font "$file" -pointsize 400 label:"$2" -fuzz 8% -trim -format %w info:)
  w0=$(convert -font "$file" -pointsize 400 label:"$3" -fuzz 8% -trim -format %w info:)
  LC_ALL=C awk -v a="$w1" -v b="$w0" 'BEGIN { printf "%.3f", a / b }'
}

# Drawn by character, each two-byte character one glyph beside the last, the width of a text over
# that of its first character keeps to the font's within this; a glyph too few or too many, or
# glyphs that do not move on, are off by far more.
RATIO_LIMIT=0.08

# drawn_as_font WHAT W1 W0 TEXT1 TEXT0: fails unless the widths W1 of TEXT1 and W0 of TEXT0 stand
# in the ratio of the font's ink.
drawn_as_font() {
  local ratio expected off
  ratio=$(LC_ALL=C awk -v a="$2" -v b="$3" 'BEGIN { printf "%.3f", a / b }')
  expected=$(ink_ratio "$WIDE_FACE" "$4" "$5")
  off=$(relative "$ratio" "$expected")
  e2e_log "$1: $4 is $ratio times as wide as $5 ($2 against $3 pixels); in the font's ink $expected times (off by $off)"
  above "$off" "$RATIO_LIMIT" || e2e_fail "$1: $4 is $ratio times as wide as $5, not $expected times as the font draws them"
}

# wide_pair PAGE ONE TWO NAME: on a system of code page PAGE, draws the character ONE alone and the
# text TWO, whose first character it is, in IPAGothic from bytes written in that code page, and
# compares their widths.
wide_pair() {
  local page=$1 one=$2 two=$3 name=$4 one_w
  has_face "$WIDE_FACE"
  e2e_scratch
  draw "$name-one" "$(in_code_page "$page" "$one")" 0 1 "$WIDE_FACE" 0
  one_w=$TEXT_W
  draw "$name-text" "$(in_code_page "$page" "$two")" 0 1 "$WIDE_FACE" 0
  drawn_as_font "$name" "$TEXT_W" "$one_w" "$two" "$one"
}

# --- a system whose code page is UTF-8 -------------------------------------------------------------

# Windows 10 1903 and later can be set to give every program UTF-8 as its ANSI code page
# ("Beta: Use Unicode UTF-8 for worldwide language support"); a program's manifest can ask for the
# same, and Wine honours the manifest. So these cases run a copy of the program whose manifest asks
# for it, its code and data as they were built.

# hex_of TEXT: its UTF-8 bytes in hexadecimal, as line shows a line of the file.
hex_of() { printf %s "$1" | od -An -tx1 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

# same_code BUILT COPY: fails unless the sections before the resources, the code and data, are the
# same in both files.
same_code() {
  local name offset first="" resources=""
  while read -r name offset; do
    [ -n "$first" ] || first=$((16#$offset))
    [ "$name" = .rsrc ] && resources=$((16#$offset))
  done < <("$SCRZELK_OBJDUMP" -h "$1" | awk '$1 ~ /^[0-9]+$/ && $2 != ".bss" { print $2, $6 }')
  [ -n "$resources" ] || e2e_fail "$1 has no resource section"
  cmp -s <(tail -c +$((first + 1)) "$1" | head -c $((resources - first))) \
    <(tail -c +$((first + 1)) "$2" | head -c $((resources - first))) ||
    e2e_fail "the copy's code or data differ from the program's"
}

# utf8_manifest FILE: gives FILE the program's manifest, asking for UTF-8 as the code page.
utf8_manifest() {
  local out
  out=$(e2e_wintest utf8-manifest "$(winepath_of "$SCRZELK_SCR")" "$(winepath_of "$1")")
  [[ $out == *"language="* ]] || e2e_fail "could not give $1 a manifest that asks for UTF-8"
}

# utf8_system: from now on the program of a scratch folder is a copy whose manifest asks for UTF-8,
# and a program with that manifest is given the code page 65001.
utf8_system() {
  local pages
  cp "$SCRZELK_WINTEST" "$AUX/probe.exe"
  utf8_manifest "$AUX/probe.exe"
  pages=$("$E2E_DRIVER_LOADER" "$AUX/probe.exe" codepage 2>/dev/null | tr -d '\r' || true)
  [[ $pages == *"acp=65001"* ]] || e2e_fail "a program whose manifest asks for UTF-8 has the code page [$pages]"
  e2e_log "with the manifest asking for UTF-8: $(tr '\n' ' ' <<<"$pages")"
  UTF8_PROGRAM=1
}

# scratch_program [NAME]: e2e_scratch, and on a UTF-8 system the copy's manifest asking for UTF-8.
scratch_program() {
  e2e_scratch "$@"
  [ -z "${UTF8_PROGRAM:-}" ] && return 0
  utf8_manifest "$E2E_DIR/$E2E_EXE"
  same_code "$SCRZELK_SCR" "$E2E_DIR/$E2E_EXE"
}

# type_and_store TEXT KEY...: opens the dialog, types TEXT on these keys, stores it with OK and
# checks that the file holds its UTF-8 bytes.
type_and_store() {
  local text=$1; shift
  start_dialog
  expect focus=edit1
  type_text "$@"
  EXPECTING="$text typed" expect edit1.text="$text"
  click button1
  ends_with OK
  [ "$(line 3)" = "$(hex_of "$text")" ] || e2e_fail "$text is stored as [$(line 3)], not as its UTF-8 bytes [$(hex_of "$text")]"
  e2e_log "$text stored as $(line 3)"
}

# --- cases ---------------------------------------------------------------------------------------

# A Russian system: "Привет" typed is stored as its 1251 bytes with the default charset 0 and
# drawn in Cyrillic, the size of the same text drawn with the Cyrillic charset 204. On a Western
# system the same bytes are "Ïðèâåò", a picture of another size: the comparison tells them apart.
case_russian_typed() {
  on_system ru_RU.UTF-8 1251
  e2e_scratch
  start_dialog
  expect focus=edit1
  type_text "${PRIVET_KEYS[@]}"
  EXPECTING="Привет typed" expect edit1.text=Привет
  click button1
  ends_with OK
  [ "$(line 3)" = "cf f0 e8 e2 e5 f2" ] || e2e_fail "the text is stored as [$(line 3)], not as the 1251 bytes of Привет"
  [ "$(line 6)" = 30 ] || e2e_fail "the charset stored is not 0: [$(line 6)]"
  e2e_log "Привет stored as $(line 3) with charset 0"

  local privet_w privet_h cyrillic_w cyrillic_h
  draw privet-charset-0 '\xCF\xF0\xE8\xE2\xE5\xF2' 0
  privet_w=$TEXT_W privet_h=$TEXT_H
  draw privet-charset-204 '\xCF\xF0\xE8\xE2\xE5\xF2' 204
  cyrillic_w=$TEXT_W cyrillic_h=$TEXT_H
  same_size "Привет with charset 0 and 204" "$privet_w" "$privet_h" "$cyrillic_w" "$cyrillic_h"

  on_system en_US.UTF-8 1252
  draw latin-bytes-charset-0 '\xCF\xF0\xE8\xE2\xE5\xF2' 0
  other_size "the same bytes as Ïðèâåò" "$TEXT_W" "$TEXT_H" "$cyrillic_w" "$cyrillic_h"
}

# A Western system: a Cyrillic text gets the message, with the text option and with the clock
# (whose box text is stored all the same); the dialog stays open and the file stays as it was.
case_western_cyrillic() {
  on_system en_US.UTF-8 1252
  e2e_scratch MYSAVER.SCR
  printf '%s\r\n' "$HEADER" 1 Stored 80 0 204 Arial 0 1 >"$E2E_DIR/scrzelk.cfg"
  cp "$E2E_DIR/scrzelk.cfg" "$AUX/stored.cfg"
  start_dialog
  expect focus=edit1
  type_text "${PRIVET_KEYS[@]}"
  EXPECTING="Привет typed" expect edit1.text=Привет
  local option
  for option in text clock; do
    [ "$option" = clock ] && { click radio2; expect radio2.checked=1 edit1.enabled=0 edit1.text=Привет; }
    click button1
    wait_box "OK with Привет"
    e2e_log "$option option: $(tr '\n' ' ' <<<"$BOX")"
    [ "$(box_field text)" = "В тексте есть символы, которых нет в кодировке системы!" ] || e2e_fail "wrong message: $BOX"
    [ "$(box_field caption)" = Mysaver ] || e2e_fail "the message is not captioned with the title: $BOX"
    [ "$(box_field buttons)" = OK ] && [ "$(box_field icon)" = 0 ] || e2e_fail "not a box with OK alone and no icon: $BOX"
    box_centred || e2e_fail "the message is not centred on the screen: $BOX"
    keys Return
    sleep 0.5
    [[ $(e2e_wintest msgbox || true) == *"msgbox=0"* ]] || e2e_fail "the message stayed open after Enter"
    e2e_running || e2e_fail "the dialog closed after the message"
    expect dialog=1 edit1.text=Привет
    cmp -s "$E2E_DIR/scrzelk.cfg" "$AUX/stored.cfg" || e2e_fail "the file changed after the message"
  done
  click button2
  ends_with Cancel
  cmp -s "$E2E_DIR/scrzelk.cfg" "$AUX/stored.cfg" || e2e_fail "the file changed"
}

# A Western system: "Café" is stored as 43 61 66 E9 and drawn with its é: as wide as "Cafe" (é
# and e take the same room), clearly wider than "Caf", which an empty list would leave.
case_western_cafe() {
  on_system en_US.UTF-8 1252
  e2e_scratch
  start_dialog
  expect focus=edit1
  type_text shift+c a f eacute
  EXPECTING="Café typed" expect edit1.text=Café
  click button1
  ends_with OK
  [ "$(line 3)" = "43 61 66 e9" ] || e2e_fail "Café is stored as [$(line 3)]"
  local cafe_w cafe_h
  draw cafe 'Caf\xE9' 0
  cafe_w=$TEXT_W cafe_h=$TEXT_H
  draw cafe-unaccented Cafe 0
  same_size "Café and Cafe, widths" "$cafe_w" "$TEXT_H" "$TEXT_W" "$TEXT_H"
  draw caf Caf 0
  other_size "Café and Caf, widths" "$cafe_w" "$TEXT_H" "$TEXT_W" "$TEXT_H"
}

# "Winchester" is the same picture on both systems, and the clock shows on both.
case_winchester_clock() {
  local system sizes=()
  for system in "ru_RU.UTF-8 1251" "en_US.UTF-8 1252"; do
    on_system $system
    e2e_scratch
    draw "winchester-${system%%_*}" Winchester 0
    sizes+=("$TEXT_W" "$TEXT_H")
    draw "clock-${system%%_*}" Winchester 0 0
  done
  same_size "Winchester on a Russian and a Western system" "${sizes[@]}"
}

# A Japanese system: "日" alone is drawn (each byte by itself drew nothing), and "日本語" as three
# glyphs side by side (by bytes it was a lone "{", the trail byte of 本). No lead byte of the
# four code pages of two-byte characters is a character alone, so no letter of a single-byte
# text loses its glyph to the pairs.
case_japanese() {
  local pages
  pages=$(e2e_wintest leadbytes 932 936 949 950)
  e2e_log "lead bytes: $(tr '\n' ';' <<<"$pages")"
  [ "$(grep -c 'leadbytes=[1-9][0-9]* alone=0$' <<<"$pages")" = 4 ] || e2e_fail "lead bytes that are characters alone: $pages"
  on_system ja_JP.UTF-8 932
  wide_pair CP932 日 日本語 nihongo
}

# A Chinese system (code page 936): "中文" is drawn as two glyphs.
case_chinese() {
  on_system zh_CN.UTF-8 936
  wide_pair GBK 中 中文 zhongwen
}

# A UTF-8 system: what is typed is stored as its UTF-8 bytes, and a text of more than ten of them
# gets the length message. Each character is drawn as one glyph: "Мир" as wide as on a Russian
# system, "Café" as on a Western one (drawn by bytes, every byte of their letters drew nothing).
# Bytes of a hand-edited file that make no character draw nothing, and so does a character beyond
# the outline call's reach; the letters around them keep their places. A face name is UTF-8 too.
case_utf8() {
  local mir_w mir_h cafe_w cafe_h face face_w face_h
  on_system ru_RU.UTF-8 1251
  e2e_scratch
  draw mir-1251 "$(in_code_page CP1251 Мир)" 0
  mir_w=$TEXT_W mir_h=$TEXT_H
  on_system en_US.UTF-8 1252
  draw cafe-1252 'Caf\xE9' 0
  cafe_w=$TEXT_W cafe_h=$TEXT_H
  utf8_system

  scratch_program
  start_dialog
  expect focus=edit1
  type_text "${PRIVET_KEYS[@]}"
  EXPECTING="Привет typed" expect edit1.text=Привет
  click button1
  wait_box "OK with Привет, twelve bytes"
  [ "$(box_field text)" = "Текст слишком длинный: в кодировке системы он занимает больше 10 байт!" ] || e2e_fail "wrong message: $BOX"
  keys Return
  sleep 0.5
  [[ $(e2e_wintest msgbox || true) == *"msgbox=0"* ]] || e2e_fail "the message stayed open after Enter"
  expect dialog=1 edit1.text=Привет
  click button2
  ends_with Cancel
  [ ! -e "$E2E_DIR/scrzelk.cfg" ] || e2e_fail "a text of twelve bytes was written"

  # A face stored in UTF-8, a name Wine also gives IPAGothic, goes through the dialog as it is.
  scratch_program
  face=IPAゴシック
  has_face "$face"
  e2e_config "$HEADER" 1 Stored 35 3 0 "$face" 0 0
  start_dialog
  expect focus=edit1
  type_text Cyrillic_EM Cyrillic_i Cyrillic_er
  EXPECTING="Мир typed" expect edit1.text=Мир
  click button1
  ends_with OK
  [ "$(line 3)" = "$(hex_of Мир)" ] || e2e_fail "Мир is stored as [$(line 3)], not as its UTF-8 bytes [$(hex_of Мир)]"
  [ "$(line 7)" = "$(hex_of "$face")" ] || e2e_fail "the face is stored as [$(line 7)], not as the UTF-8 bytes of $face"
  e2e_log "Мир stored as $(line 3), the face $face as $(line 7)"
  draw mir-utf8 "$(in_code_page UTF-8 Мир)" 0
  same_size "Мир on a UTF-8 and on a Russian system" "$TEXT_W" "$TEXT_H" "$mir_w" "$mir_h"

  scratch_program
  type_and_store Café shift+c a f eacute
  draw cafe-utf8 "$(in_code_page UTF-8 Café)" 0
  same_size "Café on a UTF-8 and on a Western system" "$TEXT_W" "$TEXT_H" "$cafe_w" "$cafe_h"

  # A sequence cut short between the letters, and another at the end of the ten bytes; then a
  # character of four bytes after them.
  draw mir-broken '\xD0\x9C\xE2\x82\xD0\xB8\xD1\x80\xF0\x9F' 0
  same_size "Мир with broken bytes and Мир" "$TEXT_W" "$TEXT_H" "$mir_w" "$mir_h"
  draw mir-beyond '\xD0\x9C\xD0\xB8\xD1\x80\xF0\x9F\x98\x80' 0
  same_size "Мир with a character beyond U+FFFF and Мир" "$TEXT_W" "$TEXT_H" "$mir_w" "$mir_h"

  # The saver finds the face by its UTF-8 name: IPAGothic's Latin letters are all as wide, Arial's
  # "i" is narrow.
  draw face-utf8 Wiiii 0 1 "$face" 0
  face_w=$TEXT_W face_h=$TEXT_H
  draw face-latin Wiiii 0 1 IPAGothic 0
  same_size "Wiiii in $face and in IPAGothic" "$face_w" "$face_h" "$TEXT_W" "$TEXT_H"
  draw face-arial Wiiii 0 1 Arial 0
  other_size "Wiiii in $face and in Arial" "$face_w" "$face_h" "$TEXT_W" "$TEXT_H"
}

e2e_prepare_prefix
# The dialog's cases judge its place as the dialog cases do, on the desktop those prepare; a case run
# alone, before any of them, prepares it itself.
dialog_prepare_prefix "$WINEPREFIX" 96
e2e_start_display "${W}x$H"
national_keys
"case_${1//-/_}"
echo "passed: codepage $1"
