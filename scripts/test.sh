#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite.
# Usage: scripts/test.sh [default|asan]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
./scripts/install-deps.sh
./scripts/build.sh "$preset"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
ctest --preset "$preset" --parallel "$(nproc)"
