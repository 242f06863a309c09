#pragma once
// Names that come from an FTP server are data. A name that could make a path mean something else
// - a separator, "." or "..", a drive colon, a control character - never becomes an item, nor one
// that Windows cannot hold as a file - a device ("NUL", "COM1.txt"), a wildcard or another
// reserved character, a trailing dot or blank - since a copy of it could land on a device or on
// another file. Names given to the operations are checked the same way, so no remote call is
// redirected to another path and no later copy can leave its target folder.
#include "foundation/Result.h"
#include "foundation/String.h"

bool IsSafeFtpName(const wchar_t* name);
// Whether the name is safe; a refused one fills out with an error naming it.
bool CheckFtpName(Result& out, const wchar_t* name);

// The full path on the server ("/pub/a/b") of a path below the session's start directory
// (backslashes, as FolderFtpFd::RemotePath_Get makes it; empty: the start directory itself). An
// empty start directory is the root; the root's own path is "/". The session's commands name full
// paths: a listing leaves the session in the folder it listed.
String FtpFullPath(const wchar_t* relativePath, const String& startDirectory);
