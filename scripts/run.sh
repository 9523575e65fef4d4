#!/usr/bin/env bash
# Installs what is missing, builds, starts the private database server with the
# demo store and starts the hub. Options: --reset-demo (reload the demo store).
source "$(dirname "$0")/common.sh"

RESET=()
for arg in "$@"; do
    case "$arg" in
        --reset-demo) RESET=(--reset) ;;
        *) die "unknown option $arg (known: --reset-demo)" ;;
    esac
done

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    die "no display: run from a desktop session, or under Xvfb with 'xvfb-run -a scripts/run.sh'"
fi

ensure_packages
build OFF
start_server
setup_databases "${RESET[@]}"
info "starting the hub"
cd "$BUILD_DIR/bin"
exec ./QoxAdmin
