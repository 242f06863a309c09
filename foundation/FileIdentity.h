#pragma once
// Which file or directory a path names, however it is spelled: another drive letter for the same
// folder, other letter case, a link on the way (a link has the identity of what it points to).
// Two paths name the same item when the volume serial and the file index of handles opened on
// them agree. Copy, move and rename ask it before they write over an item they might be reading.
#include <windows.h>

#include <cstdint>

#include "foundation/Result.h"
#include "foundation/String.h"

class FileIdentity {
public:
  // Reads the identity of the item at path (links followed). False, with the system's error,
  // when the path cannot be opened; the identity is then unknown.
  bool Read(Result& out, const wchar_t* path);
  // The same from a handle the caller opened.
  bool Read(Result& out, HANDLE handle);
  // The identity of the item at path, unknown when it cannot be read.
  static FileIdentity Of(const wchar_t* path);

  bool IsKnown() const { return _known; }
  // Both known and naming the same item.
  bool SameAs(const FileIdentity& other) const;
  // Whether two paths name the same existing item; false when either cannot be read.
  static bool SamePath(const wchar_t* a, const wchar_t* b);

  uint32_t Volume_Get() const { return _volume; }
  uint64_t Index_Get() const { return _index; }

private:
  bool _known = false;
  uint32_t _volume = 0;
  uint64_t _index = 0;
  // The path the handle resolves to; compared only under Wine (see SameAs).
  String _finalPath;
};

// Deletes the file at path only while it is still the file of identity: opened, compared and
// marked for deletion through one handle, so a file that took the name meanwhile (another task's
// finished work) is never deleted in its place. False, with nothing deleted, when path names
// another item or cannot be opened; out then says why.
bool DeleteFileIfSame(Result& out, const wchar_t* path, const FileIdentity& identity);

// The path that an open handle resolves to (links followed), without the "\\?\" prefix; empty
// when the system cannot tell.
String FinalPathOfHandle(HANDLE handle);
// The same for a path, opened for its attributes only (folders too).
String FinalPathOf(const wchar_t* path);
