#!/usr/bin/env bash
# Usage: check_layers.sh name=archive.a ... (bottom layer first)
# Fails when a library uses a symbol that only a library listed after it
# defines: a call that points up the layers.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
names=()
for arg in "$@"; do
  name=${arg%%=*}
  file=${arg#*=}
  names+=("$name")
  # Undefined references, and strong definitions (text, data, bss,
  # read-only); weak ones (inline functions, templates) belong to everybody.
  nm -u --format=posix "$file" 2>/dev/null | awk '{print $1}' | sort -u > "$work/$name.u"
  nm -g --defined-only --format=posix "$file" 2>/dev/null \
    | awk '$2 ~ /^[TDBR]$/ {print $1}' | sort -u > "$work/$name.d"
done
status=0
for ((i = 0; i < ${#names[@]}; i++)); do
  low=${names[i]}
  for ((j = i + 1; j < ${#names[@]}; j++)); do
    high=${names[j]}
    up=$(comm -12 "$work/$low.u" "$work/$high.d")
    if [ -n "$up" ]; then
      echo "$low uses symbols defined by $high, which sits above it:"
      echo "$up" | head -20 | c++filt | sed 's/^/  /'
      status=1
    fi
  done
done
[ $status = 0 ] && echo "No library uses a symbol of a library above it (${#names[@]} libraries)."
exit $status
