#!/usr/bin/env bash
# Folders the uninstaller must not enter through a link: removal-link-case/Korvane/Settings leads
# to removal-link-target, which holds a settings file of its own, and
# removal-link-empty/Korvane/Settings to an empty folder, which Wine's RemoveDirectoryW on the link
# would delete.
set -euo pipefail
base=$KORV_SANDBOX_HOST
mkdir -p "$base/removal-link-target" "$base/removal-link-case/Korvane"
printf 'settings behind a link\r\n' > "$base/removal-link-target/Default.cfg"
ln -sfn ../../removal-link-target "$base/removal-link-case/Korvane/Settings"
mkdir -p "$base/removal-link-empty-target" "$base/removal-link-empty/Korvane"
ln -sfn ../../removal-link-empty-target "$base/removal-link-empty/Korvane/Settings"
# The installation folder itself reached through a link: removal-via-link leads to removal-real.
mkdir -p "$base/removal-real"
ln -sfn removal-real "$base/removal-via-link"
# The settings folder under the application data reached through a link: the test points the
# uninstaller's application-data folder at removal-appdata-link, which leads to
# removal-appdata-target.
mkdir -p "$base/removal-appdata-target/KorvaneRemovalTest"
printf 'settings of the linked application data\r\n' > "$base/removal-appdata-target/KorvaneRemovalTest/Default.cfg"
ln -sfn removal-appdata-target "$base/removal-appdata-link"
# A carried file that is a link from Linux into the sentinel folder, which the tests check is
# untouched.
mkdir -p "$base/removal-filelink/Korvane"
ln -sfn ../../sentinel/keep.txt "$base/removal-filelink/Korvane/License.txt"
# A Start Menu group of the prefix reached through a link into the sandbox.
programs="$(dirname "$base")/prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
mkdir -p "$base/removal-group-target"
if [ -d "$(dirname "$base")/prefix/drive_c" ]; then
  mkdir -p "$programs"
  ln -sfn "$base/removal-group-target" "$programs/KorvaneRemovalTest Linked"
fi
# A plain settings folder under the application data whose settings file is a link to a file
# outside it (Wine's DeleteFileW on the link would delete that file).
mkdir -p "$base/removal-appdata-filelink/KorvaneRemovalTest" "$base/removal-appdata-filelink-target"
printf 'settings a link leads to\r\n' > "$base/removal-appdata-filelink-target/Default.cfg"
ln -sfn ../../removal-appdata-filelink-target/Default.cfg "$base/removal-appdata-filelink/KorvaneRemovalTest/Default.cfg"
# The table of link spellings, each row also an installation whose record names its entry.
bash "$(dirname "${BASH_SOURCE[0]}")/../support/setup-link-spellings.sh" spellings-removal
