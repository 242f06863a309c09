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

  // The text after a quoted program path, without blanks at its ends; empty when the command line
  // does not begin with a quote. No argument changes what the program does.
  const StringT<wchar_t>& Arguments_Get() const { return _arguments; }
  // The program file's name, and that name without its extension.
  const StringT<wchar_t>& FileName_Get() const { return _fileName; }
  const StringT<wchar_t>& FileTitle_Get() const { return _fileTitle; }

  static StringT<wchar_t> ArgumentsOf(const wchar_t* commandLine);
  // The part after the last backslash; the whole path when it has neither backslash nor colon;
  // empty when a colon comes after the last backslash or the path ends with a backslash.
  static StringT<wchar_t> FileNameOf(const wchar_t* path);
  // name without the text from its last "." on.
  static StringT<wchar_t> FileTitleOf(const wchar_t* name);

  // The folder part of a file path: everything before its last backslash or slash; empty when the
  // path has none.
  static StringT<wchar_t> FolderOf(const wchar_t* path);

private:
  StringT<wchar_t> _text;
  StringT<wchar_t> _programPath;
  StringT<wchar_t> _programFolder;
  StringT<wchar_t> _arguments;
  StringT<wchar_t> _fileName;
  StringT<wchar_t> _fileTitle;
};
