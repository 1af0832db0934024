#!/usr/bin/env bash
# The community server against nginx, side by side in one run, on loopback:
#   1. the popular list (GET /v1/db/levels?orderBy=numberOfPlays&limitToLast=50) from
#      pushball-server, and the very same bytes as a static file from nginx, each with
#      wrk -t4 -c64 --latency, for every store backend and level count;
#   2. plays of one busy level (64 clients), on each backend and over three servers on one
#      PostgreSQL, checking that every answered play is kept.
#
#   bench/server/compare.sh [--levels "1000 100000"] [--backends "sqlite postgresql"]
#                           [--seconds 10] [--connections 64] [--threads 4] [--nginx-workers auto]
#                           [--parts "popular plays"]
#
# Installs wrk and nginx when they are missing, builds what it runs, and leaves nothing behind.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/loopback.sh"

levels_list="1000 100000"
backends="sqlite postgresql"
seconds=10
connections=64
threads=4
nginx_workers=auto
parts="popular plays"
while [[ $# -gt 0 ]]; do
    case "$1" in
    --levels) levels_list=$2; shift 2 ;;
    --backends) backends=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --connections) connections=$2; shift 2 ;;
    --threads) threads=$2; shift 2 ;;
    --nginx-workers) nginx_workers=$2; shift 2 ;;
    --parts) parts=$2; shift 2 ;;
    *) sed -n 's/^#   //p' "$0" >&2; exit 2 ;;
    esac
done

missing=()
command -v wrk >/dev/null || missing+=(wrk)
command -v nginx >/dev/null || missing+=(nginx)
if ((${#missing[@]})); then
    sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
[[ -f "$root/build/build.ninja" ]] || cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target pushball-server pushball-server-load >/dev/null
export PUSHBALL_SERVER="$root/build/server/pushball-server"
load="$root/build/bench/server/pushball-server-load"

work=$(mktemp -d /tmp/pushball-compare.XXXXXX)
chmod 755 "$work"
cleanup() {
    loopback_stop_pids "$work"/*.pid
    bash "$root/scripts/cluster.sh" stop "$work/cluster" 2>/dev/null || true
    loopback_stop_nginx "$work"
    loopback_stop_postgres "$work"
    rm -rf "$work"
}
trap cleanup EXIT

path='/v1/db/levels?orderBy=numberOfPlays&limitToLast=50'
admin=""
if [[ " $backends " == *" postgresql "* ]]; then admin=$(loopback_start_postgres "$work"); fi

# nginx serves the list's bytes from a file at the request's own path (it ignores the query).
mkdir -p "$work/www/v1/db"
echo '[]' >"$work/www/v1/db/levels"
nginx_port=$(PUSHBALL_NGINX_WORKERS=$nginx_workers loopback_start_nginx "$work" "
    sendfile on;
    tcp_nopush on;
    tcp_nodelay on;
    keepalive_requests 1000000;
    keepalive_timeout 75s;
    server {
        listen 127.0.0.1:@PORT@;
        root $work/www;
        default_type application/json;
    }")

# wrk's figures: requests a second, and the 99th percentile latency in milliseconds.
measure() {
    local out
    out=$(wrk -t"$threads" -c"$connections" -d"${seconds}s" --latency "$1$path")
    local rate p99 unit
    rate=$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")
    read -r p99 unit < <(awk '$1 == "99%" {v=$2; u=v; gsub(/[0-9.]/, "", u); gsub(/[a-z]/, "", v); print v, u}' <<<"$out")
    case "$unit" in
    us) p99=$(awk -v v="$p99" 'BEGIN {printf "%.3f", v / 1000}') ;;
    s) p99=$(awk -v v="$p99" 'BEGIN {printf "%.3f", v * 1000}') ;;
    esac
    if grep -q "Non-2xx" <<<"$out"; then echo "wrk saw failed answers from $1:" >&2; echo "$out" >&2; fi
    echo "$rate $p99"
}

rows=()
[[ " $parts " == *" popular "* ]] || levels_list=""
for backend in $backends; do
    for levels in $levels_list; do
        name="$backend-$levels"
        if [[ $backend == sqlite ]]; then
            db="sqlite:$work/$name.sqlite"
        else
            psql -q "$admin" -c "CREATE DATABASE bench_$levels" >/dev/null
            db="${admin%/*}/bench_$levels"
        fi
        "$load" seed --db "$db" --levels "$levels"
        url=$(loopback_start_server "$work" "$name" --db "$db")
        "$load" fetch --url "$url" --path "$path" >"$work/www/v1/db/levels"
        bytes=$(stat -c %s "$work/www/v1/db/levels")
        # Warm both up (connections, caches), then measure one after the other.
        wrk -t"$threads" -c"$connections" -d2s "$url$path" >/dev/null
        wrk -t"$threads" -c"$connections" -d2s "http://127.0.0.1:$nginx_port$path" >/dev/null
        read -r ours ours_p99 < <(measure "$url")
        read -r theirs theirs_p99 < <(measure "http://127.0.0.1:$nginx_port")
        rows+=("$(awk -v b="$backend" -v l="$levels" -v n="$bytes" -v o="$ours" -v op="$ours_p99" -v t="$theirs" -v tp="$theirs_p99" \
            'BEGIN { r = o / t; p = op / tp;
                     printf "%-10s %7d %6d  %9.0f %9.0f  %5.2fx  %7.2f %7.2f  %5.2fx  %s",
                            b, l, n, o, t, r, op, tp, p, (r >= 0.5 && p <= 3) ? "ok" : "BELOW TARGET" }')")
        loopback_stop_pids "$work/$name.pid"
    done
done

if ((${#rows[@]})); then
    echo
    echo "Popular list, wrk -t$threads -c$connections -d${seconds}s, pushball-server against nginx (worker_processes $nginx_workers) serving the same bytes"
    echo "backend     levels  bytes   server/s   nginx/s  ratio  p99 ms  nginx   ratio  (target: >= 0.5x, p99 <= 3x)"
    printf '%s\n' "${rows[@]}"
fi
[[ " $parts " == *" plays "* ]] || exit 0

echo
echo "Plays of one busy level, $connections clients for ${seconds}s (every answered play must be kept)"
for backend in $backends; do
    if [[ $backend == sqlite ]]; then db="sqlite:$work/plays.sqlite"; else
        psql -q "$admin" -c "CREATE DATABASE bench_plays" >/dev/null
        db="${admin%/*}/bench_plays"
    fi
    url=$(loopback_start_server "$work" "plays-$backend" --db "$db")
    echo -n "$backend, one server: "
    "$load" plays --url "$url" --clients "$connections" --seconds "$seconds"
    loopback_stop_pids "$work/plays-$backend.pid"
done
if [[ -n "$admin" ]]; then
    bash "$root/scripts/cluster.sh" start "$work/cluster" --servers 3 --postgres "$admin" --server-args ""
    source "$work/cluster/cluster.env"
    echo -n "postgresql, three servers: "
    "$load" plays --url "${PUSHBALL_CLUSTER_SERVERS// /,}" --clients "$connections" --seconds "$seconds"
    echo -n "postgresql, three servers through nginx: "
    "$load" plays --url "$PUSHBALL_CLUSTER_URL" --clients "$connections" --seconds "$seconds"
fi
