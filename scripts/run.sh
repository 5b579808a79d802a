#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. Without a display
# (a bare server) it starts on a virtual one, so that it still starts.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup-debian.sh"
"$top/scripts/build.sh"
build=${QUELVARO_BUILD_DIR:-$top/build}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    exec xvfb-run -a "$build/quelvaro"
fi
exec "$build/quelvaro"
