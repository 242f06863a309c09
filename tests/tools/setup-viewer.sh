#!/usr/bin/env bash
# The pictures of the image viewer tests, made by ImageMagick: a 16 x 16 icon, a picture wider than
# the viewer, a photo larger than it, a text file named .png and a PNG whose header claims
# 100000 x 100000 pixels.
set -euo pipefail
: "${KORV_SANDBOX_HOST:?}"
root=$KORV_SANDBOX_HOST/viewer-fixtures
rm -rf "$root"
mkdir -p "$root"
convert -size 16x16 xc:red -fill blue -draw "rectangle 4,4 11,11" "$root/icon16.png"
convert -size 800x100 gradient:yellow-green "$root/wide.png"
convert -size 900x700 plasma:fractal -seed 7 "$root/photo.jpg"
printf 'not a picture at all\n' > "$root/text.png"
/usr/bin/python3 - "$root/huge.png" <<'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
ihdr = struct.pack(">IIBBBBB", 100000, 100000, 8, 2, 0, 0, 0)
idat = zlib.compress(b"\0" * 1000)
with open(sys.argv[1], "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", idat) + chunk(b"IEND", b""))
PY
