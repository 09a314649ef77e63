#!/usr/bin/env bash
# Builds the game (the program and its assets, not the tests and benchmarks) and starts it.
# Extra arguments go to the program (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "${VELOOP_JOBS:-$(nproc)}" --target veloop veloop_assets
exec build/default/src/app/veloop "$@"
