#!/usr/bin/env bash
# check-version.sh SCR VERSION WINDRES: the version Windows shows for the saver (the numbers and the
# strings of its version resource, and its manifest's identity) is the project's, with a fourth
# number of 0.
set -euo pipefail
scr=$1 version=$2 windres=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

IFS=. read -r major minor patch <<<"$version"
numbers="$major, $minor, $patch, 0" dotted="$major.$minor.$patch.0"
resources=$("$windres" -J coff -O rc -i "$scr") || fail "cannot read the resources of $scr"
grep -q "^ FILEVERSION $numbers\$" <<<"$resources" || fail "FILEVERSION is not $numbers: $(grep FILEVERSION <<<"$resources")"
grep -q "^ PRODUCTVERSION $numbers\$" <<<"$resources" || fail "PRODUCTVERSION is not $numbers: $(grep PRODUCTVERSION <<<"$resources")"
for key in FileVersion ProductVersion; do
  grep -q "VALUE \"$key\", \"$dotted\"" <<<"$resources" || fail "$key is not $dotted: $(grep "\"$key\"" <<<"$resources")"
done
grep -q "name=\"\"Scrzelk.ScreenSaver\"\" version=\"\"$dotted\"\"" <<<"$resources" ||
  fail "the manifest's identity does not carry $dotted"
echo "ok: version $dotted"
