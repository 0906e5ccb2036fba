#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program from the application folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh"
build=${KERTAPOS_BUILD_DIR:-$root/build}
app=$build/app
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "Tidak ada layar (DISPLAY kosong): jalankan di bawah Xvfb, misalnya: xvfb-run -a $app/kertapos"
  exit 1
fi
exec "$app/kertapos" "$@"
