#!/usr/bin/env bash
# Small archives to copy out of, made by the real tools: ZIP stored, deflated, encrypted with one
# password and with two; RAR plain and encrypted. Each holds the same little tree as src/. Then
# the extra drives (V:, the full disk, among them).
set -euo pipefail
: "${KORV_SANDBOX_HOST:?}"
export LC_ALL=C.UTF-8
root=$KORV_SANDBOX_HOST/copyroads
rm -rf "$root"
mkdir -p "$root/src/dir/sub"
python3 - "$root/src" <<'PY'
import os, random, sys
src = sys.argv[1]
rnd = random.Random(32)
open(os.path.join(src, "a.txt"), "wb").write(b"plain text\n" * 50)
open(os.path.join(src, "dir", "b.bin"), "wb").write(bytes(rnd.getrandbits(8) for _ in range(100000)))
open(os.path.join(src, "dir", "sub", "c.txt"), "wb").write(b"".join(b"line %d\n" % i for i in range(3000)))
PY
find "$root/src" -exec touch -d '2021-01-15 10:20:30' {} +
(cd "$root/src" \
  && zip -q -X -0 -r ../stored.zip . \
  && zip -q -X -r ../deflated.zip . \
  && zip -q -X -P secret -r ../encrypted.zip . \
  && zip -q -X -P one ../twopass.zip a.txt \
  && zip -q -X -P two ../twopass.zip dir/b.bin \
  && rar a -r -ma5 -idq -y ../normal.rar . >/dev/null \
  && rar a -r -ma5 -psecret -idq -y ../encrypted.rar . >/dev/null)
bash "$(dirname "${BASH_SOURCE[0]}")/../support/setup-drives.sh"
