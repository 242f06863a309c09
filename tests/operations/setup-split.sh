#!/usr/bin/env bash
# A ZIP with one deflated entry and the same bytes beside it as a plain file: an archive entry's
# stream as the source of a split.
set -euo pipefail
: "${KORV_SANDBOX_HOST:?}"
root=$KORV_SANDBOX_HOST/split
rm -rf "$root"
mkdir -p "$root"
python3 - "$root" <<'PY'
import os, random, sys, zipfile
root = sys.argv[1]
rnd = random.Random(7)
data = b"".join(b"%d of the words\n" % rnd.getrandbits(20) for _ in range(20000))
open(os.path.join(root, "entry.bin"), "wb").write(data)
with zipfile.ZipFile(os.path.join(root, "entry.zip"), "w", zipfile.ZIP_DEFLATED) as zf:
    zf.writestr("entry.bin", data)
PY
