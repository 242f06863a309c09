#!/usr/bin/env bash
# The pictures of the image-load benchmark in the sandbox: a 24-megapixel JPEG and a 12-megapixel
# PNG, made once.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
root=${KORV_WINE_DIR:-$top/build/wine}/sandbox
mkdir -p "$root"
[ -f "$root/bench-viewer-24mp.jpg" ] || convert -size 6000x4000 gradient:red-blue -attenuate 0.3 +noise Gaussian -quality 90 "$root/bench-viewer-24mp.jpg"
[ -f "$root/bench-viewer-12mp.png" ] || convert -size 4000x3000 gradient:yellow-green "$root/bench-viewer-12mp.png"
