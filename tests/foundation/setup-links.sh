#!/usr/bin/env bash
# Symbolic links for the tests of deletion and temporary-folder clean-up. Windows programs cannot
# make them under Wine (CreateSymbolicLinkW creates nothing), so they are made here, on the Linux
# side, below the sandbox (drive S:). Every run starts from fresh trees.
set -euo pipefail
: "${KORV_SANDBOX_HOST:?}"
root=$KORV_SANDBOX_HOST/h5b-links
rm -rf "$root"
mkdir -p "$root/targets/full" "$root/targets/empty" "$root/targets/deadfull"
echo keep >"$root/targets/full/keep.txt"
echo keep >"$root/targets/file.txt"
echo keep >"$root/targets/deadfull/keep.txt"

# A tree with a file, a subfolder and links to a full folder, an empty folder and a file; one
# copy for the direct delete, one for the recycle bin.
for t in direct recycle; do
  tree=$root/$t/tree
  mkdir -p "$tree/sub"
  echo a >"$tree/a.txt"
  echo b >"$tree/sub/b.txt"
  ln -s ../../targets/full "$tree/link-full"
  ln -s ../../targets/empty "$tree/link-empty"
  ln -s ../../targets/file.txt "$tree/link-file"
  ln -s ../../../targets/full "$tree/sub/link-deep"
done

# A path that is itself a link to a folder, for removing a tree or folder given as a link.
ln -s targets/full "$root/alias-full"
ln -s targets/empty "$root/alias-empty"
ln -s targets/file.txt "$root/alias-file"
ln -s targets/empty "$root/alias-recycle"

# Files kept as links for the replace and the settings save: to a file beside the targets, to a
# file on T: (below, once the drive stands) and to nothing.
echo keep >"$root/targets/replaced.bin"
ln -s targets/replaced.bin "$root/alias-replaced"
echo old >"$root/targets/Default.cfg"
ln -s targets/Default.cfg "$root/alias-settings.cfg"
ln -s targets/missing.cfg "$root/dangling-settings.cfg"

# Case twins whose pair is gone: d (holding a file) and an empty e stand where D and E were
# named, a.txt where A.txt was; Wine's lookups of the gone names find them.
mkdir -p "$root/twins/d" "$root/twins/e"
echo keep >"$root/twins/d/keep.txt"
echo keep >"$root/twins/a.txt"

# The temporary folder of the instance tests: a dead instance's folder with a link inside.
mkdir -p "$root/temp/KorvTestH5b/DEADBEEF"
echo x >"$root/temp/KorvTestH5b/DEADBEEF/left.txt"
ln -s ../../../targets/deadfull "$root/temp/KorvTestH5b/DEADBEEF/link-dead"

# The drives beside the sandbox: another file system (T:) and the sandbox under a second letter (U:).
bash "$(dirname "${BASH_SOURCE[0]}")/../support/setup-drives.sh"
other=$(readlink "$KORV_SANDBOX_HOST/../prefix/dosdevices/t:")
rm -rf "$other/h5b-links"
mkdir -p "$other/h5b-links"
echo keep >"$other/h5b-links/replaced.bin"
echo old >"$other/h5b-links/Default.cfg"
ln -s "$other/h5b-links/replaced.bin" "$root/across-replaced"
ln -s "$other/h5b-links/Default.cfg" "$root/across-settings.cfg"

# The table of link spellings every way of removing, moving and replacing a file is run over.
bash "$(dirname "${BASH_SOURCE[0]}")/../support/setup-link-spellings.sh" spellings-system
