# Shared by every lane that makes Wine prefixes (tests/release, tests/e2e, bench): removing one.
# Wine's server, and processes of the prefix it has not yet seen end, go on writing into the prefix
# for a while after the last program of a case has ended; a prefix removed meanwhile fails with
# "Directory not empty". So the server is told to end the prefix's processes and itself, and is
# waited for, before the prefix goes.

# remove_prefix PREFIX: the prefix's server and processes ended and waited for, then the prefix
# removed. A removal that fails all the same is a fault of the cleanup, not of what a case checked:
# it is reported as such and the call succeeds; a caller that needs the place empty checks it.
remove_prefix() {
  local prefix=$1 why
  [ -e "$prefix" ] || return 0
  WINEPREFIX=$prefix /usr/lib/wine/wineserver -k 2>/dev/null || true
  WINEPREFIX=$prefix /usr/lib/wine/wineserver -w 2>/dev/null || true
  if ! why=$(rm -rf -- "$prefix" 2>&1); then
    echo "WARNING: cleanup fault, not a failure of the case: the Wine prefix $prefix could not be removed: $(head -n 2 <<<"$why" | paste -sd ' ')" >&2
  fi
  return 0
}

# fresh_prefix_place PREFIX: PREFIX removed as remove_prefix does, for a prefix to be made or copied
# there; fails when anything is left.
fresh_prefix_place() {
  remove_prefix "$1"
  if [ -e "$1" ]; then
    echo "FAIL: $1 is still there after its removal; a new prefix cannot be made there" >&2
    return 1
  fi
}
