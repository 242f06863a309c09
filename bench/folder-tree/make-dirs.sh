#!/usr/bin/env bash
# make-dirs.sh COUNT: a directory of COUNT empty subdirectories (bench-subfolders-COUNT) below the
# sandbox (drive S:), made on the Linux side: Wine's CreateDirectoryW takes seconds per thousand.
# A marker file says the directory is complete; a complete directory is left as it is.
set -euo pipefail
count=$1
source "$(dirname "${BASH_SOURCE[0]}")/../data-dir.sh"
data_dir "bench-subfolders-$count"
cd "$dir"
seq 0 $((count - 1)) | awk '{ printf "folder-%06d\n", $1 }' | xargs mkdir
data_done
