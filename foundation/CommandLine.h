#pragma once
// The program's command line and its folder. The folder comes from the module's own path rather
// than from the command text, which may name the program without quotes, without a folder, or
// with arguments that look like part of a path.
#include "foundation/String.h"

class CommandLine {
public:
  CommandLine();

  // The whole command line as the system gave it (GetCommandLineW).
  const StringT<wchar_t>& Text_Get() const { return _text; }
  // The full path of the program file.
  const StringT<wchar_t>& ProgramPath_Get() const { return _programPath; }
  // The folder of the program file, without a trailing backslash ("C:" for a program at a drive
  // root).
  const StringT<wchar_t>& ProgramFolder_Get() const { return _programFolder; }

  // The folder part of a file path: everything before its last backslash or slash; empty when the
  // path has none.
  static StringT<wchar_t> FolderOf(const wchar_t* path);

private:
  StringT<wchar_t> _text;
  StringT<wchar_t> _programPath;
  StringT<wchar_t> _programFolder;
};
