# Shared by run.sh and test.sh: packages, build and the private database server.
# shellcheck shell=bash
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${QOX_BUILD_DIR:-$ROOT/build}"
DB_DIR="$ROOT/.localdb"
DB_PORT="${QOX_DB_PORT:-33061}"
DB_SOCKET="$DB_DIR/mysqld.sock"
DB_PIDFILE="$DB_DIR/mysqld.pid"
DB_PORTFILE="$DB_DIR/mysqld.port"
DB_LOG="$DB_DIR/mysqld.log"
MAIN_DB="${QOX_MAIN_DB:-qoxloja}"
STORE_DB="${QOX_STORE_DB:-qoxlojaestoque}"

PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libqt6sql6-mysql qt6-charts-dev libqt6opengl6-dev mariadb-server mariadb-client libmariadb-dev
          libcurl4-openssl-dev libxss-dev libgtest-dev xvfb xauth poppler-utils breeze-icon-theme qt6-svg-dev
          qt6-translations-l10n fonts-liberation galera-4 rsync iproute2)

die() { echo "error: $*" >&2; exit 1; }
info() { echo "==> $*"; }

ensure_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    info "installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || die "missing packages (${missing[*]}) and no sudo: install them as root and run again"
        sudo="sudo"
    fi
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq >/dev/null \
        || die "apt-get update failed: check the network and the apt sources, then run again"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null \
        || die "apt-get install failed for: ${missing[*]}"
}

# build ON|OFF [target...]: the tests' targets or not; every target, or only those named.
build() {
    local tests="${1:-ON}"
    shift || true
    info "building in $BUILD_DIR"
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DQOX_BUILD_TESTS="$tests" >/dev/null \
        || die "cmake configuration failed (see the messages above)"
    cmake --build "$BUILD_DIR" --parallel "$(nproc)" ${1:+--target "$@"} || die "the build failed (see the messages above)"
}

server_running() {
    [ -f "$DB_PIDFILE" ] && kill -0 "$(cat "$DB_PIDFILE")" 2>/dev/null
}

port_taken() {
    (exec 3<>"/dev/tcp/127.0.0.1/$DB_PORT") 2>/dev/null
}

mariadbd_bin() {
    command -v mariadbd 2>/dev/null || { [ -x /usr/sbin/mariadbd ] && echo /usr/sbin/mariadbd; } \
        || { [ -x /usr/sbin/mysqld ] && echo /usr/sbin/mysqld; } || die "mariadbd not found: install mariadb-server"
}

start_server() {
    mkdir -p "$DB_DIR"
    if server_running; then
        # The server keeps the port it was started with: use it, or say why not.
        local running_port
        running_port="$(cat "$DB_PORTFILE" 2>/dev/null || echo "$DB_PORT")"
        if [ "$running_port" != "$DB_PORT" ]; then
            [ -n "${QOX_DB_PORT:-}" ] && die "the private database server of $DB_DIR is already running on port $running_port, not $DB_PORT: run with QOX_DB_PORT=$running_port, or stop it first"
            DB_PORT="$running_port"
        fi
        info "database server already running on port $DB_PORT"
        return 0
    fi
    if port_taken; then
        die "port $DB_PORT is taken by another program: set QOX_DB_PORT to a free port (e.g. QOX_DB_PORT=33071) and run again"
    fi
    local user_opt=()
    [ "$(id -u)" -eq 0 ] && user_opt=(--user=root)
    if [ ! -d "$DB_DIR/data/mysql" ]; then
        info "initialising the private database server in $DB_DIR"
        mariadb-install-db --no-defaults --datadir="$DB_DIR/data" "${user_opt[@]}" \
            --auth-root-authentication-method=normal --skip-test-db >"$DB_DIR/install.log" 2>&1 \
            || die "could not initialise the database folder (see $DB_DIR/install.log)"
    fi
    info "starting the database server on 127.0.0.1:$DB_PORT"
    echo "$DB_PORT" >"$DB_PORTFILE"
    "$(mariadbd_bin)" --no-defaults "${user_opt[@]}" --datadir="$DB_DIR/data" --port="$DB_PORT" \
        --bind-address=127.0.0.1 --socket="$DB_SOCKET" --pid-file="$DB_PIDFILE" --log-error="$DB_LOG" \
        --lower-case-table-names=1 --skip-name-resolve --skip-log-bin \
        --character-set-server=latin1 --collation-server=latin1_swedish_ci \
        --sql-mode=NO_ENGINE_SUBSTITUTION --innodb-flush-log-at-trx-commit=2 --innodb-buffer-pool-size=256M \
        --innodb-file-per-table=0 \
        --max-connections=300 >/dev/null 2>&1 &
    local i
    for i in $(seq 1 60); do
        if [ -S "$DB_SOCKET" ] && server_running; then
            return 0
        fi
        sleep 0.5
    done
    die "the database server did not start (see $DB_LOG; a stale $DB_DIR can be removed to start afresh)"
}

stop_server() {
    server_running || return 0
    local pid
    pid="$(cat "$DB_PIDFILE")"
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 60); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.5
    done
}

# Starts the private server for this run (databases set up), and stops it at
# the end of the run when this run started it.
serve_for_this_run() {
    started_here=0
    server_running || started_here=1
    start_server
    setup_databases
    cleanup() { [ "$started_here" -eq 1 ] && stop_server; return 0; }
    trap cleanup EXIT
}

# Creates the databases, tables, reference data and demo store; writes Admin.ini.
setup_databases() {
    "$BUILD_DIR/bin/qox-setup" --port "$DB_PORT" --socket "$DB_SOCKET" --main "$MAIN_DB" --store "$STORE_DB" \
        --ini "$BUILD_DIR/bin/Admin.ini" "$@" || die "the database set-up failed (see the messages above)"
}
