#!/usr/bin/env bash
# A private CUPS scheduler with two capturing receipt printers, for tests and benchmarks.
#   testprinter.sh start DIR         start cupsd (127.0.0.1 only) and the capture listeners
#   testprinter.sh stop DIR          stop them
#   testprinter.sh run DIR CMD...    run CMD with CUPS_SERVER and the queue settings of DIR/env
# Queues: $KERTAPOS_RAW_QUEUE (no driver) and $KERTAPOS_DRIVER_QUEUE (epson9 sample driver);
# each job they print lands in its own file under $KERTAPOS_RAW_CAPTURE / $KERTAPOS_DRIVER_CAPTURE.
# Queues that cannot print, all without a driver: struk-stopped (disabled), struk-rejecting (not
# accepting jobs), struk-dead (its device port refuses connections: jobs wait in the queue) and
# struk-halting (the same device, but the queue stops itself after one second).
# Nothing outside DIR is touched; the machine's own CUPS keeps running undisturbed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cmd=${1:?start, stop or run}
dir=${2:?folder for the scheduler}

free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'
}

stop() {
  [ -e "$dir" ] || return 0
  for pidfile in "$dir"/*.pid; do
    [ -e "$pidfile" ] || continue
    pid=$(cat "$pidfile")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    rm -f "$pidfile"
  done
}

remove() {
  if [ -L "$dir" ]; then
    rm -rf "$(readlink "$dir")"
  fi
  rm -rf "$dir"
}

# Run as root, cupsd starts filters and backends as lp: they read the spool, the PPDs and the
# temporary folder. When lp cannot reach the build tree (it sits under /root, say), the folders
# live under /tmp and DIR links to them.
make_dir() {
  local parent
  parent=$(dirname "$dir")
  mkdir -p "$parent"
  if [ "$(id -u)" -eq 0 ] && ! runuser -u lp -- test -x "$parent" 2>/dev/null; then
    ln -s "$(mktemp -d "${TMPDIR:-/tmp}/kertapos-printer.XXXXXX")" "$dir"
    chmod 755 "$(readlink "$dir")"
  else
    mkdir "$dir"
  fi
}

write_config() {
  local port=$1
  cat >"$dir/conf/cups-files.conf" <<CONF
ServerRoot $dir/conf
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/state
ServerBin /usr/lib/cups
DataDir /usr/share/cups
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
FileDevice No
CONF
  cat >"$dir/conf/cupsd.conf" <<CONF
Listen 127.0.0.1:$port
Browsing No
WebInterface No
LogLevel info
DefaultAuthType None
MaxJobs 0
<Location />
  Order deny,allow
  Deny all
  Allow 127.0.0.1
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
}

start() {
  stop
  remove
  make_dir
  dir=$(cd "$dir" && pwd -P)
  mkdir -p "$dir"/{conf,spool,tmp,cache,state,log,capture/raw,capture/driver}
  chmod 755 "$dir" "$dir/capture"
  # Filters run as the scheduler's unprivileged user and need somewhere to write.
  chmod 1777 "$dir/tmp"
  local port raw_port driver_port dead_port
  port=$(free_port)
  raw_port=$(free_port)
  driver_port=$(free_port)
  # Nobody listens there.
  dead_port=$(free_port)
  write_config "$port"

  python3 "$here/capture-printer.py" "$raw_port" "$dir/capture/raw" >>"$dir/log/capture.log" 2>&1 &
  echo $! >"$dir/capture-raw.pid"
  python3 "$here/capture-printer.py" "$driver_port" "$dir/capture/driver" >>"$dir/log/capture.log" 2>&1 &
  echo $! >"$dir/capture-driver.pid"
  /usr/sbin/cupsd -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" >>"$dir/log/cupsd.out" 2>&1 &
  echo $! >"$dir/cupsd.pid"

  export CUPS_SERVER=127.0.0.1:$port
  for _ in $(seq 100); do lpstat -r >/dev/null 2>&1 && break; sleep 0.1; done
  if ! lpstat -r >/dev/null 2>&1; then
    echo "testprinter: cupsd did not start, see $dir/log" >&2
    cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
    stop
    exit 1
  fi
  # A failing job must not stop the queue for the tests after it.
  lpadmin -p struk-raw -v "socket://127.0.0.1:$raw_port" -o printer-error-policy=abort-job -E 2>/dev/null
  # With a driver the socket backend asks for supply levels over SNMP first: 4 s lost per job.
  lpadmin -p struk-driver -v "socket://127.0.0.1:$driver_port/?snmp=false" -m drv:///sample.drv/epson9.ppd \
    -o printer-error-policy=abort-job -E 2>/dev/null
  lpadmin -d struk-raw
  lpadmin -p struk-stopped -v "socket://127.0.0.1:$raw_port" -E 2>/dev/null
  cupsdisable -r "dihentikan untuk uji" struk-stopped
  lpadmin -p struk-rejecting -v "socket://127.0.0.1:$raw_port" -E 2>/dev/null
  cupsreject -r "ditolak untuk uji" struk-rejecting
  lpadmin -p struk-dead -v "socket://127.0.0.1:$dead_port" -E 2>/dev/null
  lpadmin -p struk-halting -v "socket://127.0.0.1:$dead_port/?contimeout=1" \
    -o printer-error-policy=stop-printer -E 2>/dev/null
  cat >"$dir/env" <<ENV
export CUPS_SERVER=127.0.0.1:$port
export KERTAPOS_RAW_QUEUE=struk-raw
export KERTAPOS_DRIVER_QUEUE=struk-driver
export KERTAPOS_RAW_CAPTURE=$dir/capture/raw
export KERTAPOS_DRIVER_CAPTURE=$dir/capture/driver
ENV
  echo "testprinter: cupsd on $CUPS_SERVER, queues struk-raw and struk-driver"
}

case $cmd in
  start) start ;;
  stop)
    stop
    if [ -L "$dir" ]; then remove; fi
    ;;
  run)
    shift 2
    # shellcheck disable=SC1091
    source "$dir/env"
    # The scheduler's default queue is the default: no user's choice of printer applies.
    unset LPDEST PRINTER
    exec "$@"
    ;;
  *) echo "usage: $0 start|stop|run DIR [CMD...]" >&2; exit 2 ;;
esac
