#!/usr/bin/env bash
# Configures and builds with a CMake preset ("default" or "asan").
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --parallel "$(nproc)"
