#!/usr/bin/env bash
# Builds the 64-bit saver and runs it under Wine: on your display when DISPLAY is set, otherwise on a
# private display for a few seconds, leaving screenshots and an animated GIF behind.
# Usage: run.sh [ARGUMENT]   (default /s; /c opens the settings dialog)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install-deps.sh core windows wine
cmake --preset windows-x64 >/dev/null
cmake --build --preset windows-x64 --target scrzelk wintest >/dev/null

export SCRZELK_SCR="$root/build/windows-x64/src/app/scrzelk.scr"
export SCRZELK_WINTEST="$root/build/windows-x64/tests/e2e/wintest.exe"
export SCRZELK_WORK="$root/build/windows-x64/run"
export E2E_NAME=run
argument=${1:-/s}
source tests/e2e/lib.sh
e2e_prepare_prefix
# The program and its configuration file live here between runs, as beside an installed saver.
E2E_DIR="$SCRZELK_WORK/saver"
mkdir -p "$E2E_DIR"
cp "$SCRZELK_SCR" "$E2E_DIR/scrzelk.scr"
E2E_EXE=scrzelk.scr

if [ -n "${DISPLAY:-}" ]; then
  echo "Running scrzelk.scr $argument on $DISPLAY; a key or a mouse movement ends the saver."
  e2e_start "$argument"
  wait "$E2E_PID" || true
  exit 0
fi

e2e_start_display 1280x720
e2e_start "$argument"
frames="$SCRZELK_WORK/frames"
rm -rf "$frames"; mkdir -p "$frames"
sleep 3
for i in $(seq -w 1 24); do e2e_shot "$frames/frame$i.png"; sleep 0.25; done
convert -delay 25 -loop 0 "$frames"/frame*.png -resize 50% "$SCRZELK_WORK/scrzelk.gif"
echo "No display: ran scrzelk.scr $argument on a private one for a few seconds."
echo "Screenshots: $frames/"
echo "Animation:   $SCRZELK_WORK/scrzelk.gif"
