#!/usr/bin/env bash
# make-files.sh: the 20,000 files of one byte (f00000.jpg and on) that the preview benchmark lists,
# made on the Linux side below the sandbox (drive S:) and kept once complete (a marker beside them
# says so). Under Wine each new file of a large folder costs milliseconds.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
dir=${KORV_WINE_DIR:-$root/build/wine}/sandbox/bench-mr-preview
[ -f "$dir/complete" ] && exit 0
rm -rf "$dir"
mkdir -p "$dir/files"
python3 - "$dir/files" <<'PY'
import os, sys
for i in range(20000):
    with open(os.path.join(sys.argv[1], "f%05d.jpg" % i), "wb") as f:
        f.write(b"x")
PY
touch "$dir/complete"
