#!/usr/bin/env bash
# Fixtures of the delete tests that only Linux tools make: a tree holding links to a full folder
# and to a file outside it, and a ZIP archive made by the real zip tool. Made fresh on every run; the drives
# beside the sandbox come from the shared script.
set -euo pipefail
: "${KORV_SANDBOX_HOST:?}"
root=$KORV_SANDBOX_HOST/oper-delete-fixtures
rm -rf "$root"
mkdir -p "$root/outside/inner" "$root/linked/sub" "$root/zipsrc/dir"
printf 'keep me' >"$root/outside/keep.txt"
printf 'inner' >"$root/outside/inner/deep.txt"
printf 'own' >"$root/linked/own.txt"
printf 'sub' >"$root/linked/sub/sub.txt"
printf 'own two' >"$root/linked/own2.txt"
ln -s ../outside "$root/linked/link-dir"
ln -s ../outside/keep.txt "$root/linked/link-file.txt"
printf 'entry one' >"$root/zipsrc/one.txt"
printf 'entry two' >"$root/zipsrc/dir/two.txt"
(cd "$root/zipsrc" && zip -q -r ../pack.zip one.txt dir)
cp "$root/pack.zip" "$root/gone.zip"
rm -rf "$root/zipsrc"
bash "$(dirname "${BASH_SOURCE[0]}")/../support/setup-drives.sh"
