#!/usr/bin/env bash
# gkuve_sigterm.sh BUILD_DIR SOURCE_DIR
# Starts the built program on a fresh demo installation, sends it SIGTERM
# once its main window is up and checks that it ends within seconds as a
# user's close does (status 0) and lets its databases go: another process
# opens the main database right after (the embedded engine lets one
# process alone open a file).
set -euo pipefail
build=$1; src=$2
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$work"' EXIT
bash "$src/scripts/install-demo" "$build" "$work/inst"
mkdir -p "$work/xdg"
chmod 700 "$work/xdg"
cd "$work/inst"

env -u GKUVE_HOME QT_QPA_PLATFORM=offscreen LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8 \
  XDG_RUNTIME_DIR="$work/xdg" ./gkuve >"$work/saida.txt" 2>&1 &
pid=$!

# The databases are open once the main database is among the process's
# files; the splash then holds the start for three seconds before the main
# window shows.
for _ in $(seq 1 300); do
  if ls -l "/proc/$pid/fd" 2>/dev/null | grep -q "$work/inst/KUVE.GDB"; then break; fi
  if ! kill -0 "$pid" 2>/dev/null; then break; fi
  sleep 0.2
done
sleep 8
if ! kill -0 "$pid" 2>/dev/null; then
  echo "gkuve ended before it was asked to"; cat "$work/saida.txt"
  [ -e gkuve_erro.log ] && iconv -f WINDOWS-1252 -t UTF-8 gkuve_erro.log
  exit 1
fi

kill -TERM "$pid"
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$pid" 2>/dev/null; then
  echo "gkuve still runs 10 seconds after SIGTERM"
  exit 1
fi
status=0
wait "$pid" || status=$?
pid=
# 0: ended from its main window, as a user's close ends it (1 would be a
# start refused or interrupted).
if [ "$status" != 0 ]; then
  echo "gkuve ended with status $status"; cat "$work/saida.txt"
  exit 1
fi

contagem=$(printf 'select count(*) from lmorv004;\n' | timeout 30 isql-fb -q "$work/inst/KUVE.GDB" 2>&1) || {
  echo "the main database did not open after the end: $contagem"; exit 1; }
echo "$contagem" | grep -Eq '^[[:space:]]*[0-9]+[[:space:]]*$' || {
  echo "the main database did not answer after the end: $contagem"; exit 1; }
echo "gkuve ended on SIGTERM with status 0; the main database opens in another process"
