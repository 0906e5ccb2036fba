#!/usr/bin/env bash
# Renders the application icon's hicolor PNG sizes from its scalable SVG (needs rsvg-convert).
set -euo pipefail
icons=$(cd "$(dirname "$0")/.." && pwd)/share/icons/hicolor
svg=$icons/scalable/apps/id.kertapos.Kertapos.svg
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "$icons/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" "$svg" -o "$icons/${size}x${size}/apps/id.kertapos.Kertapos.png"
done
