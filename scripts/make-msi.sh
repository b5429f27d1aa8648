#!/usr/bin/env bash
# Builds the Windows Installer package of the saver from installer/scrzelk.wxs, the same bytes every
# time for the same inputs. Used by release.sh, and by the tests for a package of another version.
# Usage: make-msi.sh VERSION FILES OUT.msi
#   FILES holds what the package installs, as shipped: scrzelk.scr, LICENSE and README.txt.
#   SOURCE_DATE_EPOCH (required) is the time the package and its files are dated with.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
version=$1 files=$2 out=$3
epoch=${SOURCE_DATE_EPOCH:?the time of the commit, in seconds}
for f in scrzelk.scr LICENSE README.txt; do [ -f "$files/$f" ] || { echo "make-msi.sh: no $files/$f" >&2; exit 1; }; done

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp "$files"/scrzelk.scr "$files"/LICENSE "$files"/README.txt "$root/res/scrzelk.ico" "$root/installer/scrzelk.wxs" "$stage/"
chmod 644 "$stage"/*
# The cabinet inside keeps each file's time.
touch -d "@$epoch" "$stage"/*

# The product code changes with the version, as an upgrade needs; the package code with anything
# in the package. Both are derived, not drawn at random, so that a rebuild gives the same package.
guid() { python3 -c 'import sys, uuid; print(str(uuid.uuid5(uuid.UUID("80A026AF-BE3F-4D61-BB11-4227E8A3845B"), sys.argv[1])).upper())' "$1"; }
product=$(guid "product $version")
package=$(guid "package $version $(cd "$stage" && cat scrzelk.scr LICENSE README.txt scrzelk.ico scrzelk.wxs "$root/scripts/make-msi.sh" | sha256sum | cut -c1-64)")

# wixl and msibuild date the package with the present moment: they are given the commit's time.
at() { TZ=UTC faketime -f "$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')" "$@"; }
(cd "$stage" && at wixl -a x86 -o scrzelk.msi \
  -D Version="$version" -D ProductCode="$product" -D PackageCode="$package" \
  -D ScrPath=scrzelk.scr -D IconPath=scrzelk.ico -D LicensePath=LICENSE -D ReadmePath=README.txt \
  scrzelk.wxs)

# What wixl cannot say is added to its tables. The text of the Start-menu entries is Russian, as the
# dialog is, which needs the database's code page set first (wixl leaves it neutral).
printf '\r\n\r\n1251\t_ForceCodepage\r\n' >"$stage/_ForceCodepage.idt"
queries=(
  # The settings file, which the saver writes beside itself, goes with the program.
  "INSERT INTO RemoveFile (FileKey, Component_, FileName, DirProperty, InstallMode) VALUES ('RemoveSettings', 'Saver', 'scrzelk.cfg', 'INSTALLDIR', 2)"
  # The screen saver values belong to the user's desktop: never removed with the component
  # (Attributes 4, a registry key path, plus 16, permanent).
  "UPDATE Component SET Attributes = 20 WHERE Component = 'Desktop'"
  # SCRNSAVE.EXE is cleared by reg.exe, which every Windows has, only when the saver really goes
  # (its component is being removed: not so when an older version is removed in an upgrade, as the
  # newer one holds the component then) and only while it still names the saver we put there:
  # type 34 (an executable run in a folder), plus 64 (its failure ignored), plus 1024 (deferred, as
  # the user).
  "INSERT INTO CustomAction (Action, Type, Source, Target) VALUES ('ClearScreenSaver', 1122, 'TARGETDIR', 'reg.exe delete \"HKCU\\Control Panel\\Desktop\" /v SCRNSAVE.EXE /f')"
  "INSERT INTO InstallExecuteSequence (Action, Condition, Sequence) VALUES ('ClearScreenSaver', '\$Saver=2 AND SAVERNOW AND SAVEROURS AND SAVERNOW~=SAVEROURS', 2590)"
  # An older version is removed once the newer is in place (see the MajorUpgrade in the source).
  "UPDATE InstallExecuteSequence SET Sequence = 6610 WHERE Action = 'RemoveExistingProducts'"
  "UPDATE Shortcut SET Name = 'Параметры Scrzelk', Description = 'Параметры заставки Scrzelk' WHERE Shortcut = 'SettingsShortcut'"
  "UPDATE Shortcut SET Name = 'Сделать Scrzelk заставкой', Description = 'Снова сделать Scrzelk заставкой' WHERE Shortcut = 'ChooseShortcut'"
)
args=(-i "$stage/_ForceCodepage.idt")
for q in "${queries[@]}"; do args+=(-q "$q"); done
at msibuild "$stage/scrzelk.msi" "${args[@]}"
# wixl draws the package code at random: the derived one replaces it.
at msibuild "$stage/scrzelk.msi" -s "Scrzelk $version" "The Scrzelk authors" "Intel;1049" "{$package}"
mkdir -p "$(dirname "$out")"
mv "$stage/scrzelk.msi" "$out"
