#!/usr/bin/env bash
# Many desktops of one store on the private server for some minutes, each
# looping through the program's logic as a counter does (quotes closed with
# down payments and instalments, exchanges with vouchers, transfers, cheques
# cleared, clock-ins, product and client edits racing each other), then the
# shift's cash closing and a reconciliation from the rows alone. Prints its
# figures and a last line "N passed, M failed".
# Options: --desks N (default 8), --minutes M (default 5).
source "$(dirname "$0")/common.sh"

desks=8
minutes=5
while [ $# -gt 0 ]; do
  case "$1" in
    --desks) desks="$2"; shift 2 ;;
    --minutes) minutes="$2"; shift 2 ;;
    *) die "unknown option $1 (--desks N, --minutes M)" ;;
  esac
done

ensure_packages
build ON
cmake --build "$BUILD_DIR" --target qox-soak --parallel "$(nproc)" || die "the soak did not build"
serve_for_this_run
soak="$BUILD_DIR/bin/qox-soak"
"$soak" --port "$DB_PORT" --setup || die "the soak's databases were not created"
echo "==> $desks desktops for $minutes minutes"
pids=()
for n in $(seq 1 "$desks"); do
  "$soak" --port "$DB_PORT" --desk "$n" --minutes "$minutes" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || echo "a desktop ended with an error"; done
"$soak" --port "$DB_PORT" --reconcile --minutes "$minutes"
