#!/usr/bin/env bash
# make-files.sh COUNT [NAME]: the directory of COUNT empty files that the folder benchmarks list
# (bench-folders-COUNT, or NAME-COUNT for a benchmark that changes its copy), made on
# the Linux side below the sandbox (drive S:) - making that many files one by one through Wine
# takes time that grows with the square of the count. A marker file says the directory is
# complete; a complete directory is left as it is.
set -euo pipefail
count=$1
name=${2:-bench-folders}
source "$(dirname "${BASH_SOURCE[0]}")/../data-dir.sh"
data_dir "$name-$count"
cd "$dir"
# Names as the benchmarks expect them: file-NNNNNN.txt for every third, .dat for the others.
seq 0 $((count - 1)) | awk '{ printf "file-%06d.%s\n", $1, ($1 % 3) ? "dat" : "txt" }' | xargs touch
data_done
