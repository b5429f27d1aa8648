#!/usr/bin/env bash
# check-binary.sh SCR EXPECTED-FORMAT OBJDUMP: the saver is a PE of the expected kind, its resources
# are in, and it imports only DLLs that every Windows has and that the saver itself needs: what only
# the dialog uses is loaded when the dialog runs, so that a saver start does not wait for it.
set -euo pipefail
scr=$1 expected=$2 objdump=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

format=$(file -b "$scr")
[[ $format == "$expected"* ]] || fail "$scr is '$format', expected '$expected'"

allowed='^(kernel32|user32|gdi32|opengl32|glu32|winmm|advapi32|msvcrt)\.dll$'
dialog_only='^(shell32|comctl32|comdlg32)\.dll$'
while read -r dll; do
  [[ ${dll,,} =~ $dialog_only ]] && fail "imports $dll, which every saver start would then load"
  [[ ${dll,,} =~ $allowed ]] || fail "imports $dll, which a Windows machine need not have"
done < <("$objdump" -p "$scr" | awk '/DLL Name:/ {print $3}')

sections=$("$objdump" -h "$scr")
grep -q '\.rsrc' <<<"$sections" || fail "no resources"
strings -el "$scr" | grep -q 'Scrzelk' || fail "no version information"
echo "ok: $format"
