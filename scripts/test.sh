#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup-debian.sh"
"$top/scripts/build.sh"
build=${QUELVARO_BUILD_DIR:-$top/build}
cd "$build"
ctest --output-on-failure --timeout 300 -j "$(nproc)"
