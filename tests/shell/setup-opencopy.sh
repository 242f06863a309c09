#!/usr/bin/env bash
# Archives to open entries from, made by the real tools: a ZIP by Python's zipfile and a RAR by
# rar, each holding a text, a program, two scripts, a file of the tests' registered type and a
# large stored file to cancel in the middle of its copy; and a ZIP whose text changed. Every small
# entry holds its own name fifty times, one per line, so a copy can be checked against the entry
# it came from.
set -euo pipefail
: "${KORV_SANDBOX_HOST:?}"
root=$KORV_SANDBOX_HOST/opencopy-fixtures
rm -rf "$root"
mkdir -p "$root/src"
/usr/bin/python3 - "$root" <<'PY'
import os, random, sys, zipfile
root = sys.argv[1]
names = ["notes.txt", "tool.EXE", "run.bat", "code.js", "doc.kvtest"]
for name in names:
    with open(os.path.join(root, "src", name), "wb") as f:
        f.write((name + "\n").encode() * 50)
rnd = random.Random(46)
with open(os.path.join(root, "src", "big.bin"), "wb") as f:
    f.write(rnd.randbytes(48 * 1024 * 1024))
with zipfile.ZipFile(os.path.join(root, "open.zip"), "w", zipfile.ZIP_DEFLATED) as z:
    for name in names:
        z.write(os.path.join(root, "src", name), name)
    z.write(os.path.join(root, "src", "big.bin"), "big.bin", compress_type=zipfile.ZIP_STORED)
# The same archive after its text changed, to put over a copy of the first one.
with zipfile.ZipFile(os.path.join(root, "changed.zip"), "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("notes.txt", b"changed notes, a line longer\n" + b"notes.txt\n" * 50)
PY
(cd "$root/src" && rar a -ma5 -idq -y ../open.rar notes.txt tool.EXE run.bat code.js doc.kvtest >/dev/null)
