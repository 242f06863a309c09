#!/usr/bin/env bash
# Pictures for the icon and thumbnail tests, made by ImageMagick, and bad files made by hand:
# corrupt, truncated, mislabelled and oversized pictures, a picture without an extension, a
# directory with a picture's name and a ZIP archive. The tests only read these.
set -euo pipefail
: "${KORV_SANDBOX_HOST:?}"
root=$KORV_SANDBOX_HOST/images-fixtures
rm -rf "$root"
mkdir -p "$root/dir.jpg" "$root/folder"
cd "$root"
convert -size 300x200 gradient:red-blue photo.JPG
convert -size 400x100 xc:green -fill yellow -draw "circle 200,50 200,90" wide.png
convert -size 100x400 gradient:white-black tall.bmp
convert -size 64x64 xc:orange small.gif
convert -size 256x256 plasma:fractal -depth 8 scan.tif
cp scan.tif scan.tiff
cp photo.JPG plain.jpeg
cp photo.JPG noextension
printf 'not a picture at all\n' >mislabelled.png
head -c 400 photo.JPG >truncated.jpg
# A JPEG start and header bytes followed by noise: the header passes, the decode fails.
{ head -c 20 photo.JPG; head -c 4000 /dev/urandom; } >corrupt.jpg
# A PNG header claiming 100000 x 100000 pixels, far above the decoder's cap.
python3 - <<'PY'
import struct, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
ihdr = struct.pack(">IIBBBBB", 100000, 100000, 8, 2, 0, 0, 0)
open("huge.png", "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + b"\0" * 32)
PY
printf 'text\n' >folder/readme.txt
(cd folder && zip -q ../archive.zip readme.txt)
printf 'a\n' >a.TXT
printf 'b\n' >b.txt
cp a.TXT first.exe
cp a.TXT second.exe
cp a.TXT THIRD.EXE
touch complete
