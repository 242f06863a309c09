#!/usr/bin/env bash
# The copy and move tests' links (Windows programs cannot make them under Wine): a chain with a
# link back to one of its own folders and one to a folder outside it, a tree with a link to where
# its copy goes; then the extra drives.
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
bash "$(dirname "${BASH_SOURCE[0]}")/../support/setup-drives.sh"
