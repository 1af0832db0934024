#!/usr/bin/env bash
# Starts the services the tests talk to and stops them when the sourcing shell exits:
# Xvfb for the real window, and a private PostgreSQL cluster for the community store.
services_tmp=$(mktemp -d /tmp/pushball-services.XXXXXX)
chmod 755 "$services_tmp"
services_cleanup() {
    [[ -n "${PUSHBALL_XVFB_PID:-}" ]] && kill "$PUSHBALL_XVFB_PID" 2>/dev/null || true
    if [[ -n "${PUSHBALL_PG_DATA:-}" ]]; then
        "${pg_as[@]}" "$pg_bin/pg_ctl" -D "$PUSHBALL_PG_DATA" -m immediate stop >/dev/null 2>&1 || true
    fi
    rm -rf "$services_tmp"
}
trap services_cleanup EXIT

# A virtual display of our own, so window tests never touch a user's screen. Xvfb picks a free
# display number itself and writes it down: two runs on one machine never share a display.
exec {display_fd}>"$services_tmp/display"
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >"$services_tmp/xvfb.log" 2>&1 &
PUSHBALL_XVFB_PID=$!
exec {display_fd}>&-
for _ in $(seq 100); do
    [[ -s "$services_tmp/display" ]] && break
    sleep 0.1
done
display_num=$(tr -dc 0-9 <"$services_tmp/display")
export DISPLAY=":$display_num"
export PUSHBALL_TEST_DISPLAY="$DISPLAY"

# PostgreSQL refuses to run as root, so the cluster belongs to the postgres user when we are root.
pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
pg_as=()
if [[ $(id -u) -eq 0 ]]; then pg_as=(runuser -u postgres --); fi
if [[ -n "$pg_bin" ]]; then
    PUSHBALL_PG_DATA="$services_tmp/pg"
    pg_port=$((20000 + RANDOM % 20000))
    mkdir -p "$PUSHBALL_PG_DATA"
    [[ $(id -u) -eq 0 ]] && chown postgres "$PUSHBALL_PG_DATA"
    "${pg_as[@]}" "$pg_bin/initdb" -D "$PUSHBALL_PG_DATA" -A trust -U pushball >"$services_tmp/initdb.log" 2>&1
    "${pg_as[@]}" "$pg_bin/pg_ctl" -D "$PUSHBALL_PG_DATA" -l "$PUSHBALL_PG_DATA/log" -w \
        -o "-p $pg_port -k $PUSHBALL_PG_DATA -c listen_addresses=127.0.0.1 -c max_connections=400" start >/dev/null
    "${pg_as[@]}" "$pg_bin/createdb" -h 127.0.0.1 -p "$pg_port" -U pushball pushball_test
    export PUSHBALL_TEST_POSTGRES="postgresql://pushball@127.0.0.1:$pg_port/pushball_test"
fi
for _ in $(seq 50); do
    [[ -e "/tmp/.X11-unix/X$display_num" ]] && break
    sleep 0.1
done
