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
