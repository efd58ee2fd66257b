#!/usr/bin/env bash
# Configures and builds with a CMake preset ("default" or "asan").
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
# CI builds with warnings as errors (DAKTILON_WERROR=ON in .ci/run); a local build keeps its choice.
werror=()
if [ -n "${DAKTILON_WERROR:-}" ]; then
    werror=(-DDAKTILON_WERROR="$DAKTILON_WERROR")
fi
cmake --preset "$preset" "${werror[@]}" >/dev/null
cmake --build --preset "$preset" --parallel "$(nproc)"
