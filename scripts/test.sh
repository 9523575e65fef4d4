#!/usr/bin/env bash
# Installs what is missing, builds with the tests, starts the private database
# server and runs every test through ctest.
source "$(dirname "$0")/common.sh"

ensure_packages
build ON
serve_for_this_run

export QOX_DB_PORT="$DB_PORT" QOX_DB_SOCKET="$DB_SOCKET" QT_QPA_PLATFORM=offscreen
cd "$BUILD_DIR"
ctest --output-on-failure --timeout 600 -j "$(nproc)"
