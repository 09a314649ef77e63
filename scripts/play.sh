#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to the program (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh default
exec build/default/src/app/veloop "$@"
