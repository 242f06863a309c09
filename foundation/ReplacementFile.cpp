#include "foundation/ReplacementFile.h"

#include <atomic>

#include "foundation/FileLinks.h"
#include "foundation/FileSystem.h"
#include "foundation/WineQuirks.h"

namespace {

BOOL SystemReplace(const wchar_t* target, const wchar_t* replacement) {
  return ReplaceFileLeavingNoTrace(target, replacement);
}

BOOL SystemMove(const wchar_t* from, const wchar_t* to) { return MoveFileExW(from, to, MOVEFILE_WRITE_THROUGH); }

// Whatever holds the fresh file open usually lets go within a second.
void SystemPause(int retry) { Sleep(static_cast<DWORD>(100 * retry)); }

const ReplacementFile::SystemCalls systemCalls = {&SystemReplace, &SystemMove, &SystemPause};
std::atomic<const ReplacementFile::SystemCalls*> installedCalls{&systemCalls};

}  // namespace

const ReplacementFile::SystemCalls* ReplacementFile::SystemCalls_Set(const SystemCalls* calls) {
  return installedCalls.exchange(calls ? calls : &systemCalls);
}

ReplacementFile::ReplacementFile(const wchar_t* targetPath) : _target(targetPath) {}

ReplacementFile::~ReplacementFile() { Discard(); }

void ReplacementFile::Create(Result& out, const String& tempPath, uint32_t creationDisposition) {
  Discard();
  _keep = false;
  RefPtr<File> file;
  file.Attach(new File());
  file->Open(out, tempPath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, creationDisposition);
  if (out.status != Result::StatusSuccess) return;
  _file = file;
  _temp = tempPath;
}

void ReplacementFile::Adopt(File* file, const String& tempPath) {
  Discard();
  _keep = false;
  _file.Assign(file);
  _temp = tempPath;
}

void ReplacementFile::Discard() {
  if (_file) {
    Result closed;
    _file->Close(closed);
    _file.Release();
  }
  if (_keep || _temp.IsEmpty()) return;
  DeleteFileW(_temp.Text());
  _temp.Clear();
}

void ReplacementFile::Commit(Result& out, bool handBack) {
  out = Result::Success();
  if (_temp.IsEmpty()) {
    out = ErrorInvalidArg(L"ReplacementFile::Commit: no temporary file");
    return;
  }
  if (_file && _file->IsOpen()) {
    // The new content must be on the disk before it takes the old file's place; otherwise a
    // crash of the system right after the replace could leave neither the old nor the new data.
    if (!FlushFileBuffers(_file->Handle)) out.FromLastErrorOr(ERROR_WRITE_FAULT);
    Result closed;
    _file->Close(closed);
  }
  _file.Release();
  if (out.status != Result::StatusSuccess) {
    Discard();
    return;
  }

  if (RefuseReplacingLink(out, _target.Text())) {
    if (handBack) _temp.Clear();
    else Discard();
    return;
  }
  const SystemCalls* calls = installedCalls.load();
  if (!PathIsFile(_target.Text())) {
    if (!calls->Move(_temp.Text(), _target.Text())) {
      out.FromLastErrorOr(ERROR_WRITE_FAULT);
      if (handBack) _temp.Clear();
      else Discard();
      return;
    }
    _temp.Clear();
    return;
  }
  if (calls->Replace(_target.Text(), _temp.Text())) {
    _temp.Clear();
    return;
  }
  DWORD code = GetLastError();
  if (code != ERROR_UNABLE_TO_MOVE_REPLACEMENT && code != ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
    // Nothing was moved (ERROR_UNABLE_TO_REMOVE_REPLACED and the rest): the old file is intact.
    out.FromWin32Error(code ? code : ERROR_UNABLE_TO_REMOVE_REPLACED);
    if (handBack) _temp.Clear();
    else Discard();
    return;
  }
  // The old file is gone or moved aside: from here on the temporary file is never deleted.
  _keep = true;
  for (int retry = 1; retry <= MoveRetries; ++retry) {
    calls->Pause(retry);
    if (calls->Move(_temp.Text(), _target.Text())) {
      _keep = false;
      _temp.Clear();
      return;
    }
  }
  String text(L"\"");
  text.Append(_target);
  text.Append(L"\" could not be replaced; its new content is kept in \"");
  text.Append(_temp);
  text.Append(L"\"");
  out = Result(text.Text());
  Result system;
  system.FromWin32Error(code);
  for (int i = 0; i < system.reasons.Count_Get(); ++i)
    if (!system.reasons[i]->text.IsEmpty()) out.AddReason(system.reasons[i]->text.Text());
}
