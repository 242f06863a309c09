#!/usr/bin/env bash
# A ZIP made by Python's zipfile as a user gets one: a text entry, and an entry of a type that no
# program of any prefix is registered for.
set -euo pipefail
: "${KORV_SANDBOX_HOST:?}"
root=$KORV_SANDBOX_HOST/panelkeys-fixtures
rm -rf "$root"
mkdir -p "$root"
/usr/bin/python3 - "$root" <<'PY'
import os, sys, zipfile
root = sys.argv[1]
with zipfile.ZipFile(os.path.join(root, "plain.zip"), "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("top.txt", "top line\nsecond line\n")
    z.writestr("orphan.kvnone", "nobody opens this\n")
PY
