#!/usr/bin/env bash
# Fixtures of the search tests, made fresh on every run: a tree with a ZIP among its files, links
# that lead back up the tree, twice into one folder and once out of it, a ZIP and a RAR made by the
# real tools, entry paths nested as deep as ZIP allows, and sparse files past 4 and 8 GiB.
set -euo pipefail
: "${KORV_SANDBOX_HOST:?}"
export LC_ALL=C.UTF-8
root=$KORV_SANDBOX_HOST/search-fixtures
rm -rf "$root"
mkdir -p "$root/tree/sub/deeper" "$root/outside" "$root/packed/dir/inner"

tree=$root/tree
printf 'alpha holds the needle here\n' >"$tree/a.txt"
printf 'bravo has nothing\n' >"$tree/b.log"
printf 'a needle in a sub folder\n' >"$tree/sub/c.txt"
printf 'deep down, no match\n' >"$tree/sub/deeper/d.txt"
printf '0123456789' >"$tree/sub/deeper/ten.bin"
printf 'outside needle\n' >"$root/outside/o.txt"
# Links: one to the start folder's parent, two from a folder back into the tree, one outside.
ln -s .. "$tree/up"
ln -s .. "$tree/sub/loop1"
ln -s ../../sub "$tree/sub/deeper/loop2"
ln -s ../outside "$tree/out"
# A ZIP among the files: its stored bytes name "needle", its entries are never walked.
printf 'needle inside the zip\n' >"$root/packed/dir/inner/zipped.txt"
printf 'plain entry\n' >"$root/packed/top.txt"
(cd "$root/packed" && zip -q -X -0 -r "$tree/stored.zip" .)
(cd "$root/packed" && zip -q -X -r "$root/deflated.zip" .)
(cd "$root/packed" && rar a -r -ma5 -idq -y "$root/packed.rar" . >/dev/null)
# Dates for the date bound: a.txt old, c.txt new.
touch -d '2020-03-01 12:00:00' "$tree/a.txt"
touch -d '2024-06-01 12:00:00' "$tree/sub/c.txt"

# Entry paths nested as deep as the format allows.
python3 - "$root" <<'PY'
import os, sys, zipfile
root = sys.argv[1]
with zipfile.ZipFile(os.path.join(root, "deep.zip"), "w", zipfile.ZIP_DEFLATED) as zf:
    zf.writestr("other.txt", "the other entry\n")
    zf.writestr("d/" * 32766 + "f", "at the bottom\n")
PY

# Sparse files: a text in the last bytes of 4 GiB + 7, and 8 GiB of zeros to stop inside of.
mkdir -p "$root/big" "$root/huge"
truncate -s 4294967296 "$root/big/last.bin"
printf 'NEEDLE7' >>"$root/big/last.bin"
truncate -s 8589934592 "$root/huge/zeros.bin"
