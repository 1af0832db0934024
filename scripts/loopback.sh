#!/usr/bin/env bash
# Shell helpers for running pushball's community set on loopback: a private PostgreSQL cluster,
# pushball-server processes and nginx, each in a folder of its own, on ports nobody else holds.
# Sourced by scripts/cluster.sh and bench/server/compare.sh; nothing here leaves 127.0.0.1.

loopback_pg_bin() { ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1; }

# A port in 10000-19999 that nothing listens on now. The caller still retries when the start
# fails, since another program may take the port in between.
loopback_free_port() {
    local port
    for _ in $(seq 100); do
        port=$((10000 + RANDOM % 10000))
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            echo "$port"
            return 0
        fi
    done
    return 1
}

# Waits until something answers TCP on 127.0.0.1:PORT, for at most SECONDS (default 10).
loopback_wait_port() {
    local port=$1 tries=$((${2:-10} * 20))
    for _ in $(seq "$tries"); do
        (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && return 0
        sleep 0.05
    done
    return 1
}

# loopback_start_postgres DIR: a fresh cluster in DIR/pg with database "pushball"; prints its URL.
# PostgreSQL refuses to run as root, so as root the cluster belongs to the postgres user.
loopback_start_postgres() {
    local dir=$1 bin as=() port
    bin=$(loopback_pg_bin)
    [[ -n "$bin" ]] || { echo "PostgreSQL is not installed" >&2; return 1; }
    if [[ $(id -u) -eq 0 ]]; then as=(runuser -u postgres --); fi
    mkdir -p "$dir/pg"
    [[ $(id -u) -eq 0 ]] && chown postgres "$dir" "$dir/pg"
    "${as[@]}" "$bin/initdb" -D "$dir/pg/data" -A trust -U pushball >"$dir/pg/initdb.log" 2>&1 || return 1
    for _ in $(seq 10); do
        port=$(loopback_free_port) || return 1
        if "${as[@]}" "$bin/pg_ctl" -D "$dir/pg/data" -l "$dir/pg/log" -w -t 30 \
            -o "-p $port -k $dir/pg -c listen_addresses=127.0.0.1 -c max_connections=400" start >/dev/null; then
            "${as[@]}" "$bin/createdb" -h 127.0.0.1 -p "$port" -U pushball pushball || return 1
            echo "postgresql://pushball@127.0.0.1:$port/pushball"
            return 0
        fi
    done
    return 1
}

loopback_stop_postgres() {
    local dir=$1 bin as=()
    bin=$(loopback_pg_bin)
    [[ -d "$dir/pg/data" ]] || return 0
    if [[ $(id -u) -eq 0 ]]; then as=(runuser -u postgres --); fi
    "${as[@]}" "$bin/pg_ctl" -D "$dir/pg/data" -m fast stop >/dev/null 2>&1 || true
}

# loopback_start_server DIR NAME ARGS...: pushball-server in the background, its log in
# DIR/NAME.log and its pid in DIR/NAME.pid; prints its URL once it listens.
loopback_start_server() {
    local dir=$1 name=$2 url
    shift 2
    : >"$dir/$name.log"
    # Its output goes to files, never to the caller's: a command substitution would wait for it.
    "$PUSHBALL_SERVER" --listen 127.0.0.1:0 "$@" </dev/null >"$dir/$name.out" 2>>"$dir/$name.log" &
    echo $! >"$dir/$name.pid"
    for _ in $(seq 200); do
        url=$(sed -n 's/.*listening on \(http:[^ ]*\).*/\1/p' "$dir/$name.log" | head -n 1)
        if [[ -n "$url" ]]; then
            echo "$url"
            return 0
        fi
        loopback_alive "$(cat "$dir/$name.pid")" || break
        sleep 0.05
    done
    echo "pushball-server did not start:" >&2
    cat "$dir/$name.log" >&2
    return 1
}

# loopback_start_nginx DIR BODY: nginx with its files under DIR/nginx, `http { BODY }` as its
# configuration, listening on a free port it substitutes for @PORT@ in BODY; prints the port.
loopback_start_nginx() {
    local dir=$1 body=$2 port user=""
    mkdir -p "$dir/nginx/tmp"
    # Workers of a root master switch to another user; ours stay with the files they need.
    [[ $(id -u) -eq 0 ]] && user="user root;"
    for _ in $(seq 10); do
        port=$(loopback_free_port) || return 1
        cat >"$dir/nginx/nginx.conf" <<EOF
$user
worker_processes ${PUSHBALL_NGINX_WORKERS:-2};
pid $dir/nginx/nginx.pid;
error_log $dir/nginx/error.log warn;
events { worker_connections 4096; }
http {
    access_log off;
    client_body_temp_path $dir/nginx/tmp/body;
    proxy_temp_path $dir/nginx/tmp/proxy;
    fastcgi_temp_path $dir/nginx/tmp/fastcgi;
    uwsgi_temp_path $dir/nginx/tmp/uwsgi;
    scgi_temp_path $dir/nginx/tmp/scgi;
${body//@PORT@/$port}
}
EOF
        if nginx -p "$dir/nginx" -e "$dir/nginx/error.log" -c "$dir/nginx/nginx.conf" 2>>"$dir/nginx/start.log" &&
            loopback_wait_port "$port" 10; then
            echo "$port"
            return 0
        fi
        loopback_stop_nginx "$dir"
    done
    cat "$dir/nginx/start.log" "$dir/nginx/error.log" >&2 2>/dev/null
    return 1
}

loopback_stop_nginx() {
    local dir=$1 pid
    [[ -f "$dir/nginx/nginx.pid" ]] || return 0
    pid=$(cat "$dir/nginx/nginx.pid")
    kill -QUIT "$pid" 2>/dev/null || true
    for _ in $(seq 100); do
        loopback_alive "$pid" || break
        sleep 0.05
    done
    loopback_alive "$pid" && kill -KILL "$pid" 2>/dev/null
    rm -f "$dir/nginx/nginx.pid"
}

# Whether the process runs (a zombie waiting for its parent to reap it does not).
loopback_alive() {
    local state
    state=$(sed -n 's/^[0-9]* ([^)]*) \([A-Z]\).*/\1/p' "/proc/$1/stat" 2>/dev/null) || return 1
    [[ -n "$state" && "$state" != Z ]]
}

# Stops the processes whose pid files are named, gently first.
loopback_stop_pids() {
    local file pid
    for file in "$@"; do
        [[ -f "$file" ]] || continue
        pid=$(cat "$file")
        kill -TERM "$pid" 2>/dev/null || true
    done
    for file in "$@"; do
        [[ -f "$file" ]] || continue
        pid=$(cat "$file")
        for _ in $(seq 100); do
            loopback_alive "$pid" || break
            sleep 0.05
        done
        loopback_alive "$pid" && kill -KILL "$pid" 2>/dev/null
        rm -f "$file"
    done
}
