#!/usr/bin/env bash
# Draws the bundle icons (a layered-window mark on a blue tile) with ImageMagick; run once, output committed.
set -euo pipefail
cd "$(dirname "$0")"
draw() { # size output
  local s=$1 r=$(( $1 / 5 ))
  convert -size "${s}x${s}" xc:none \
    -fill '#2f6fd6' -draw "roundrectangle 0,0 $((s - 1)),$((s - 1)) $r,$r" \
    -fill 'rgba(255,255,255,0.55)' -draw "roundrectangle $((s * 30 / 100)),$((s * 22 / 100)) $((s * 80 / 100)),$((s * 62 / 100)) $((s / 20)),$((s / 20))" \
    -fill '#ffffff' -draw "roundrectangle $((s * 20 / 100)),$((s * 38 / 100)) $((s * 70 / 100)),$((s * 78 / 100)) $((s / 20)),$((s / 20))" \
    -define png:exclude-chunks=date,time -strip "PNG32:$2"
}
draw 32 32x32.png
draw 128 128x128.png
draw 256 128x128@2x.png
convert 32x32.png 128x128.png -strip icon.ico
# icns: the "icns" header, then PNG entries ic07 (128 px) and ic08 (256 px), lengths big-endian.
python3 - <<'PY'
import struct
entries = b""
for kind, path in ((b"ic07", "128x128.png"), (b"ic08", "128x128@2x.png")):
    data = open(path, "rb").read()
    entries += kind + struct.pack(">I", len(data) + 8) + data
open("icon.icns", "wb").write(b"icns" + struct.pack(">I", len(entries) + 8) + entries)
PY
