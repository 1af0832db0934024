#!/usr/bin/env bash
# The whole community set on loopback, for tests and benchmarks: PostgreSQL, N pushball-server
# processes sharing it, and nginx in front of them.
#
#   scripts/cluster.sh start DIR [--servers N] [--postgres URL] [--server-args "ARGS"]
#   scripts/cluster.sh stop DIR
#
# start makes DIR (its logs, pid files and, unless --postgres names a running PostgreSQL to
# make a fresh database in, the database cluster itself) and writes DIR/cluster.env:
#   PUSHBALL_CLUSTER_URL      nginx, spreading requests over the servers
#   PUSHBALL_CLUSTER_SERVERS  each server's own address, space-separated
#   PUSHBALL_CLUSTER_DB       the database they share
# Server i's pid is in DIR/server<i>.pid. stop ends everything start began and leaves DIR.
# The program comes from $PUSHBALL_SERVER, or build/server/pushball-server.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/loopback.sh"

usage() {
    sed -n 's/^#   //p' "$0" >&2
    exit 2
}

[[ $# -ge 2 ]] || usage
command=$1
dir=$2
shift 2

stop_cluster() {
    [[ -f "$dir/cluster.env" ]] || return 0
    source "$dir/cluster.env"
    loopback_stop_nginx "$dir"
    loopback_stop_pids "$dir"/server*.pid
    if [[ "${PUSHBALL_CLUSTER_ADMIN:-}" ]]; then
        psql -q "$PUSHBALL_CLUSTER_ADMIN" -c "DROP DATABASE IF EXISTS $PUSHBALL_CLUSTER_DATABASE WITH (FORCE)" >/dev/null
    else
        loopback_stop_postgres "$dir"
    fi
    rm -f "$dir/cluster.env"
}

case "$command" in
stop)
    stop_cluster
    exit 0
    ;;
start) ;;
*) usage ;;
esac

servers=3
admin=""
server_args="--loops 2 --workers 8"
while [[ $# -gt 0 ]]; do
    case "$1" in
    --servers) servers=$2; shift 2 ;;
    --postgres) admin=$2; shift 2 ;;
    --server-args) server_args=$2; shift 2 ;;
    *) usage ;;
    esac
done
export PUSHBALL_SERVER=${PUSHBALL_SERVER:-$root/build/server/pushball-server}
[[ -x "$PUSHBALL_SERVER" ]] || { echo "no pushball-server at $PUSHBALL_SERVER: build first" >&2; exit 1; }
command -v nginx >/dev/null || { echo "nginx is not installed (scripts/packages.txt lists it)" >&2; exit 1; }

mkdir -p "$dir"
# Whatever fails from here on leaves nothing running.
trap 'stop_cluster' ERR

if [[ -n "$admin" ]]; then
    database="pushball_cluster_$$_$RANDOM"
    psql -q "$admin" -c "CREATE DATABASE $database" >/dev/null
    db="${admin%/*}/$database"
    echo "PUSHBALL_CLUSTER_ADMIN=\"$admin\"" >"$dir/cluster.env"
    echo "PUSHBALL_CLUSTER_DATABASE=\"$database\"" >>"$dir/cluster.env"
else
    : >"$dir/cluster.env"
    db=$(loopback_start_postgres "$dir")
fi
echo "PUSHBALL_CLUSTER_DB=\"$db\"" >>"$dir/cluster.env"

urls=()
upstream=""
for i in $(seq "$servers"); do
    # shellcheck disable=SC2086 # the server arguments are words on purpose
    url=$(loopback_start_server "$dir" "server$i" --db "$db" $server_args)
    urls+=("$url")
    upstream+="        server ${url#http://} max_fails=0;"$'\n'
done
echo "PUSHBALL_CLUSTER_SERVERS=\"${urls[*]}\"" >>"$dir/cluster.env"

# Writes are not idempotent, so nginx never resends one to another server after a failure
# (its default); a read that failed to connect is tried on the next server.
port=$(loopback_start_nginx "$dir" "
    upstream pushball {
$upstream        keepalive 64;
    }
    server {
        listen 127.0.0.1:@PORT@;
        client_max_body_size 16k;
        location / {
            proxy_pass http://pushball;
            proxy_http_version 1.1;
            proxy_set_header Connection \"\";
            proxy_set_header Host \$host;
            proxy_next_upstream error timeout;
        }
    }")
echo "PUSHBALL_CLUSTER_URL=\"http://127.0.0.1:$port\"" >>"$dir/cluster.env"
trap - ERR
