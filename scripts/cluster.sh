#!/usr/bin/env bash
# Three Galera nodes of the private database server on 127.0.0.1, for the
# suite on a cluster: scripts/cluster.sh start|stop|status.
#   start   initialises the nodes under .localdb/cluster/ when new, starts the
#           first one as a new cluster and the others joining it, creates the
#           store's databases through qox-setup on the first node (writes
#           .localdb/cluster/Admin.ini naming the three nodes) and checks that
#           each node reports a synced cluster of size 3.
#   stop    stops the nodes, the first one last.
#   status  prints each node's port, state and cluster size.
#   stop-node N / start-node N  one node out and back (it catches up by itself).
# Ports: QOX_CLUSTER_PORT (default 33091) and the next two for the clients;
# the client port + 100 for replication, + 200 for incremental transfers and
# + 300 for full state transfers. Nothing listens outside 127.0.0.1.
source "$(dirname "$0")/common.sh"

CLUSTER_DIR="$DB_DIR/cluster"
CLUSTER_PORT="${QOX_CLUSTER_PORT:-33091}"
CLUSTER_MAIN_DB="${QOX_CLUSTER_MAIN_DB:-qoxcluster}"
CLUSTER_STORE_DB="${QOX_CLUSTER_STORE_DB:-qoxclusterestoque}"
NODES=(1 2 3)
GALERA_LIB=/usr/lib/galera/libgalera_smm.so
LOOPBACK=127.0.0.1

node_dir() { echo "$CLUSTER_DIR/node$1"; }
node_port() { echo $((CLUSTER_PORT + $1 - 1)); }
node_socket() { echo "$(node_dir "$1")/mysqld.sock"; }
node_pidfile() { echo "$(node_dir "$1")/mysqld.pid"; }
node_running() { [ -f "$(node_pidfile "$1")" ] && kill -0 "$(cat "$(node_pidfile "$1")")" 2>/dev/null; }

# One of the node's status values, as root through its socket (no password
# until qox-setup has given it one).
ROOT_PASSWORD="lqx7315"
node_status() {
    local p
    for p in "-p$ROOT_PASSWORD" "--skip-password"; do
        mariadb --no-defaults -uroot "$p" --socket="$(node_socket "$1")" -N -B \
            -e "SHOW GLOBAL STATUS LIKE '$2'" 2>/dev/null | cut -f2 && return 0
    done
}

cluster_address() {
    local a=() n
    for n in "${NODES[@]}"; do a+=("127.0.0.1:$(($(node_port "$n") + 100))"); done
    (IFS=,; echo "gcomm://${a[*]}")
}

start_node() {
    local n="$1" bootstrap="${2:-}" dir port
    dir="$(node_dir "$n")"
    port="$(node_port "$n")"
    node_running "$n" && { info "node $n already running on port $port"; return 0; }
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && die "port $port is taken by another program: set QOX_CLUSTER_PORT to a free range"
    mkdir -p "$dir"
    # As root the nodes run as the server's own account: the state transfer's
    # rsync daemon would otherwise drop to "nobody" and not reach the folders.
    local user_opt=()
    if [ "$(id -u)" -eq 0 ]; then
        id mysql >/dev/null 2>&1 || die "the mysql account is missing (it comes with mariadb-server)"
        user_opt=(--user=mysql)
        chown -R mysql:mysql "$dir"
    fi
    if [ ! -d "$dir/data/mysql" ]; then
        mariadb-install-db --no-defaults --datadir="$dir/data" "${user_opt[@]}" \
            --auth-root-authentication-method=normal --skip-test-db >"$dir/install.log" 2>&1 \
            || die "could not initialise node $n (see $dir/install.log)"
    fi
    local extra=()
    [ -n "$bootstrap" ] && extra+=(--wsrep-new-cluster)
    info "starting node $n on 127.0.0.1:$port${bootstrap:+ (a new cluster)}"
    "$(mariadbd_bin)" --no-defaults "${user_opt[@]}" --datadir="$dir/data" --port="$port" \
        --bind-address=127.0.0.1 --socket="$(node_socket "$n")" --pid-file="$(node_pidfile "$n")" --log-error="$dir/mysqld.log" \
        --lower-case-table-names=1 --skip-name-resolve --skip-log-bin \
        --character-set-server=latin1 --collation-server=latin1_swedish_ci \
        --sql-mode=NO_ENGINE_SUBSTITUTION --innodb-flush-log-at-trx-commit=2 --innodb-buffer-pool-size=128M \
        --max-connections=300 --default-storage-engine=InnoDB --binlog-format=ROW --innodb-autoinc-lock-mode=2 \
        --wsrep-on=ON --wsrep-provider="$GALERA_LIB" --wsrep-cluster-name=qox \
        --wsrep-cluster-address="$(cluster_address)" --wsrep-node-name="node$n" \
        --wsrep-node-address="127.0.0.1:$((port + 100))" \
        --wsrep-provider-options="gmcast.listen_addr=tcp://$LOOPBACK:$((port + 100));ist.recv_addr=$LOOPBACK:$((port + 200));gcache.size=64M" \
        --wsrep-sst-method=rsync --wsrep-sst-receive-address="127.0.0.1:$((port + 300))" \
        "${extra[@]}" >/dev/null 2>&1 &
    # Synced before the next one joins (a joiner copies the whole state first).
    local i
    for i in $(seq 1 240); do
        if node_running "$n" && [ -S "$(node_socket "$n")" ] && [ "$(node_status "$n" wsrep_local_state_comment)" = "Synced" ]; then
            return 0
        fi
        sleep 0.5
    done
    die "node $n did not reach the synced state (see $dir/mysqld.log)"
}

stop_node() {
    local n="$1" pid
    node_running "$n" || return 0
    pid="$(cat "$(node_pidfile "$n")")"
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 120); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.5
    done
    die "node $n did not stop (pid $pid)"
}

status() {
    local n ok=0
    for n in "${NODES[@]}"; do
        if node_running "$n"; then
            local state size
            state="$(node_status "$n" wsrep_local_state_comment)"
            size="$(node_status "$n" wsrep_cluster_size)"
            echo "node $n  127.0.0.1:$(node_port "$n")  ${state:-?}  cluster size ${size:-?}"
            [ "$state" = "Synced" ] && [ "$size" = "${#NODES[@]}" ] && ok=$((ok + 1))
        else
            echo "node $n  127.0.0.1:$(node_port "$n")  stopped"
        fi
    done
    [ "$ok" -eq "${#NODES[@]}" ]
}

start() {
    [ -f "$GALERA_LIB" ] || die "the Galera library $GALERA_LIB is missing: install galera-4"
    command -v rsync >/dev/null || die "rsync is missing (the nodes' state transfer): install rsync"
    local running=0 n
    for n in "${NODES[@]}"; do node_running "$n" && running=1; done
    # A cluster all stopped starts again from the node that stopped last;
    # these nodes stop the first one last, so it is the one to bootstrap.
    if [ "$running" -eq 0 ] && [ -f "$(node_dir 1)/data/grastate.dat" ]; then
        sed -i 's/^safe_to_bootstrap: 0/safe_to_bootstrap: 1/' "$(node_dir 1)/data/grastate.dat"
    fi
    for n in "${NODES[@]}"; do
        if [ "$n" -eq 1 ] && [ "$running" -eq 0 ]; then start_node 1 new; else start_node "$n"; fi
    done
    [ -x "$BUILD_DIR/bin/qox-setup" ] || die "$BUILD_DIR/bin/qox-setup is missing: build first"
    local servers=()
    for n in "${NODES[@]}"; do servers+=("127.0.0.1:$(node_port "$n")"); done
    "$BUILD_DIR/bin/qox-setup" --port "$(node_port 1)" --socket "$(node_socket 1)" --main "$CLUSTER_MAIN_DB" --store "$CLUSTER_STORE_DB" \
        --ini "$CLUSTER_DIR/Admin.ini" >"$CLUSTER_DIR/setup.log" 2>&1 || { cat "$CLUSTER_DIR/setup.log" >&2; die "the cluster's databases were not created"; }
    for _ in $(seq 1 60); do
        status >/dev/null && { status; return 0; }
        sleep 0.5
    done
    status
    die "the cluster is not synced with ${#NODES[@]} nodes"
}

stop() {
    local i
    for ((i = ${#NODES[@]} - 1; i >= 0; i--)); do stop_node "${NODES[$i]}"; done
}

case "${1:-}" in
    start) start ;;
    stop) stop ;;
    status) status ;;
    # One node stopped, then started again (it catches up from the others).
    stop-node) stop_node "${2:?node number}" ;;
    start-node) start_node "${2:?node number}" ;;
    *) die "usage: scripts/cluster.sh start|stop|status|stop-node N|start-node N" ;;
esac
