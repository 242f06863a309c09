#!/usr/bin/env bash
# Symbolic links for the folder tests (Windows programs cannot make them under Wine): a folder
# with a file, a link to a full folder outside it and a link to a file. Made fresh on every run.
set -euo pipefail
: "${KORV_SANDBOX_HOST:?}"
root=$KORV_SANDBOX_HOST/folders-links
rm -rf "$root"
mkdir -p "$root/outside" "$root/tree/sub"
printf '12345' >"$root/tree/five.txt"
printf '1234567' >"$root/tree/sub/seven.txt"
printf '0123456789' >"$root/outside/ten.txt"
printf '0123456789' >"$root/outside/ten2.txt"
ln -s ../outside "$root/tree/link-dir"
ln -s ../outside/ten.txt "$root/tree/link-file"
# A second tree whose links the deletion test removes.
mkdir -p "$root/outside-del/full" "$root/deleting"
printf 'keep' >"$root/outside-del/full/keep.txt"
printf 'keep' >"$root/outside-del/file.txt"
ln -s ../outside-del/full "$root/deleting/link-dir"
ln -s ../outside-del/file.txt "$root/deleting/link-file"
# A link to an empty folder, whose removal the system could turn into removing the folder.
mkdir -p "$root/outside-del/empty"
ln -s ../outside-del/empty "$root/deleting/link-empty"
# A chain with a link back to one of its own folders, and one to a folder outside it.
mkdir -p "$root/chain/a/b"
ln -s ../../a "$root/chain/a/b/up"
ln -s ../../../outside "$root/chain/a/b/out"

# The drives beside the sandbox: another file system (T:) and the sandbox under a second letter (U:).
bash "$(dirname "${BASH_SOURCE[0]}")/../support/setup-drives.sh"

# The table of link spellings, for a name given in another case.
bash "$(dirname "${BASH_SOURCE[0]}")/../support/setup-link-spellings.sh" spellings-folders
