#!/usr/bin/env bash
# Renders the desktop icon (tessary-app.svg, the same mark as the bundle icons of host/icons/) at the hicolor
# theme's usual sizes with rsvg-convert (Debian's librsvg2-bin); run once after changing the SVG, output committed.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 24 32 48 64 128 256 512; do
  mkdir -p "$size"
  rsvg-convert -w "$size" -h "$size" tessary-app.svg | convert - -define png:exclude-chunks=date,time -strip "PNG32:$size/tessary-app.png"
done
