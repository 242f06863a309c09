#pragma once
// The checks of what the user types as the installation folder and the Start Menu folder: both
// become paths the setup creates and writes into, so only plain names are taken.
#include "foundation/String.h"

namespace setup {

class InstallPaths {
public:
  // True for an absolute path of plain names, "X:\..." or "\\server\share\...", with canonical
  // set to its full form without a trailing backslash. Relative paths, "." and ".." parts, empty
  // parts, names the system would change (trailing dots or blanks) and invalid characters fail.
  static bool CanonicalFolder(const String& typed, String& canonical);
  // A folder that must never take the installation: a drive or share root, the Windows and system
  // folders and every special folder of the shell.
  static bool IsReservedFolder(const String& canonical);
  // A folder on a share ("\\server\share\...") or on a drive mapped to one: the uninstaller
  // removes only from local disks, so the installation is not put there.
  static bool IsNetworkFolder(const String& canonical);
  // A folder that exists and holds anything.
  static bool IsNonEmptyFolder(const String& path);
  // A name below the Start Menu's Programs folder: plain names joined by backslashes, without
  // ".", "..", ":", a leading backslash, empty parts or characters invalid in names.
  static bool IsPlainStartMenuName(const String& name);
};

}  // namespace setup
