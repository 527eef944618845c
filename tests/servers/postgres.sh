#!/usr/bin/env bash
# A private PostgreSQL cluster for the tests and benchmarks: initdb into a
# scratch folder, a server that listens only on a Unix socket there, and a
# database with a password-protected owner.
#
#   postgres.sh start STATE_DIR [SCRIPT.sql]   starts it, runs SCRIPT.sql in
#                                              the database, writes
#                                              STATE_DIR/postgres.env
#   postgres.sh stop STATE_DIR                 stops it, removes the folder
#
# postgres.env holds shell assignments: PG_HOST (the socket folder),
# PG_PORT, PG_DATABASE, PG_USER, PG_PASSWORD and PG_LOG. The server refuses
# to run as root, so under root it runs as the postgres user.
set -euo pipefail

action=${1:?start or stop}
state=${2:?state folder}
script=${3:-}

fail() {
    echo "postgres.sh: $*" >&2
    exit 1
}

as_server_user() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

server_bin() {
    local dir
    dir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
    [ -n "$dir" ] && [ -x "$dir/initdb" ] ||
        fail "no PostgreSQL server in /usr/lib/postgresql (./vorlet installs postgresql)"
    echo "$dir"
}

stop() {
    [ -f "$state/postgres.env" ] || return 0
    local PG_SCRATCH="" PG_BIN=""
    # shellcheck disable=SC1091
    . "$state/postgres.env"
    if [ -n "$PG_SCRATCH" ] && [ -f "$PG_SCRATCH/data/postmaster.pid" ]; then
        as_server_user "$PG_BIN/pg_ctl" -D "$PG_SCRATCH/data" -m immediate -w stop >/dev/null 2>&1 ||
            true
    fi
    [ -n "$PG_SCRATCH" ] && rm -rf "$PG_SCRATCH"
    rm -f "$state/postgres.env"
}

start() {
    local bin
    bin=$(server_bin)
    command -v psql >/dev/null || fail "psql is missing (./vorlet installs postgresql)"
    mkdir -p "$state"
    stop # a server a killed run left behind

    # A short path in /tmp that the postgres user can reach: a socket's
    # path is at most 107 bytes, and the build folder may sit in a home
    # folder closed to others.
    local scratch password
    scratch=$(mktemp -d /tmp/vorlet-pg.XXXXXX)
    password=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
    cat >"$state/postgres.env" <<ENV
PG_SCRATCH=$scratch
PG_BIN=$bin
PG_HOST=$scratch
PG_PORT=5432
PG_DATABASE=vorlet_demo
PG_USER=vorlet
PG_PASSWORD=$password
PG_LOG=$scratch/server.log
ENV
    chmod 755 "$scratch"
    printf '%s\n' "$password" >"$scratch/password"
    if [ "$(id -u)" -eq 0 ]; then
        chown postgres "$scratch"
        chown postgres "$scratch/password"
    fi
    chmod 600 "$scratch/password"

    # Passwords are checked on the socket too, so a wrong one is refused.
    # The C locale sorts text by code point, as SQLite does.
    if ! as_server_user "$bin/initdb" -D "$scratch/data" -U vorlet --pwfile="$scratch/password" \
        -A scram-sha-256 -E UTF8 --locale=C --no-sync >"$scratch/initdb.log" 2>&1; then
        local why
        why=$(tail -n 5 "$scratch/initdb.log")
        stop
        fail "initdb failed: $why"
    fi
    if ! as_server_user "$bin/pg_ctl" -D "$scratch/data" -l "$scratch/server.log" -w -t 60 \
        -o "-c listen_addresses='' -c unix_socket_directories='$scratch' -c port=5432 -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
        start >/dev/null 2>&1; then
        local why
        why=$(tail -n 5 "$scratch/server.log" 2>/dev/null || true)
        stop
        fail "the server did not start: $why"
    fi
    export PGPASSWORD=$password PGHOST=$scratch PGPORT=5432 PGUSER=vorlet
    local out
    if ! out=$(psql -d postgres -v ON_ERROR_STOP=1 -q -c "CREATE DATABASE vorlet_demo" 2>&1) ||
        { [ -n "$script" ] &&
            ! out=$(psql -d vorlet_demo -v ON_ERROR_STOP=1 -q -1 -f "$script" 2>&1); }; then
        stop
        fail "cannot set up the database: $out"
    fi
    echo "postgres.sh: server on $scratch, database vorlet_demo${script:+ from $script}"
}

case "$action" in
    start) start ;;
    stop) stop ;;
    *) fail "start or stop, not '$action'" ;;
esac
