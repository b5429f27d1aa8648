#!/usr/bin/env bash
# Every test of the project on a fresh Debian machine: installs what is missing, builds the
# presets and runs their tests (unit tests natively, again under ASan+UBSan and under TSan with the
# stress tests, the configuration-file fuzzers for 60 s each, the shipped 32-bit binary's checks,
# and the 64-bit saver end to end under Wine), then the benchmarks once in their short mode.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh all

status=0
for preset in native native-asan native-tsan fuzz windows-x86 windows-x64; do
  echo "=== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset" || status=1
done

# Once through the benchmarks, a second a case, so that they cannot rot: their figures are
# printed, never judged; only a benchmark that cannot run fails the run.
echo "=== benchmarks (short)"
bench/run.sh --short || status=1
exit $status
