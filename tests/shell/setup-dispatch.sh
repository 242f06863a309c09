#!/usr/bin/env bash
# Archives for the dispatch tests, made by Python's zipfile: a ZIP with one folder and one file,
# and a file named .zip that holds no archive.
set -euo pipefail
: "${KORV_SANDBOX_HOST:?}"
root=$KORV_SANDBOX_HOST/dispatch-fixtures
rm -rf "$root"
mkdir -p "$root"
/usr/bin/python3 - "$root" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1] + "/box.zip", "w") as z:
    z.writestr(zipfile.ZipInfo("dir/b.txt", (2024, 3, 1, 12, 0, 0)), b"x" * 100)
    z.writestr(zipfile.ZipInfo("a.txt", (2024, 3, 1, 12, 0, 0)), b"y" * 100)
with open(sys.argv[1] + "/broken.zip", "wb") as f:
    f.write(b"PK\x03\x04" + b"\x00" * 40 + b"not an archive at all")
PY
