#!/usr/bin/env bash
# Archives to unpack and trees to pack, made by the real tools: hostile entry names in a ZIP by
# Python's zipfile and in a RAR by rar, with a manifest of the SHA-256 of every file entry's data;
# a cut ZIP and a cut RAR; a tree with UTF-8 names, empty folders, an empty file and random bytes,
# packed by zip -r, zipfile and rar. Then the extra drives.
set -euo pipefail
: "${KORV_SANDBOX_HOST:?}"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
root=$KORV_SANDBOX_HOST/pack
rm -rf "$root"
mkdir -p "$root"

python3 - "$root" <<'PY'
import hashlib, os, random, sys, zipfile
root = sys.argv[1]
def sha(data):
    return hashlib.sha256(data).hexdigest()

# Every entry holds data of its own (the last one sits 13.7 KB deep), so the files unpacked can be matched to entries by hash.
hostile = ["../evil.txt", "/abs.txt", "C:drive.txt", "\\\\server\\share.txt", "CON", "nul.txt", "ctl\x01.txt",
           "dots...", "dir/../../up.txt", "\\\\?\\C:\\x.txt", "a:b.txt", "a_b.txt", "x.txt:s",
           ("d" * 195 + "/") * 70 + "deep.txt"]
manifest = []
with zipfile.ZipFile(os.path.join(root, "hostile.zip"), "w", zipfile.ZIP_DEFLATED) as zf:
    for name in hostile:
        data = ("evil " + name[:40]).encode() + bytes([len(manifest)])
        zf.writestr(name, data)
        # Linux takes no path past 4 KB: under Wine the deep one cannot be made, only asked about.
        manifest.append(("deep " if len(name) > 4096 else "") + sha(data))
    # A symbolic link entry, then a file below its name: neither may lead out of the target.
    link = zipfile.ZipInfo("l")
    link.create_system = 3
    link.external_attr = 0o120777 << 16
    zf.writestr(link, "../../out")
    manifest.append(sha(b"../../out"))
    zf.writestr("l/evil.txt", "through the link")
    manifest.append(sha(b"through the link"))
open(os.path.join(root, "hostile.zip.sha"), "w").write("\n".join(sorted(manifest)) + "\n")

# The round-trip tree.
src = os.path.join(root, "tree")
rnd = random.Random(48)
files = {
    "\u65e5\u672c\u8a9e.txt": "CJK name\n".encode(),
    "\u041f\u0440\u0438\u0432\u0435\u0442/\u0444\u0430\u0439\u043b.txt": "Cyrillic\n".encode(),
    "emoji \U0001F600.txt": "a surrogate pair\n".encode(),
    "empty.txt": b"",
    "random.bin": bytes(rnd.getrandbits(8) for _ in range(1 << 20)),
    "dir/sub/text.txt": b"".join(b"line %d of a text\n" % i for i in range(5000)),
}
for name, data in files.items():
    path = os.path.join(src, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, "wb").write(data)
os.makedirs(os.path.join(src, "empty-top"))
os.makedirs(os.path.join(src, "dir", "empty-deep"))
with zipfile.ZipFile(os.path.join(root, "tree-py.zip"), "w", zipfile.ZIP_DEFLATED) as zf:
    for dirpath, dirnames, filenames in os.walk(src):
        dirnames.sort()
        rel = os.path.relpath(dirpath, src)
        if rel != ".":
            zf.write(dirpath, rel + "/")
        for fn in sorted(filenames):
            zf.write(os.path.join(dirpath, fn), os.path.normpath(os.path.join(rel, fn)))

# An archive that holds an entry of its own name before another one: unpacked beside itself.
os.makedirs(os.path.join(root, "self"))
with zipfile.ZipFile(os.path.join(root, "self", "a.zip"), "w", zipfile.ZIP_DEFLATED) as zf:
    zf.writestr("a.zip", b"the inner entry, not an archive")
    zf.writestr("z.txt", b"the last entry")

# Cut archives: the first half of a good one.
def cut(name, out):
    data = open(os.path.join(root, name), "rb").read()
    open(os.path.join(root, out), "wb").write(data[: len(data) // 2])
cut("tree-py.zip", "cut.zip")
PY

(cd "$root/tree" && zip -q -X -r ../tree-zip.zip . && rar a -r -ma5 -idq -y ../tree.rar . >/dev/null)
python3 - "$root" <<'PY'
import os, sys
root = sys.argv[1]
data = open(os.path.join(root, "tree.rar"), "rb").read()
open(os.path.join(root, "cut.rar"), "wb").write(data[: len(data) // 2])
PY

# Hostile names in a RAR: a device name, a trailing dot, a wildcard, a control character and a
# path that climbs out of the archive.
mkdir -p "$root/names-src"
(cd "$root/names-src" \
  && printf 'con' >CON && printf 'dot' >'trail.' && printf 'wild' >'q?.txt' \
  && printf 'ctl' >"$(printf 'ctl\001.txt')" \
  && rar a -idq -y "$root/hostile.rar" . >/dev/null \
  && printf 'up' >up && rar a -idq -y -ap../.. "$root/hostile.rar" up >/dev/null)
(for f in con dot wild ctl up; do printf '%s' "$f" | sha256sum | cut -d' ' -f1; done) | sort >"$root/hostile.rar.sha"
rm -rf "$root/names-src"

# Sparse files of exactly 2 GiB and of one byte more, for the question before a big archive.
mkdir -p "$root/big/even" "$root/big/over"
truncate -s 2G "$root/big/even/zeros.bin"
truncate -s $((2 * 1024 * 1024 * 1024 + 1)) "$root/big/over/zeros.bin"

bash "$(dirname "${BASH_SOURCE[0]}")/../support/setup-drives.sh"
