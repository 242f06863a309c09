#!/usr/bin/env bash
# Case twins for the copy, move and delete tests: entries whose names differ in letter case alone,
# side by side as the host's file system keeps them (Windows programs cannot make them under Wine,
# whose lookups match names without case). On the sandbox and on T:, fresh every run; expects the
# tests' drives to be made already.
set -euo pipefail
: "${KORV_SANDBOX_HOST:?}"
other=$(readlink "$KORV_SANDBOX_HOST/../prefix/dosdevices/t:")
sandbox=$KORV_SANDBOX_HOST/case-twins
across=$other/case-twins
rm -rf "$sandbox" "$across"
# Folders D and d, files A.txt and a.txt: one of each pair is deleted.
for row in bin-dirs good-dirs; do
  mkdir -p "$sandbox/$row/D" "$sandbox/$row/d"
  printf 'upper D' >"$sandbox/$row/D/f.txt"
  printf 'lower d' >"$sandbox/$row/d/f.txt"
done
for row in bin-files good-files; do
  mkdir -p "$sandbox/$row"
  printf 'upper' >"$sandbox/$row/A.txt"
  printf 'lower' >"$sandbox/$row/a.txt"
done
# On T:, whose bin takes no folder: D is deleted for good after the question.
mkdir -p "$across/asked/D" "$across/asked/d"
printf 'upper D' >"$across/asked/D/f.txt"
printf 'lower d' >"$across/asked/d/f.txt"
# A.txt copied or moved into a folder holding A.txt and a.txt.
for row in copy move move-across; do
  target=$sandbox/$row/out
  [ "$row" = move-across ] && target=$across/$row/out
  mkdir -p "$sandbox/$row/src" "$target"
  printf 'new' >"$sandbox/$row/src/A.txt"
  printf 'old' >"$target/A.txt"
  printf 'lower' >"$target/a.txt"
done
