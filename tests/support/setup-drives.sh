#!/usr/bin/env bash
# The tests' drives beside S:, made in this tree's own Wine prefix (never in another one):
#   T:  a folder on /dev/shm - another Linux file system than S:, so a move between S: and T:
#       cannot be a rename;
#   U:  the sandbox's own folder under a second letter - the same files as S: under other names;
#   V:  a tmpfs of 1 MiB, for a full disk; made only where this process may mount (it stays
#       mounted for later runs), else the letter is absent and the tests that need it skip.
#   W:  a folder of its own inside the sandbox, which holds nothing but what its test makes: Wine's
#       folder browse dialog lists every folder of each level on its way down, which on S: (as
#       full as the tree's history made it) took minutes.
# Run by scripts/wine-run before it starts a server session (Wine lists the letters that exist by
# then) and by a test's SETUP script (or sourced from one); safe to run often and from tests side by
# side.
set -Eeuo pipefail
trap 'echo "setup-drives: \"$BASH_COMMAND\" failed with status $? (line $LINENO)" >&2' ERR
: "${KORV_SANDBOX_HOST:?}"
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
wdir=$(cd "$KORV_SANDBOX_HOST/.." && pwd)
prefix=$wdir/prefix

# The first program of a tree makes its prefix; the letters go into that one.
[ -f "$prefix/.korv-ready-links" ] || KORV_WINE_DIR=$wdir "$root/scripts/wine-run" --up
shm=/dev/shm/korv-$(printf '%s' "$wdir" | sha1sum | cut -c1-12)

exec 8>"$wdir/.drives.lock"
flock 8
mkdir -p "$shm/drive" "$shm/full" "$wdir/sandbox/own-drive"

# A letter is only (re)made when it is missing or points elsewhere: a test of another process
# may be using it at this moment.
letter() {
  local link=$prefix/dosdevices/$1 target=$2
  [ "$(readlink "$link" 2>/dev/null || true)" = "$target" ] || ln -sfn "$target" "$link"
}
letter t: "$shm/drive"
letter u: "$wdir/sandbox"
letter w: "$wdir/sandbox/own-drive"
if mountpoint -q "$shm/full" || mount -t tmpfs -o size=1m,mode=0777 tmpfs "$shm/full" 2>/dev/null; then
  letter v: "$shm/full"
else
  rm -f "$prefix/dosdevices/v:"
fi
flock -u 8
