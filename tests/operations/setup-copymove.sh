#!/usr/bin/env bash
# The copy and move tests' links (Windows programs cannot make them under Wine): a chain with a
# link back to one of its own folders and one to a folder outside it, a tree with a link to where
# its copy goes, a project with a link to a folder beside it; then the extra drives and the case
# twins of setup-case-twins.sh.
set -euo pipefail
: "${KORV_SANDBOX_HOST:?}"
root=$KORV_SANDBOX_HOST/copymove-links
rm -rf "$root"
mkdir -p "$root/chain/a/b" "$root/outside"
printf 'one' >"$root/chain/a/one.txt"
printf '0123456789' >"$root/outside/ten.txt"
ln -s ../../a "$root/chain/a/b/up"
ln -s ../../../outside "$root/chain/a/b/out"
# A link to the folder a copy of ahead/a into made makes: nothing is there until the copy runs.
mkdir -p "$root/ahead/a/b" "$root/made"
printf 'one' >"$root/ahead/a/one.txt"
ln -s ../../../made/a "$root/ahead/a/b/into"
# A project holding a link to a folder beside its own, for a move to another file system.
mkdir -p "$root/p/src/Proj/sub" "$root/p/shared/inner"
printf 'main' >"$root/p/src/Proj/main.txt"
printf 'sub' >"$root/p/src/Proj/sub/s.txt"
printf 'keep' >"$root/p/shared/keep.txt"
printf 'deep' >"$root/p/shared/inner/deep.txt"
ln -s ../../shared "$root/p/src/Proj/lib"
# A link chosen itself, to the same folder from anywhere.
ln -s "$root/p/shared" "$root/p/alias"
bash "$(dirname "${BASH_SOURCE[0]}")/../support/setup-drives.sh"
bash "$(dirname "${BASH_SOURCE[0]}")/setup-case-twins.sh"
