#!/usr/bin/env bash
# mapa_web_smoke.sh PROGRAM OUTPUT_DIR
# Runs the map dialog's smoke test under a virtual X server with a window
# manager. Skipped (status 77) when no X server can be started; bounded in
# time so that it cannot hang.
set -uo pipefail
program=$1; out=$2
if ! command -v xvfb-run >/dev/null || ! command -v Xvfb >/dev/null; then
  echo "SKIPPED: no virtual X server (xvfb) installed"; exit 77
fi
if ! timeout 20 xvfb-run -a true >/dev/null 2>&1; then
  echo "SKIPPED: the virtual X server could not be started"; exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/xdg"; chmod 700 "$work/xdg"
export XDG_RUNTIME_DIR="$work/xdg"
unset QT_QPA_PLATFORM
wm=""
command -v openbox >/dev/null && wm="openbox & sleep 1;"
timeout -k 10 150 xvfb-run -a -s "-screen 0 1280x1024x24" \
  bash -c "$wm \"$program\" \"$out\""
status=$?
if [ "$status" = 124 ] || [ "$status" = 137 ]; then echo "the map dialog did not finish in time"; exit 1; fi
exit $status
