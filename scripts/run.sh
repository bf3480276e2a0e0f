#!/usr/bin/env bash
# Builds everything (optimised) and runs the game; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
source scripts/ccache_env.sh
cmake --preset release
cmake --build --preset release -j "${RAMPART_JOBS:-$(nproc)}"
exec build/release/rampart "$@"
