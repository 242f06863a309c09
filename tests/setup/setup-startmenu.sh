#!/usr/bin/env bash
# A Programs folder for the Start Menu browser's tests: two folders, one below another, a file,
# and a link from Linux that leads back to the Programs folder itself.
set -Eeuo pipefail
: "${KORV_SANDBOX_HOST:?}"
programs=$KORV_SANDBOX_HOST/setup-startmenu/Programs
rm -rf "$KORV_SANDBOX_HOST/setup-startmenu"
mkdir -p "$programs/Tools" "$programs/Games/Cards"
echo x > "$programs/readme.txt"
ln -s .. "$programs/Tools/Loop"
