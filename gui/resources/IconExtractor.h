#pragma once
// The ways to the icons of files, file types, shell items and the shell library. Each answers a
// Result and fills the Icons asked for (either may be null, not both); nothing is thrown. Shell
// calls run on the calling thread, which must have initialised COM for the icon-handler routes.
#include "foundation/InShellFolder.h"
#include "foundation/ItemIdList.h"
#include "foundation/Result.h"
#include "foundation/String.h"

class Icon;

class IconExtractor {
public:
  // Icon number index of the system's shell32.dll, small or big.
  static void ExtractFromShellDll(Result& out, int index, Icon& icon, bool small);
  // The icons the shell shows for a file of that name (the file need not exist).
  static void ExtractIconsForFile(Result& out, const wchar_t* name, Icon* small, Icon* big);
  // Icon number index of an executable, library or icon file; index 0 when that fails and
  // fallback is set.
  static void ExtractIconsFromFile(Result& out, const wchar_t* path, int index, Icon* small, Icon* big, bool fallback);
  // The file and icon index in a command or icon-location text ("file,index", quoted forms).
  static void ExtractIconPath(Result& out, const wchar_t* text, String& path, int& index);
  // The icons of a file type (extension without the dot) as the registry gives them.
  static void ExtractDefaultIconsForFile(Result& out, const wchar_t* extension, Icon* small, Icon* big);
  // The icons of a shell item of folder.
  static void ExtractIconsByPidl(Result& out, InShellFolder& folder, const ItemIdList& item, const wchar_t* name,
                                 Icon* small, Icon* big);

  // The system's shell32.dll by full path.
  static String ShellDllPath();
};
