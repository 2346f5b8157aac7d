#!/usr/bin/env bash
# gkuve_sigterm.sh BUILD_DIR SOURCE_DIR
# The built program on a fresh demo installation and the signals that end
# it:
# - SIGTERM once its main window is up: it ends within seconds as a user's
#   close does (status 0) and lets its databases go: another process opens
#   the main database right after (the embedded engine lets one process
#   alone open a file);
# - SIGTERM while the start's date-format message is up (C locale): it ends
#   at once with status 1; nothing was attached, so it waits for no
#   database client;
# - SIGHUP with the main window up (the terminal it was started from
#   closed): it ends within seconds as SIGTERM ends it, status 0;
# - a start as nohup makes it (SIGHUP ignored) runs on after SIGHUP and
#   ends on SIGTERM.
set -euo pipefail
build=$1; src=$2
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT
bash "$src/scripts/install-demo" "$build" "$work/inst"
mkdir -p "$work/xdg"
chmod 700 "$work/xdg"
cd "$work/inst"

falha() {
  echo "$*"; cat "$work/saida.txt"
  [ -e gkuve_erro.log ] && iconv -f WINDOWS-1252 -t UTF-8 gkuve_erro.log
  exit 1
}

# Starts the program in the background; "nohup" starts it with SIGHUP
# ignored.
inicia() {
  local idioma=$1 modo=${2:-}
  if [ "$modo" = nohup ]; then
    ( trap '' HUP; exec env -u GKUVE_HOME QT_QPA_PLATFORM=offscreen LANG="$idioma" LC_ALL="$idioma" \
        XDG_RUNTIME_DIR="$work/xdg" ./gkuve ) >"$work/saida.txt" 2>&1 &
  else
    env -u GKUVE_HOME QT_QPA_PLATFORM=offscreen LANG="$idioma" LC_ALL="$idioma" \
      XDG_RUNTIME_DIR="$work/xdg" ./gkuve >"$work/saida.txt" 2>&1 &
  fi
  pid=$!
}

# Waits for the main window: the databases open, then the splash holds the
# start for three seconds.
esperaJanela() {
  for _ in $(seq 1 300); do
    if ls -l "/proc/$pid/fd" 2>/dev/null | grep -q "$work/inst/KUVE.GDB"; then break; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  sleep 8
  kill -0 "$pid" 2>/dev/null || falha "gkuve ended before it was asked to"
}

# Waits at most $1 times 50 ms for the end; sets `status` and `ms`
# (from the call on).
esperaFim() {
  local inicio; inicio=$(date +%s%N)
  for _ in $(seq 1 "$1"); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$pid" 2>/dev/null && falha "gkuve still runs after the signal"
  ms=$(( ($(date +%s%N) - inicio) / 1000000 ))
  status=0
  wait "$pid" || status=$?
  pid=
}

# The main database opens in another process once the program ended.
bancoLiberado() {
  local contagem
  contagem=$(printf 'select count(*) from lmorv004;\n' | timeout 30 isql-fb -q "$work/inst/KUVE.GDB" 2>&1) || {
    echo "the main database did not open after the end: $contagem"; exit 1; }
  echo "$contagem" | grep -Eq '^[[:space:]]*[0-9]+[[:space:]]*$' || {
    echo "the main database did not answer after the end: $contagem"; exit 1; }
}

# 1. SIGTERM with the main window up. 0: ended from its main window, as a
# user's close ends it (1 would be a start refused or interrupted).
inicia pt_BR.UTF-8
esperaJanela
kill -TERM "$pid"
esperaFim 200
[ "$status" = 0 ] || falha "gkuve ended with status $status after SIGTERM"
bancoLiberado
echo "SIGTERM with the main window up: status 0 after $ms ms; the main database opens in another process"

# 2. SIGTERM during the date-format message: once its handler is in place
# (SigCgt holds SIGTERM, bit 15) and the message is up.
inicia C
for _ in $(seq 1 200); do
  mascara=$(awk '/^SigCgt:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$mascara" ] && (( 0x$mascara & 0x4000 )) && break
  kill -0 "$pid" 2>/dev/null || falha "gkuve ended before the date-format message"
  sleep 0.1
done
sleep 1
kill -TERM "$pid"
esperaFim 100
[ "$status" = 1 ] || falha "the date-format message ended with status $status"
# The end waits for no database client: nothing was attached (it took 2 s).
[ "$ms" -lt 1500 ] || falha "the date-format message took $ms ms to end after SIGTERM"
echo "SIGTERM during the date-format message: status 1 after $ms ms"

# 3. SIGHUP with the main window up.
inicia pt_BR.UTF-8
esperaJanela
kill -HUP "$pid"
esperaFim 200
[ "$status" = 0 ] || falha "gkuve ended with status $status after SIGHUP"
echo "SIGHUP with the main window up: status 0 after $ms ms"

# 4. A start as nohup makes it.
inicia pt_BR.UTF-8 nohup
esperaJanela
kill -HUP "$pid"
sleep 3
kill -0 "$pid" 2>/dev/null || falha "gkuve started with SIGHUP ignored ended on SIGHUP"
kill -TERM "$pid"
esperaFim 200
[ "$status" = 0 ] || falha "gkuve ended with status $status after SIGTERM"

bancoLiberado
echo "started with SIGHUP ignored it runs on after SIGHUP and ends on SIGTERM with status 0"
