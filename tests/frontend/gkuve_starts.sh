#!/usr/bin/env bash
# gkuve_starts.sh BUILD_DIR SOURCE_DIR OUTPUT_DIR
# Starts the built program as a user would: on a fresh demo installation,
# under an X server, in the Brazilian locale. The program writes a picture
# of the screen once its main window is up and then closes it; the picture
# is kept in OUTPUT_DIR.
set -euo pipefail
build=$1; src=$2; out=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$src/scripts/install-demo" "$build" "$work/inst"
mkdir -p "$out" "$work/xdg"
chmod 700 "$work/xdg"
picture="$out/gkuve_janela_principal.png"
rm -f "$picture"

cd "$work/inst"
status=0
env -u GKUVE_HOME -u QT_QPA_PLATFORM LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8 \
  XDG_RUNTIME_DIR="$work/xdg" GKUVE_CAPTURA_TELA="$picture" \
  timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" ./gkuve || status=$?
if [ "$status" != 0 ]; then
  echo "gkuve ended with status $status"
  [ -e gkuve_erro.log ] && iconv -f WINDOWS-1252 -t UTF-8 gkuve_erro.log
  exit 1
fi
if [ ! -s "$picture" ]; then
  echo "the main window did not come up (no picture written)"
  [ -e gkuve_erro.log ] && iconv -f WINDOWS-1252 -t UTF-8 gkuve_erro.log
  exit 1
fi
colours=$(convert "$picture" -format %k info:)
size=$(identify -format %wx%h "$picture")
echo "main window picture: $picture ($size, $colours colours)"
if [ "$colours" -lt 16 ]; then
  echo "the picture is nearly blank"
  exit 1
fi
