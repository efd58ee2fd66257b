#!/usr/bin/env bash
# Installs what is missing, builds the program folder build/Daktilon and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh default
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting Дактилон under a virtual X server (xvfb-run)."
    exec xvfb-run -a -s "-screen 0 1280x1024x24" ./build/Daktilon/daktilon "$@"
fi
exec ./build/Daktilon/daktilon "$@"
