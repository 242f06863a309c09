#!/usr/bin/env bash
# Links for the copy-target identity test (Windows programs cannot make them under Wine): a
# source folder, a link to it from beside it and a link to a folder outside. Made fresh each run.
set -euo pipefail
: "${KORV_SANDBOX_HOST:?}"
root=$KORV_SANDBOX_HOST/identity
rm -rf "$root"
mkdir -p "$root/src/inner" "$root/other" "$root/outside"
printf 'f' >"$root/src/f.txt"
ln -s ../src "$root/other/to-src"
ln -s ../outside "$root/other/to-outside"
