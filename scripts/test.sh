#!/usr/bin/env bash
# Builds the game and runs every test. With "asan" as argument, the sanitizer build instead.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
scripts/setup.sh
scripts/build.sh "$preset"
export SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
ctest --preset "$preset" -j "${VELOOP_JOBS:-$(nproc)}"
