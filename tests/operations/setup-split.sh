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

# For the tasks that overwrite a file which is a link to a file elsewhere: one folder per case with
# its own source and a target folder X whose file of the written name is such a link, to a victim
# outside X (one on T:, another file system); one link leads to a folder, one to nothing (Wine
# neither lists it nor creates a file through it).
bash "$(dirname "${BASH_SOURCE[0]}")/../support/setup-drives.sh"
links=$KORV_SANDBOX_HOST/replace-links
other=$(readlink "$KORV_SANDBOX_HOST/../prefix/dosdevices/t:")/replace-links
rm -rf "$links" "$other"
mkdir -p "$links/outside/folder" "$other"
printf 'keep' >"$links/outside/folder/keep.txt"
python3 - "$links/outside/pack.zip" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as zf:
    zf.writestr("victim.txt", "victim")
PY
printf 'victim' >"$other/across.victim"
for case in copy move split combine pack across folder dangling; do
  mkdir -p "$links/$case/src" "$links/$case/X"
  printf 'fresh bytes' >"$links/$case/src/a.bin"
  printf 'victim' >"$links/outside/$case.victim"
done
printf 'fresh ' >"$links/combine/src/a.bin.001"
printf 'bytes' >"$links/combine/src/a.bin.002"
rm "$links/combine/src/a.bin"
ln -s ../../outside/copy.victim "$links/copy/X/a.bin"
ln -s ../../outside/move.victim "$links/move/X/a.bin"
ln -s ../../outside/split.victim "$links/split/X/a.bin.001"
ln -s ../../outside/combine.victim "$links/combine/X/a.bin"
ln -s ../../outside/pack.zip "$links/pack/X/a.zip"
ln -s "$other/across.victim" "$links/across/X/a.bin"
ln -s ../../outside/folder "$links/folder/X/a.bin"
ln -s ../../outside/missing "$links/dangling/X/a.bin"
