#pragma once
// The new content of a file, written beside it and put in its place only when complete: the
// caller writes a temporary file next to the target, then Commit flushes it to the disk and
// replaces the target with it (or moves it there when there is no target yet). A failed write or
// replace leaves the old file as it was and deletes the temporary file. The one exception is a
// replace that the system reports as half done (ERROR_UNABLE_TO_MOVE_REPLACEMENT: the old file is
// gone; ERROR_UNABLE_TO_MOVE_REPLACEMENT_2: it sits under another name; a scanner holding the
// fresh file open is the usual cause): the temporary file is then the only copy of the data, so
// it is kept, moved into place again, and when that keeps failing the error names it. A target
// that is a link is never replaced (RefuseReplacingLink): the file it leads to stays as it was.
#include <windows.h>

#include <cstdint>

#include "foundation/File.h"
#include "foundation/Holder.h"
#include "foundation/Result.h"
#include "foundation/String.h"

class ReplacementFile {
public:
  // The system calls that put the file in place. The outcomes that matter most cannot be
  // produced on demand, so a test may replace them.
  struct SystemCalls {
    // ReplaceFileW without a backup file, write-through; FALSE with the last error set.
    BOOL (*Replace)(const wchar_t* target, const wchar_t* replacement);
    // MoveFileExW write-through, never over an existing file; FALSE with the last error set.
    BOOL (*Move)(const wchar_t* from, const wchar_t* to);
    // Waits before the given retry (1, 2, ...) of the move after a half-done replace.
    void (*Pause)(int retry);
  };
  // Installs calls for every ReplacementFile of the process, null the system's own; returns the
  // calls installed before. For tests, while no file is being replaced.
  static const SystemCalls* SystemCalls_Set(const SystemCalls* calls);
  // How often the move is retried after a half-done replace.
  static const int MoveRetries = 4;

  explicit ReplacementFile(const wchar_t* targetPath);
  // Discards a temporary file that was not put in place (Discard).
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Creates the temporary file at tempPath, with read and write access and read sharing; the
  // caller picks the free name beside the target and the disposition.
  void Create(Result& out, const String& tempPath, uint32_t creationDisposition);
  // Takes over a temporary file that the caller created and wrote itself. file may be open (Commit
  // flushes and closes it) or null when the caller closed it after flushing.
  void Adopt(File* file, const String& tempPath);

  // Flushes and closes the temporary file, then puts it in the target's place. On failure the
  // temporary file is deleted, unless it holds the only copy of the data (KeepsTemp_Get).
  // handBack: a replace that failed with both files as they were (the target held open or
  // read-only, say) leaves the complete temporary file on the disk and forgets it, so the caller
  // can try again with a new object (Adopt without a file) or delete it.
  void Commit(Result& out, bool handBack = false);
  // Closes the temporary file and deletes it, unless it holds the only copy of the data.
  void Discard();

  // The open temporary file after Create; null otherwise.
  File* File_Get() const { return _file.Get(); }
  const String& TargetPath_Get() const { return _target; }
  // Empty once the file was put in place or deleted.
  const String& TempPath_Get() const { return _temp; }
  // After a failed Commit: the temporary file was kept because nothing else holds the data.
  bool KeepsTemp_Get() const { return _keep; }

private:
  String _target;
  String _temp;
  RefPtr<File> _file;
  bool _keep = false;
};
