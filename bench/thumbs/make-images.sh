#!/usr/bin/env bash
# make-images.sh: the 200 JPEG pictures of 1920 x 1080 that the thumbnail benchmark decodes, made
# by ImageMagick below the sandbox (drive S:). A marker file says the folder is complete; a
# complete folder is left as it is.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../data-dir.sh"
data_dir bench-thumbs
cd "$dir"
# Four different pictures, each saved under fifty names: every file is decoded on its own.
for k in 0 1 2 3; do
  convert -size 1920x1080 -seed $k plasma:fractal -blur 0x2 -quality 90 "seed-$k.jpg"
done
for i in $(seq 0 199); do cp "seed-$((i % 4)).jpg" "$(printf 'photo-%03d.jpg' "$i")"; done
rm seed-*.jpg
data_done
