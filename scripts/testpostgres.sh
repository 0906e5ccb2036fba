#!/usr/bin/env bash
# A private PostgreSQL server for tests and benchmarks, on a free loopback port.
#   testpostgres.sh start DIR     initdb and start it; DIR/env holds how to reach it
#   testpostgres.sh stop DIR      stop it and remove DIR
#   testpostgres.sh pause DIR     stop the server only (a server down in the middle of a day)
#   testpostgres.sh resume DIR    start it again on the same port
# DIR/env: KERTAPOS_PG_URL (postgresql://kasir@127.0.0.1:PORT/jurnal), KERTAPOS_PG_PASSWORD (the
# password of kasir, which the tests put into a pgpass file of their own), KERTAPOS_PG_PORT.
# The user kasir owns the database jurnal and logs in over TCP with its password only.
# The server refuses to run as root: run as root, it runs as nobody, its files under /tmp.
# It does not sync its commits (the tests need no power-cut safety), unless KERTAPOS_PG_FSYNC=on
# at start (benchmarks of a server as a shop runs it).
set -euo pipefail
cmd=${1:?start, stop, pause or resume}
dir=${2:?folder for the server}

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$bin/initdb" ] || { echo "testpostgres.sh: PostgreSQL is not installed (apt-get install postgresql)" >&2; exit 1; }

as_server() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
  else
    "$@"
  fi
}

data() {
  if [ -L "$dir" ]; then readlink "$dir"; else echo "$dir"; fi
}

free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'
}

run_server() {
  local root port fsync
  root=$(data)
  port=$(cat "$root/port")
  fsync=$(cat "$root/fsync")
  as_server "$bin/pg_ctl" -D "$root/data" -l "$root/server.log" -w -t 30 \
    -o "-p $port -k $root -c listen_addresses=127.0.0.1 -c fsync=$fsync" start >/dev/null
}

halt_server() {
  local root
  root=$(data)
  [ -e "$root/data/postmaster.pid" ] || return 0
  as_server "$bin/pg_ctl" -D "$root/data" -m fast -w stop >/dev/null || true
}

start() {
  stop
  mkdir -p "$(dirname "$dir")"
  local root port password=kasir-rahasia
  if [ "$(id -u)" -eq 0 ]; then
    root=$(mktemp -d "${TMPDIR:-/tmp}/kertapos-postgres.XXXXXX")
    chown nobody:nogroup "$root"
    ln -s "$root" "$dir"
  else
    mkdir "$dir"
    root=$dir
  fi
  port=$(free_port)
  echo "$port" >"$root/port"
  echo "$password" >"$root/password"
  echo "${KERTAPOS_PG_FSYNC:-off}" >"$root/fsync"
  chmod 644 "$root/port" "$root/password" "$root/fsync"
  as_server "$bin/initdb" -D "$root/data" -U postgres -A trust --auth-host=scram-sha-256 \
    -E UTF8 --locale=C.UTF-8 --no-sync >"$root/initdb.log"
  run_server
  as_server "$bin/psql" -h "$root" -p "$port" -U postgres -d postgres -q -v ON_ERROR_STOP=1 <<SQL
CREATE ROLE kasir LOGIN PASSWORD '$password';
CREATE DATABASE jurnal OWNER kasir;
SQL
  cat >"$dir/env" <<ENV
KERTAPOS_PG_URL=postgresql://kasir@127.0.0.1:$port/jurnal
KERTAPOS_PG_PASSWORD=$password
KERTAPOS_PG_PORT=$port
ENV
}

stop() {
  [ -e "$dir" ] || return 0
  halt_server
  local root
  root=$(data)
  rm -rf "$root"
  rm -rf "$dir"
}

case $cmd in
  start) start ;;
  stop) stop ;;
  pause) halt_server ;;
  resume) run_server ;;
  *) echo "testpostgres.sh: unknown command $cmd" >&2; exit 2 ;;
esac
