#!/usr/bin/env bash
# Builds the Debian package of the whole suite (qox-suite_<version>_amd64.deb)
# from the optimised build, checks it with lintian (no errors allowed) and
# prints its path and size. With --check, the package is also unpacked into a
# scratch root and the installed hub's quick check (--smoke) runs from there
# against the private database server, on databases the unpacked qox-setup made
# (qoxpacote and qoxpacoteestoque, made afresh each time).
source "$(dirname "$0")/common.sh"

CHECK=0
for arg in "$@"; do
    case "$arg" in
        --check) CHECK=1 ;;
        *) die "unknown option $arg (known: --check)" ;;
    esac
done

PACKAGES+=(dpkg-dev lintian)
ensure_packages
info "building the package in $BUILD_DIR"
cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DQOX_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr >/dev/null \
    || die "cmake configuration failed (see the messages above)"
cmake --build "$BUILD_DIR" --parallel "$(nproc)" || die "the build failed (see the messages above)"
rm -f "$BUILD_DIR"/qox-suite_*.deb
(cd "$BUILD_DIR" && cpack -G DEB >/dev/null) || die "cpack failed (see $BUILD_DIR/_CPack_Packages)"
DEB="$(ls "$BUILD_DIR"/qox-suite_*_amd64.deb)"

info "lintian"
lintian --fail-on error "$DEB" || die "lintian found errors in $DEB"

if [ "$CHECK" -eq 1 ]; then
    SCRATCH="$(mktemp -d)"
    trap 'rm -rf "$SCRATCH"' EXIT
    dpkg-deb -x "$DEB" "$SCRATCH/root"
    PROGRAMS="$SCRATCH/root/usr/lib/qox"
    serve_for_this_run
    trap 'rm -rf "$SCRATCH"; cleanup' EXIT
    info "the unpacked package's qox-setup and hub against the private server"
    "$PROGRAMS/qox-setup" --port "$DB_PORT" --socket "$DB_SOCKET" --main qoxpacote --store qoxpacoteestoque --reset \
        --ini "$SCRATCH/Admin.ini" || die "the unpacked qox-setup failed"
    # The user's Admin.ini, as a desktop with the package finds it.
    mkdir -p "$SCRATCH/config/qox" "$SCRATCH/data"
    mv "$SCRATCH/Admin.ini" "$SCRATCH/config/qox/Admin.ini"
    XDG_CONFIG_HOME="$SCRATCH/config" XDG_DATA_HOME="$SCRATCH/data" QT_QPA_PLATFORM=offscreen \
        timeout 120 "$PROGRAMS/QoxAdmin" --smoke GERENTE 1234 || die "the installed hub's check failed"
fi
echo "$DEB $(du -h "$DEB" | cut -f1)"
