#!/usr/bin/env bash
# check-imports.sh SCR OBJDUMP LIST README: every function the saver imports is in LIST (DLL,
# function, oldest Windows that has it) and is no newer than the oldest Windows that README promises
# ("runs on Windows N and later"); any other import fails the test by its name.
set -euo pipefail
scr=$1 objdump=$2 list=$3 readme=$4
fail() { echo "FAIL: $*" >&2; exit 1; }

# The Windows versions in the order they came out.
declare -A order=([2000]=1 [XP]=2 [Vista]=3 [7]=4 [8]=5 [8.1]=6 [10]=7 [11]=8)
rank() { echo "${order[$1]:-0}"; }
oldest=$(grep -oE 'runs on Windows (2000|XP|Vista|7|8|8\.1|10|11) and later' "$readme" | head -n 1 | awk '{print $4}')
[ -n "$oldest" ] || fail "the README names no oldest Windows (\"runs on Windows N and later\")"
limit=$(rank "$oldest")

declare -A since
while read -r dll function windows; do
  [ -n "${dll:-}" ] && [ "${dll:0:1}" != "#" ] || continue
  [ -n "${order[$windows]:-}" ] || fail "$list: unknown Windows '$windows' for $dll $function"
  since["${dll,,} $function"]=$windows
done <"$list"

# objdump lists each DLL, then its functions as "vma hint name", or "vma <none> ordinal" for one
# imported by number alone.
imports=$("$objdump" -p "$scr" | awk '
  /DLL Name:/ { dll = tolower($3); next }
  dll != "" && /^\t[0-9a-f]+\t/ { print dll, $NF }
  /^$/ { dll = "" }')
[ -n "$imports" ] || fail "no imports read from $scr"
bad=() newest="" newest_rank=0 count=0
while read -r dll function; do
  count=$((count + 1))
  windows=${since["$dll $function"]:-}
  if [ -z "$windows" ]; then bad+=("$dll $function (not in $(basename "$list"))"); continue; fi
  r=${order[$windows]}
  [ "$r" -le "$limit" ] || bad+=("$dll $function (Windows $windows, newer than Windows $oldest)")
  if [ "$r" -gt "$newest_rank" ]; then newest_rank=$r newest="$dll $function (Windows $windows)"; fi
done <<<"$imports"
[ ${#bad[@]} -eq 0 ] || fail "imports the saver may not have on Windows $oldest: $(printf '%s; ' "${bad[@]}")"
echo "ok: $count imports, all on Windows $oldest; the newest is $newest"
