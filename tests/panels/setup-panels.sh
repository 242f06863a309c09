#!/usr/bin/env bash
# A ZIP archive made by Python's zipfile, for the information lines of an archive entry.
set -euo pipefail
: "${KORV_SANDBOX_HOST:?}"
root=$KORV_SANDBOX_HOST/panel-fixtures
rm -rf "$root"
mkdir -p "$root"
/usr/bin/python3 - "$root/box.zip" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr(zipfile.ZipInfo("dir/a.txt", (2024, 3, 1, 12, 0, 0)), b"x" * 1536)
PY
