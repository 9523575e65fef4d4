#!/usr/bin/env bash
# Builds a synthetic large store (200,000 products, 50,000 clients, 1,000,000
# sale items, 300,000 receivables, 3,000 cash rows today, 2,000 suppliers) in
# databases of its own on the private server, drives the program's windows
# offscreen against it and prints one line per operation with the median of 5
# runs, the same statement through the mariadb client, their ratio and the
# resident memory. Options: --keep (reuse the large store built last time),
# --scale 0.25|0.5|1|2 (the store's size against the one above), --start-only
# (the program's start only), --searches-only (the start and the searches).
source "$(dirname "$0")/common.sh"

ensure_packages
build ON qox-bench CadastroBackup
serve_for_this_run
"$BUILD_DIR/bin/qox-bench" --port "$DB_PORT" "$@"
