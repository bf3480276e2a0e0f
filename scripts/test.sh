#!/usr/bin/env bash
# Builds everything and runs every test. Usage: scripts/test.sh [preset]  (debug by default;
# "asan" runs the suite under AddressSanitizer and UndefinedBehaviorSanitizer).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
bash scripts/install-deps.sh
source scripts/ccache_env.sh
jobs="${RAMPART_JOBS:-$(nproc)}"
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$jobs"
# The window tests draw into a real display: Xvfb when the machine has none.
export LSAN_OPTIONS="${LSAN_OPTIONS:-}${LSAN_OPTIONS:+:}suppressions=$PWD/scripts/lsan.supp"
bash scripts/with-display.sh ctest --preset "$preset" -j "$jobs"
