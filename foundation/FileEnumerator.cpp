/*
 * Lists a local folder one entry per call. Open stores the search pattern and goes on to Reset,
 * which checks that the folder exists; the search itself starts only in the first Next. Opened,
 * Started and Finished carry the state between calls, and once Finished is set Next keeps failing
 * until Reset or Open.
 */
#include "foundation/FileEnumerator.h"

#include "foundation/FileSystem.h"
#include "foundation/Path.h"

void IFileEnumerator::Open(Result& out, const wchar_t* folder, const wchar_t* mask) {
  Close();
  if (!folder || !*folder) {
    out = Result(L"");
    return;
  }
  Folder.Assign(folder);
  RemoveTrailingBackslash(Folder);
  Mask.Assign(mask);
  Pattern = Folder;
  AppendBackslash(Pattern);
  // Folder "C:\Data" with mask "*.txt" gives "C:\Data\*.txt"; without a mask it gives "C:\Data\*".
  Pattern.Append(Mask.IsEmpty() ? L"*" : Mask.Text());
  out = Result::Success();
}

void FileEnumerator::Open(Result& out, const wchar_t* folder, const wchar_t* mask) {
  Close();
  IFileEnumerator::Open(out, folder, mask);
  if (out.status != Result::StatusSuccess) {
    out = Result(L"");
    return;
  }
  Reset(out);
}

void FileEnumerator::Close() {
  FindHandle.Close();
  Started = false;
  Opened = false;
  Finished = false;
}

void FileEnumerator::Reset(Result& out) {
  FindHandle.Close();
  Started = false;
  Finished = false;
  // Checked here so that a missing folder fails with a system error, while Next reports any failed
  // search as a plain end.
  if (PathAttributes(Folder.Text()) == INVALID_FILE_ATTRIBUTES) {
    DWORD code = GetLastError();
    Close();
    // A failure must never read as success, even when the system left no error code.
    out.FromWin32Error(code != 0 ? code : ERROR_PATH_NOT_FOUND);
    return;
  }
  Opened = true;
  out = Result::Success();
}

void FileEnumerator::Next(Result& out, FileDirInfo* entry) {
  for (;;) {
    if (!Opened || Finished) {
      out = Result::Error();
      return;
    }
    if (!Started) {
      Started = true;
      // FindFirstFileW already delivers an entry, so this pass must not call FindNextFileW as
      // well.
      FindHandle.Attach(FindFirstFileW(Pattern.Text(), &FindData));
      if (!FindHandle.IsOpen()) {
        Finished = true;
        out = Result::Error();
        return;
      }
    } else if (!FindNextFileW(FindHandle.Get(), &FindData)) {
      FindHandle.Close();
      Finished = true;
      out = Result::Error();
      return;
    }
    const wchar_t* name = FindData.cFileName;
    // Only the exact names "." and ".." are passed over; ".git" and "..." are delivered.
    if (name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0))) continue;
    if (entry) entry->Assign(&FindData);
    out = Result::Success();
    return;
  }
}
