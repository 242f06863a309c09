#!/usr/bin/env bash
# ZIP fixtures made by the real tools (Python's zipfile, Info-ZIP's zip), and the peer check of
# archives this system writes: folderprobe packs a folder, then Python's zipfile and unzip test it
# and Python unpacks it for comparison. The verdicts go to peers.txt, which the tests read.
set -euo pipefail
: "${KORV_SANDBOX_HOST:?}"
root=$KORV_SANDBOX_HOST/zip-fixtures
rm -rf "$root"
mkdir -p "$root/src/dir/sub" "$root/src/emptydir"
py=/usr/bin/python3
export LC_ALL=C.UTF-8

"$py" - "$root" <<'PY'
import os, random, sys, zipfile, time
root = sys.argv[1]
src = os.path.join(root, "src")
rnd = random.Random(9)
files = {
    "hello.txt": b"hello, world\n",
    "empty.txt": b"",
    "noise.bin": bytes(rnd.getrandbits(8) for _ in range(150000)),
    "dir/text.txt": b"".join(b"line %d of a text that compresses well\n" % i for i in range(20000)),
    "dir/sub/nested.txt": b"nested\n" * 100,
    "\u00fcber.txt": b"umlaut\n",
}
for name, data in files.items():
    path = os.path.join(src, name)
    with open(path, "wb") as f:
        f.write(data)
    os.utime(path, (1600000000, 1600000000))

def tree(zf, compress, names=True):
    for dirpath, dirnames, filenames in os.walk(src):
        dirnames.sort()
        rel = os.path.relpath(dirpath, src)
        if rel != ".":
            zf.write(dirpath, rel + "/")
        for fn in sorted(filenames):
            zf.write(os.path.join(dirpath, fn), os.path.normpath(os.path.join(rel, fn)), compress_type=compress)

with zipfile.ZipFile(os.path.join(root, "py-stored.zip"), "w", zipfile.ZIP_STORED) as zf:
    tree(zf, zipfile.ZIP_STORED)
with zipfile.ZipFile(os.path.join(root, "py-deflated.zip"), "w", zipfile.ZIP_DEFLATED) as zf:
    tree(zf, zipfile.ZIP_DEFLATED)
    # A name the OEM code page cannot hold: Python sets the UTF-8 flag.
    zf.writestr("\u65e5\u672c.txt", "nihon\n")
with zipfile.ZipFile(os.path.join(root, "py-comment.zip"), "w") as zf:
    zf.writestr("a.txt", "a")
    zf.comment = b"an archive comment"
with zipfile.ZipFile(os.path.join(root, "py-bzip2.zip"), "w", zipfile.ZIP_BZIP2) as zf:
    zf.writestr("b.txt", "bzip2 data " * 100)
zipfile.ZIP_FILECOUNT_LIMIT = 1
with zipfile.ZipFile(os.path.join(root, "py-zip64.zip"), "w", zipfile.ZIP_DEFLATED) as zf:
    zf.writestr("a.txt", "a")
    zf.writestr("b.txt", "b")
zipfile.ZIP_FILECOUNT_LIMIT = 0xFFFF
with zipfile.ZipFile(os.path.join(root, "py-names.zip"), "w", zipfile.ZIP_DEFLATED) as zf:
    for name in ["../evil.txt", "/abs.txt", "C:drive.txt", "\\\\server\\share.txt", "CON", "nul.txt",
                 "ctl\x01.txt", "dots...", "dir/../../up.txt"]:
        zf.writestr(name, "evil " + name)
# Entries whose shown names would collide: a name made safe that equals another entry's, a
# device name beside its safe form, names that differ only in letter case, a file and a folder
# of one name, a folder made "__" beside a file "__" and one name stored twice. Each entry holds
# data of its own, and the archive comes in both record orders.
import warnings
warnings.simplefilter("ignore")  # zipfile warns of the name stored twice
colliding = [("a:b.txt", "a:b"), ("a_b.txt", "a_b"), ("CON", "con"), ("_CON", "_con"), ("d/x.txt", "x"),
             ("Read.me", "Read"), ("READ.ME", "READ"), ("nm", "nm file"), ("nm/y.txt", "y"), ("../u.txt", "u"),
             ("__", "__ file"), ("dup.txt", "dup 1"), ("dup.txt", "dup 2")]
for name, records in (("collide.zip", colliding), ("collide-rev.zip", colliding[::-1])):
    with zipfile.ZipFile(os.path.join(root, name), "w", zipfile.ZIP_DEFLATED) as zf:
        for entry, data in records:
            zf.writestr(entry, data)
# Damage: one byte of stored data flipped, so only the CRC can tell.
data = bytearray(open(os.path.join(root, "py-stored.zip"), "rb").read())
at = data.find(b"hello, world")
data[at] ^= 0x20
open(os.path.join(root, "py-crc.zip"), "wb").write(data)
# An end record alone is an empty archive; anything after it is refused.
open(os.path.join(root, "empty.zip"), "wb").write(b"PK\x05\x06" + bytes(18))
open(os.path.join(root, "trailing.zip"), "wb").write(open(os.path.join(root, "py-deflated.zip"), "rb").read() + b"junk")
open(os.path.join(root, "short.zip"), "wb").write(b"PK\x05\x06")
PY

(cd "$root/src" && TZ=UTC zip -q -X -r ../zip-deflated.zip . \
  && zip -q -X -0 -r ../zip-stored.zip . \
  && zip -q -X -P secret -r ../zip-encrypted.zip . \
  && zip -q -X -r - . | cat >../zip-stream.zip \
  && zip -q -X -P secret -r - . | cat >../zip-stream-encrypted.zip)

# Entry paths nested as deep as the format allows: "d/" 32,766 times then "f" (a 64 KB name),
# beside a plain entry to copy out.
"$py" - "$root" <<'PY'
import os, sys, zipfile
root = sys.argv[1]
with zipfile.ZipFile(os.path.join(root, "deep.zip"), "w", zipfile.ZIP_DEFLATED) as zf:
    zf.writestr("other.txt", "the other entry\n")
    zf.writestr("d/" * 32766 + "f", "at the bottom\n")
PY

# Small archives of every kind for the mutation run: each mutant is read whole.
mkdir -p "$root/small/d"
printf 'small text, small text, small text\n' >"$root/small/a.txt"
printf 'zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz' >"$root/small/d/z.txt"
: >"$root/small/d/empty.txt"
mkdir -p "$root/mutants"
(cd "$root/small" && zip -q -X -r ../mutants/deflated.zip . \
  && zip -q -X -0 -r ../mutants/stored.zip . \
  && zip -q -X -P secret -r ../mutants/encrypted.zip . \
  && zip -q -X -P secret -r - . | cat >../mutants/stream-encrypted.zip)
cp "$root/collide.zip" "$root/mutants/collide.zip"
# A deep entry path for the mutation run (deeper than a recursive free or sweep survives).
"$py" - "$root/mutants/deep.zip" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as zf:
    zf.writestr("a.txt", "small text, small text\n")
    zf.writestr("d/" * 7000 + "f", "at the bottom\n")
PY

# Archives written by this system must satisfy the real tools.
peers=$root/peers.txt
: >"$peers"
if [ -n "${KORV_FOLDERPROBE:-}" ]; then
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  if "$here/scripts/wine-run" "$KORV_FOLDERPROBE" pack 'S:\zip-fixtures\ours.zip' 'S:\zip-fixtures\src' >"$root/pack.log" 2>&1; then
    echo "pack ok" >>"$peers"
  else
    echo "pack failed: $(cat "$root/pack.log")" >>"$peers"
  fi
  if "$py" -m zipfile -t "$root/ours.zip" >"$root/python-test.log" 2>&1; then echo "python-test ok" >>"$peers"
  else echo "python-test failed: $(cat "$root/python-test.log")" >>"$peers"; fi
  if unzip -tq "$root/ours.zip" >"$root/unzip-test.log" 2>&1; then echo "unzip-test ok" >>"$peers"
  else echo "unzip-test failed: $(cat "$root/unzip-test.log")" >>"$peers"; fi
  # Unpacked by Python, every file and folder is there, byte for byte, under its own name.
  if "$py" - "$root" >"$root/python-extract.log" 2>&1 <<'PY'
import filecmp, os, sys, zipfile
root = sys.argv[1]
out = os.path.join(root, "ours-unpacked")
with zipfile.ZipFile(os.path.join(root, "ours.zip")) as zf:
    zf.extractall(out)
    names = sorted(zf.namelist())
expected = []
for dirpath, dirnames, filenames in os.walk(os.path.join(root, "src")):
    rel = os.path.relpath(dirpath, os.path.join(root, "src"))
    if rel != ".":
        expected.append(rel + "/")
    expected += [os.path.normpath(os.path.join(rel, f)) for f in filenames]
assert names == sorted(expected), (names, sorted(expected))
cmp = filecmp.dircmp(os.path.join(root, "src"), out)
def same(c):
    assert not c.left_only and not c.right_only and not c.diff_files and not c.funny_files, (c.left_only, c.right_only, c.diff_files)
    for sub in c.subdirs.values():
        same(sub)
same(cmp)
for dirpath, dirnames, filenames in os.walk(os.path.join(root, "src")):
    for f in filenames:
        a = os.path.join(dirpath, f)
        b = os.path.join(out, os.path.relpath(a, os.path.join(root, "src")))
        assert open(a, "rb").read() == open(b, "rb").read(), a
PY
  then echo "python-extract ok" >>"$peers"
  else echo "python-extract failed: $(tail -3 "$root/python-extract.log")" >>"$peers"; fi
fi
