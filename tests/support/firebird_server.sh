#!/usr/bin/env bash
# firebird_server.sh start|stop BUILD_DIR
#
# The private Firebird server of one build's tests: /usr/sbin/firebird as
# user firebird (as the caller when not root) on 127.0.0.1, on a port of its
# own, with its own configuration, security database, lock folder and data
# folder under a fresh folder in the build folder (in /tmp when the server's
# user cannot reach the build folder). Several builds on one machine each get
# their own server; the embedded engine of other tests never touches its files.
#
# The administrator password comes from GKUVE_TEST_SYSDBA_PASSWORD (default
# "masterkey"), the program's login MORV gets GKUVE_TEST_DB_PASSWORD (default
# "wobn", the program's default database password). Neither is printed: they
# reach isql on its standard input only.
#
# start writes BUILD_DIR/fbserver.state (port, root, data); tests read it
# through tests/support/test_support.h. stop stops the server and removes
# its folder; it also cleans up after a start that failed half-way.
set -euo pipefail

action=${1:?usage: firebird_server.sh start|stop BUILD_DIR}
build=$(cd "${2:?usage: firebird_server.sh start|stop BUILD_DIR}" && pwd)
state=$build/fbserver.state
libdir=/usr/lib/x86_64-linux-gnu/firebird/3.0
secsql=/usr/share/firebird/3.0/security.sql

log() { echo "firebird_server: $*" >&2; }

stop_server() {
  [ -f "$state" ] || return 0
  local root
  root=$(sed -n 's/^root=//p' "$state")
  if [ -n "$root" ] && [ -f "$root/firebird.pid" ]; then
    start-stop-daemon --stop --quiet --pidfile "$root/firebird.pid" --retry TERM/15/KILL/5 --remove-pidfile || true
  fi
  case "$(basename "$root")" in fbserver.*) rm -rf "$root" ;; esac
  rm -f "$state"
}

sql_quote() { printf "%s" "$1" | sed "s/'/''/g"; }

start_server() {
  stop_server   # a previous run that was cut short
  for tool in /usr/sbin/firebird isql-fb start-stop-daemon ss; do
    command -v "$tool" >/dev/null || { log "missing $tool (run scripts/setup)"; exit 1; }
  done
  [ -r "$secsql" ] || { log "missing $secsql (package firebird3.0-server)"; exit 1; }

  local root owner chuid=() parent=$build
  # The server loads a library from this folder: keep it off /tmp where we
  # can (it may be mounted noexec), as long as the server's user can reach it.
  if [ "$(id -u)" = 0 ] && ! runuser -u firebird -- test -x "$build" 2>/dev/null; then parent=/tmp; fi
  root=$(mktemp -d "$parent/fbserver.XXXXXX")
  printf 'root=%s\n' "$root" >"$state"
  mkdir -p "$root/intl" "$root/lock" "$root/data"
  # A relocated root needs its own character-set library: a real copy, not a link.
  cp "$libdir/intl/libfbintl.so" "$root/intl/"
  cp /etc/firebird/3.0/fbintl.conf "$root/intl/"
  cp /etc/firebird/3.0/plugins.conf /etc/firebird/3.0/databases.conf "$root/"

  local sysdba_pw=${GKUVE_TEST_SYSDBA_PASSWORD:-masterkey}
  local morv_pw=${GKUVE_TEST_DB_PASSWORD:-wobn}
  export FIREBIRD=$root FIREBIRD_LOCK=$root/lock

  # The security database of this server, with both logins.
  printf 'RemoteBindAddress = 127.0.0.1\nSecurityDatabase = %s/security3.fdb\n' "$root" >"$root/firebird.conf"
  {
    printf "create database '%s/security3.fdb';\n" "$root"
    cat "$secsql"
    printf "create or alter user SYSDBA password '%s';\n" "$(sql_quote "$sysdba_pw")"
    printf "create or alter user MORV password '%s';\n" "$(sql_quote "$morv_pw")"
    printf "commit;\n"
  } | isql-fb -q -user SYSDBA >"$root/setup.log" 2>&1 || { log "could not create the security database (see $root/setup.log)"; exit 1; }
  if grep -qi 'error\|failed' "$root/setup.log"; then
    log "could not create the security database:"; cat "$root/setup.log" >&2; exit 1
  fi

  if [ "$(id -u)" = 0 ]; then
    owner=firebird
    chuid=(--chuid firebird)
    chown -R firebird:firebird "$root"
  else
    owner=$(id -un)
  fi
  chmod 755 "$root"
  chmod 775 "$root/data"

  # A port of our own: another build may run its server at the same time.
  local base port pid tries
  base=$((3100 + $(printf '%s' "$build" | cksum | cut -d' ' -f1) % 700))
  for tries in $(seq 0 40); do
    port=$((base + tries))
    if ss -ltnH "sport = :$port" | grep -q .; then continue; fi
    printf 'RemoteBindAddress = 127.0.0.1\nRemoteServicePort = %s\nSecurityDatabase = %s/security3.fdb\n' \
      "$port" "$root" >"$root/firebird.conf"
    rm -f "$root/firebird.pid"
    (cd "$root" && start-stop-daemon --start --quiet --background --make-pidfile --pidfile "$root/firebird.pid" \
      "${chuid[@]}" --exec /usr/sbin/firebird)
    pid=$(cat "$root/firebird.pid")
    for _ in $(seq 100); do
      if ! kill -0 "$pid" 2>/dev/null; then break; fi
      if ss -ltnpH "sport = :$port" | grep -q "pid=$pid,"; then
        printf 'root=%s\nport=%s\ndata=%s\nowner=%s\n' "$root" "$port" "$root/data" "$owner" >"$state.tmp"
        mv "$state.tmp" "$state"
        log "server $pid on 127.0.0.1:$port, files in $root/data"
        return 0
      fi
      sleep 0.1
    done
    start-stop-daemon --stop --quiet --pidfile "$root/firebird.pid" --retry TERM/5/KILL/5 --remove-pidfile || true
  done
  log "the server did not start"
  exit 1
}

case "$action" in
  start) start_server ;;
  stop) stop_server ;;
  *) log "unknown action $action"; exit 2 ;;
esac
