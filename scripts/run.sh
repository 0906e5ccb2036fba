#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program from the application folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh"
build=${KERTAPOS_BUILD_DIR:-$root/build}
app=$build/app
if [ -x "$app/kertapos" ]; then
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "Tidak ada layar (DISPLAY kosong): jalankan di bawah Xvfb, misalnya: xvfb-run -a $app/kertapos"
    exit 1
  fi
  exec "$app/kertapos" "$@"
fi
# Until the window exists, show the built-in sample through the command-line tool.
tmp=$(mktemp -d)
"$app/kertapos-cli" sample "$tmp/contoh.str"
"$app/kertapos-cli" recalc "$tmp/contoh.str"
rm -rf "$tmp"
