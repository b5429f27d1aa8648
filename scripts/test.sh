#!/usr/bin/env bash
# Every test of the project on a fresh Debian machine: installs what is missing, builds the three
# presets and runs their tests (unit tests natively, the shipped 32-bit binary's checks, and the
# 64-bit saver end to end under Wine).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh all

status=0
for preset in native windows-x86 windows-x64; do
  echo "=== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset" || status=1
done
exit $status
