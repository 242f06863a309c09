#!/usr/bin/env bash
# make-trees.sh names|content: the trees the search benchmarks walk, made on the Linux side below
# the sandbox (drive S:) and kept once complete (a marker file says so).
#   names:   100,000 empty files in 1,000 folders.
#   content: 2,000 text files of 16 to 64 KB in 40 folders and four of 64 MB; one file in a hundred
#            holds the text, in varying letter case, some of them across a 64 KB boundary.
set -euo pipefail
kind=$1
source "$(dirname "${BASH_SOURCE[0]}")/../data-dir.sh"
data_dir "bench-search-$kind"
case "$kind" in
  names)
    python3 - "$dir" <<'PY'
import os, sys
root = sys.argv[1]
for d in range(1000):
    sub = os.path.join(root, "d%03d" % d)
    os.mkdir(sub)
    for f in range(100):
        open(os.path.join(sub, "f%05d.txt" % (d * 100 + f)), "wb").close()
PY
    ;;
  content)
    python3 - "$dir" <<'PY'
import os, random, sys
root = sys.argv[1]
rnd = random.Random(49)
words = [w.encode() for w in "the quick brown fox jumps over lazy dog search folder file panel korvane text".split()]
def text(size):
    out = bytearray()
    while len(out) < size:
        out += rnd.choice(words) + (b"\n" if rnd.random() < 0.1 else b" ")
    return out[:size]
needles = [b"Quellnadel", b"QUELLNADEL", b"quellnadel"]
for i in range(2000):
    sub = os.path.join(root, "d%02d" % (i % 40))
    os.makedirs(sub, exist_ok=True)
    data = text(rnd.randint(16 * 1024, 64 * 1024))
    if i % 100 == 7:
        needle = needles[i % 3]
        # Every other one straddles the first 64 KB boundary when the file reaches that far.
        at = 65536 - 4 if len(data) > 65536 + 8 and (i // 100) % 2 else rnd.randint(0, len(data) - len(needle))
        data[at:at + len(needle)] = needle
    open(os.path.join(sub, "t%04d.txt" % i), "wb").write(bytes(data))
block = text(1 << 20)
for i in range(4):
    with open(os.path.join(root, "d%02d" % (i * 10), "big%d.txt" % i), "wb") as f:
        for k in range(64):
            chunk = bytearray(block)
            if i == 1 and k == 40:
                chunk[1000:1010] = b"qUELLNADEL"
            f.write(chunk)
PY
    ;;
  *) echo "make-trees.sh: names or content" >&2; exit 2 ;;
esac
data_done
