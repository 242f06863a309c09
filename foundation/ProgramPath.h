#pragma once
// Where a program button's program is: its text cut to start at the drive letter, or a bare name
// looked up in the Windows folder, then the system folder. Programs run only by such a full path,
// never through the shell's search, which would look in the current folder first.
#include "foundation/Result.h"
#include "foundation/String.h"
#include "foundation/Strings.h"

// path gets the text that names the program (the cut or joined text, or text unchanged when no
// folder holds the name); true when path names an existing file.
bool ResolveProgramPath(const String& text, String& path);
// The name a person knows the program by: the file name of what text names, without its folder,
// quotes or arguments ("Notepad.exe" for "C:\Windows\Notepad.exe").
String ProgramName(const String& text);
// The same for running: a program found nowhere is an error naming the text.
void FindProgram(Result& out, const String& text, String& path);
// True for an absolute file-system path: "X:\..." or "\\server\...".
bool IsAbsoluteFilePath(const String& path);
// The arguments of a command line, each in double quotes and one space apart; backslashes before
// a closing quote are doubled, so "C:\" stays one argument.
String QuoteArguments(const Strings& arguments);
