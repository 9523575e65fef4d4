#!/usr/bin/env bash
# Many desktops of one store on the private server for some minutes, each
# looping through the program's logic as a counter does (quotes closed with
# down payments and instalments, exchanges with vouchers, transfers, cheques
# cleared, clock-ins, product and client edits racing each other), then the
# shift's cash closing and a reconciliation from the rows alone. Prints its
# figures and a last line "N passed, M failed".
# Options: --desks N (default 8), --minutes M (default 5), --cluster (then the
# same on three Galera nodes, scripts/cluster.sh, with one node stopped and
# started again in the middle; documents per minute of both).
source "$(dirname "$0")/common.sh"

desks=8
minutes=5
cluster=0
while [ $# -gt 0 ]; do
  case "$1" in
    --desks) desks="$2"; shift 2 ;;
    --minutes) minutes="$2"; shift 2 ;;
    --cluster) cluster=1; shift ;;
    *) die "unknown option $1 (--desks N, --minutes M, --cluster)" ;;
  esac
done

ensure_packages
build ON qox-soak qox-setup
soak="$BUILD_DIR/bin/qox-soak"

# One soak: the databases afresh, the desktops for the minutes (each with its
# own connection arguments), then the closing and the checks.
# $1: the connection arguments of the set-up and the checks; desk_args N: a desktop's.
run_soak() {
  local main_args="$1" pids=() n rc=0
  # shellcheck disable=SC2086
  "$soak" $main_args --setup || die "the soak's databases were not created"
  echo "==> $desks desktops for $minutes minutes"
  for n in $(seq 1 "$desks"); do
    # shellcheck disable=SC2046
    "$soak" $(desk_args "$n") --desk "$n" --minutes "$minutes" &
    pids+=($!)
  done
  [ -n "${during:-}" ] && "$during"
  for pid in "${pids[@]}"; do wait "$pid" || echo "a desktop ended with an error"; done
  # shellcheck disable=SC2086
  "$soak" $main_args --reconcile --minutes "$minutes" | tee "$BUILD_DIR/soak-$2.log" || rc=1
  return $rc
}

serve_for_this_run
desk_args() { echo "--port $DB_PORT"; }
during=""
single=0
run_soak "--port $DB_PORT" server || single=1
[ "$cluster" -eq 1 ] || exit $single

# The same on three nodes: the desktops spread over them (each its own node
# first, then the others), one node stopped in the middle and started again.
QOX_BUILD_DIR="$BUILD_DIR" "$ROOT/scripts/cluster.sh" start
first="${QOX_CLUSTER_PORT:-33091}"
nodes_from() { # the node list beginning with node $1
  local i list=()
  for i in 0 1 2; do list+=("127.0.0.1:$((first + ($1 - 1 + i) % 3))"); done
  (IFS=,; echo "${list[*]}")
}
desk_args() { echo "--servers $(nodes_from $(( ($1 - 1) % 3 + 1 )))"; }
node_out_and_back() {
  sleep $((minutes * 30))
  echo "==> node 3 stopped"
  "$ROOT/scripts/cluster.sh" stop-node 3
  sleep 20
  echo "==> node 3 started again"
  QOX_BUILD_DIR="$BUILD_DIR" "$ROOT/scripts/cluster.sh" start-node 3
}
during=node_out_and_back
clustered=0
run_soak "--servers $(nodes_from 1)" cluster || clustered=1
echo "==> documents per minute: one server $(grep -o '([0-9.]* per minute)' "$BUILD_DIR/soak-server.log"), three nodes $(grep -o '([0-9.]* per minute)' "$BUILD_DIR/soak-cluster.log")"
"$ROOT/scripts/cluster.sh" stop
[ $single -eq 0 ] && [ $clustered -eq 0 ]
