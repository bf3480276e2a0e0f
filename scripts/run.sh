#!/usr/bin/env bash
# Builds everything (optimised) and runs the game in a window (headless on a machine without a
# display); extra arguments go to the game, e.g. --window 1920x1080 or --scene "Proving Ground".
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
source scripts/ccache_env.sh
cmake --preset release
cmake --build --preset release -j "${RAMPART_JOBS:-$(nproc)}"
exec build/release/rampart "$@"
