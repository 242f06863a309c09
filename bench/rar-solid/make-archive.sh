#!/usr/bin/env bash
# make-archive.sh OUT: a solid RAR archive of 1,000 small text files (Debian's rar, RAR5), the data
# of the rar-solid benchmark. Deterministic contents, so every build makes the same archive.
set -euo pipefail
out=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work" <<'PY'
import os, random, sys
root = sys.argv[1]
rnd = random.Random(1000)
words = ["alpha", "beta", "gamma", "delta", "folder", "panel", "archive", "entry", "copy", "stream"]
for i in range(1000):
    d = os.path.join(root, "d%02d" % (i // 100))
    os.makedirs(d, exist_ok=True)
    lines = []
    for _ in range(rnd.randint(20, 120)):
        lines.append(" ".join(rnd.choice(words) for _ in range(rnd.randint(3, 12))) + " %d" % rnd.randint(0, 99999))
    with open(os.path.join(d, "file%04d.txt" % i), "w") as f:
        f.write("\n".join(lines) + "\n")
PY
rm -f "$out"
(cd "$work" && rar a -r -s -ma5 -idq -y "$out.tmp" . >/dev/null)
mv "$out.tmp" "$out"
