#!/usr/bin/env bash
# setup-link-spellings.sh SET: the spellings of LinkSpellings.h, entries that are links or reach
# one, made on the Linux side below the sandbox (S:\SET), each beside the file it leads to
# ("victim"), which the tests check is whole after every way of removing, moving or replacing the
# entry. Each test program has a set of its own (they run side by side); fresh each run.
set -euo pipefail
: "${KORV_SANDBOX_HOST:?}"
root=$KORV_SANDBOX_HOST/${1:?which set}
rm -rf "$root"
mkdir -p "$root"
cd "$root"
victim() { mkdir -p "$(dirname "$1")"; printf 'victim\n' >"$1"; }

# A link beside its target whose name differs only in letter case.
mkdir case
victim case/license.txt
ln -s license.txt case/License.txt

# Through a folder link (d leads to X), where X's entry leads to the same name in D: the path
# via\d\License.txt differs from via\D\License.txt only in case.
mkdir -p via/X
victim via/D/License.txt
ln -s X via/d
ln -s ../D/License.txt via/X/License.txt

# Names ending in a dot or a blank: the system's path rules reach License.txt instead.
mkdir dot blank
victim dot/License.txt
printf 'dotted\n' >dot/License.txt.
victim blank/License.txt
printf 'blank\n' >"blank/License.txt "

# Folders ending in a dot or a blank, each beside the folder without it: the system's path rules
# reach the other folder's License.txt.
mkdir "middot." "midblank "
victim middot/License.txt
printf 'dotted\n' >"middot./License.txt"
victim midblank/License.txt
printf 'blank\n' >"midblank /License.txt"

# A link to a file more than 1,024 characters deep: the system cannot say where it lies.
deep=deep/t
for i in $(seq 1 12); do deep=$deep/$(printf 'level%02d_%0100d' "$i" 0); done
victim "$deep/License.txt"
ln -s "$root/$deep/License.txt" deep/License.txt

# A link named by a path written with "/".
victim slash-target/License.txt
mkdir slash
ln -s ../slash-target/License.txt slash/License.txt

# Beside the installation folder Korvane, KORVANE leads to a folder outside it, and KorVane is
# another's folder.
mkdir -p korvane/Korvane
victim korvane-target/Gdiplus.dll
ln -s ../korvane-target korvane/KORVANE
victim korvane/KorVane/Gdiplus.dll
