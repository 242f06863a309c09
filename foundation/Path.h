#pragma once
// Paths are plain wide texts with the backslash as separator; these are the text operations on
// them. None of them fails: bad input gives empty texts, false or -1. Null counts as empty.
#include "foundation/String.h"

// The text before the last backslash. False and empty when there is none, or when it is the
// second character of a path that starts with a backslash (a bare \\server).
bool GetParentDir(String& out, const wchar_t* path);
String GetParentDir(const wchar_t* path);

// The text after the last backslash (empty when the path ends with one), or the whole path when
// it has none. False and empty when a colon comes after the last backslash ("C:", "C:x").
bool ExtractFileName(String& out, const wchar_t* path);
String GetFileName(const wchar_t* path);

// The file name without its extension (the text up to the name's last dot). False only for an
// empty path.
bool ExtractFileTitle(String& out, const wchar_t* path);

// Index of the first character after the name's last dot; -1 when the name has no dot or the path
// is shorter than 2 characters.
int FindExtension(const wchar_t* path);
// The extension without the dot (empty when the path ends with a dot); false when there is none.
bool ExtractExtension(const wchar_t* path, String& out);

// One backslash at the end of a non-empty path that has none.
void AppendBackslash(String& path);
// Its reverse: drops one backslash at the end of the path.
void RemoveTrailingBackslash(String& path);
// path + "\" + part with exactly one backslash between; an empty path becomes the part.
void AppendPathPart(String& path, const wchar_t* part);
// dir, a backslash when dir is not empty and has none, then name.
void CombinePath(const wchar_t* dir, const wchar_t* name, String& out);
// The full path of name in the system folder (where system libraries are loaded from by full
// path); empty when the folder cannot be read.
String SystemFolderFile(const wchar_t* name);
String CombinePath(const wchar_t* dir, const wchar_t* name);
// Puts dir in front of a relative path with exactly one backslash between.
void PrependPath(String& path, const wchar_t* dir);
// name + "." + ext when both are not empty.
void AppendExtension(String& name, const wchar_t* ext);

// "C:" or "C:\" (any letter A-Z, a-z).
bool IsRootOfDrive(const wchar_t* path);
// Longer than 2 characters and starting with two backslashes.
bool IsUncPath(const wchar_t* path);
// A UNC path with no further backslash: \\server.
bool IsUncServer(const wchar_t* path);

// Splitting of a command line whose program is quoted: the text between the first quote and the
// next one (or everything after a lone opening quote); a text without an opening quote unchanged.
String RemoveQuotes(const String& text);
// Everything after the program's closing quote, trimmed of blanks; empty when the text does not
// start with a quoted program.
String ExtractCommandLineArgs(const String& commandLine);
