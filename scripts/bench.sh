#!/usr/bin/env bash
# Builds a synthetic large store (200,000 products, 50,000 clients, 1,000,000
# sale items, 300,000 receivables, 3,000 cash rows today, 2,000 suppliers) in
# databases of its own on the private server, drives the program's windows
# offscreen against it and prints one line per operation with the median of 5
# runs, the same statement through the mariadb client, their ratio and the
# resident memory. Options: --keep (reuse the large store built last time).
source "$(dirname "$0")/common.sh"

ensure_packages
build ON
cmake --build "$BUILD_DIR" --target qox-bench --parallel "$(nproc)" || die "the benchmark did not build"
serve_for_this_run
"$BUILD_DIR/bin/qox-bench" --port "$DB_PORT" "$@"
