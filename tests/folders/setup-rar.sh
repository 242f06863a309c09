#!/usr/bin/env bash
# RAR fixtures for the RAR archive tests, made fresh on every run with Debian's rar (RAR5 only):
# the source tree, then archives of it - compressed, solid, stored, encrypted data, encrypted
# headers, multi-volume (whole and with a volume missing) and damaged copies.
set -euo pipefail
: "${KORV_SANDBOX_HOST:?}"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$KORV_SANDBOX_HOST/rar-fixtures
rm -rf "$root"
mkdir -p "$root/src/dir/sub" "$root/src/empty-dir"
src=$root/src

# Deterministic contents: text, an empty file, incompressible and compressible binary data, names
# outside every OEM code page, two names that differ only in letter case.
printf 'hello, rar\r\n' >"$src/hello.txt"
: >"$src/empty.bin"
python3 - "$src" <<'PY'
import os, random, sys
src = sys.argv[1]
rnd = random.Random(20240610)
open(os.path.join(src, "random.bin"), "wb").write(bytes(rnd.getrandbits(8) for _ in range(300000)))
open(os.path.join(src, "dir", "text.txt"), "w").write("".join("line %d of the text\n" % i for i in range(20000)))
open(os.path.join(src, "dir", "sub", "deep.dat"), "wb").write(bytes(range(256)) * 40)
open(os.path.join(src, "dir", "Case.txt"), "w").write("upper\n")
open(os.path.join(src, "dir", "case.txt"), "w").write("lower!\n")
open(os.path.join(src, "\u65e5\u672c\u8a9e-\u0444\u0430\u0439\u043b.txt"), "w", encoding="utf-8").write("unicode name\n")
PY
# Even seconds of a winter day: the MS-DOS time of a RAR header keeps them exactly.
find "$src" -exec touch -d '2021-01-15 10:20:30' {} +

cd "$src"
q() { rar "$@" -idq -y >/dev/null; }
q a -r -ma5 "$root/normal.rar" .
q a -r -ma5 -s "$root/solid.rar" .
q a -r -ma5 -m0 "$root/stored.rar" .
q a -r -ma5 -psecret "$root/encrypted.rar" .
q a -r -ma5 -hpsecret "$root/headers.rar" .
# Volumes small enough that random.bin spans several of them.
q a -r -ma5 -m0 -v100k "$root/volumes.rar" .
# An archive whose own path is outside every ANSI code page.
cp "$root/normal.rar" "$root/$(printf '\346\241\243\346\241\210-\320\260\321\200\321\205\320\270\320\262').rar"
mkdir -p "$root/missing"
cp "$root"/volumes.part*.rar "$root/missing/"
rm -f "$root/missing/volumes.part2.rar"

# Damage: a stored archive cut off just after the data of random.bin (every entry before the cut
# lists, then the listing fails), and a copy with bytes of random.bin's data changed (it lists,
# and extracting random.bin fails its checksum).
q a -ma5 -m0 "$root/plain.rar" hello.txt random.bin dir/text.txt dir/sub/deep.dat
python3 - "$root/plain.rar" "$src/random.bin" "$root/damaged.rar" "$root/baddata.rar" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
payload = open(sys.argv[2], "rb").read()
at = data.find(payload)
assert at > 0
end = at + len(payload)
open(sys.argv[3], "wb").write(data[:end + 10])
bad = bytearray(data)
for i in range(at + 1000, at + 1010):
    bad[i] ^= 0x5A
open(sys.argv[4], "wb").write(bytes(bad))
PY
rm -f "$root/plain.rar"

# Entry names that are no plain Windows names: a device name, a trailing dot, a wildcard, a
# control character, and a path that climbs out of the archive.
mkdir -p "$root/names-src"
cd "$root/names-src"
printf 'con' >CON
printf 'dot' >'trail.'
printf 'wild' >'q?.txt'
printf 'ctl' >"$(printf 'ctl\001.txt')"
q a "$root/names.rar" .
q a -ap../up "$root/names.rar" CON

# Entries whose shown names would collide, in both record orders: names that differ only in
# letter case, a device name beside its safe form, a name the library reports made safe ("a:b.txt"
# comes as "a_b.txt") beside that name, and, renamed inside the archive, a file "nm" beside a
# folder "nm" and one name stored twice. Each entry holds data of its own.
mkdir -p "$root/collide-src/nm"
cd "$root/collide-src"
printf 'Read' >Read.me
printf 'READ' >READ.ME
printf 'con' >CON
printf '_con' >_CON
printf 'a:b' >a:b.txt
printf 'a_b' >a_b.txt
printf 'nm file' >nmfile
printf 'y' >nm/y.txt
printf 'dup 1' >dup1
printf 'dup 2' >dup2
q a "$root/collide.rar" a:b.txt a_b.txt CON _CON Read.me READ.ME nmfile nm dup1 dup2
q rn "$root/collide.rar" nmfile nm dup1 dup.txt dup2 dup.txt
q a "$root/collide-rev.rar" dup2 dup1 nm nmfile READ.ME Read.me _CON CON a_b.txt a:b.txt
q rn "$root/collide-rev.rar" nmfile nm dup2 dup.txt dup1 dup.txt

# Link entries (stored as links with -ol and -oh) beside plain files: a hard link, symbolic links
# to a file, to a folder and to a place outside; then archives whose hard link names an entry the
# archive lacks, an entry that is itself a link, or itself.
mkdir -p "$root/links-src/folder"
cd "$root/links-src"
printf 'hello' >file.txt
ln file.txt hardlink.txt
ln -s file.txt symlink.txt
ln -s folder dirlink
printf 'inner' >folder/in.txt
printf 'plain!' >plain.txt
ln -s ../../outside.txt escape.txt
q a -ol -oh "$root/links.rar" file.txt hardlink.txt symlink.txt dirlink folder plain.txt escape.txt
# Two files alike, the second stored as a reference to the first.
cp "$src/random.bin" first.bin
cp "$src/random.bin" second.bin
q a -oi1:1 "$root/copies.rar" first.bin second.bin
q a -oh "$root/orphan.rar" file.txt hardlink.txt
q d "$root/orphan.rar" file.txt
q a -ol -oh "$root/chain.rar" file.txt hardlink.txt symlink.txt
q d "$root/chain.rar" file.txt
q rn "$root/chain.rar" symlink.txt file.txt
q a -oh "$root/self.rar" file.txt hardlink.txt
q d "$root/self.rar" file.txt
q rn "$root/self.rar" hardlink.txt file.txt

# A hard link whose path is stored twice before it (the first renamed to it afterwards): it names
# the later one, the file that unpacking in order leaves at that path. A hard link in a volume set.
# A symbolic link whose target is longer than the 2047 characters the library keeps of one.
mkdir -p "$root/dup-src"
cd "$root/dup-src"
printf 'hello' >other.txt
q a "$root/duplink.rar" other.txt
printf 'world' >file.txt
ln file.txt hardlink.txt
q a -oh "$root/duplink.rar" file.txt hardlink.txt
q rn "$root/duplink.rar" other.txt file.txt
cp "$src/random.bin" first.bin
ln first.bin second.bin
q a -m0 -v100k -oh "$root/linkvol.rar" first.bin second.bin
ln -s "$(printf 'y%.0s' $(seq 2048))" long.txt
q a -ol "$root/longlink.rar" long.txt

# An archive of the older format, made by RAR itself.
cp "$here/fixtures/rar4-unicode-names.rar" "$root/"
