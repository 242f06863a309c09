#include "folders/ftp/FtpFileEnumerator.h"

#include "folders/ftp/FtpNames.h"
#include "foundation/Path.h"
#include "foundation/WinInetWrapper.h"

FtpFileEnumerator::FtpFileEnumerator() { ZeroMemory(&_findData, sizeof(_findData)); }

FtpFileEnumerator::~FtpFileEnumerator() { CloseFind(); }

namespace {

// The relative path without a trailing backslash and, when not empty, with one in front.
String NormalizeFolder(const wchar_t* relativePath) {
  String folder(relativePath);
  RemoveTrailingBackslash(folder);
  if (!folder.IsEmpty() && folder[0] != L'\\') folder.InsertText(0, L"\\");
  return folder;
}

}  // namespace

String FtpFileEnumerator::MakePattern(const wchar_t* relativePath, const String& startDirectory) {
  String pattern(startDirectory);
  pattern.Append(NormalizeFolder(relativePath));
  pattern.ReplaceChar(L'\\', L'/');
  return pattern;
}

String FtpFileEnumerator::SearchPattern(const String& directory) {
  String search(directory);
  if (!search.IsEmpty()) search.Append(search[search.Length_Get() - 1] == L'/' ? L"*" : L"/*");
  return search;
}

void FtpFileEnumerator::Open(Result& out, const wchar_t* relativePath, FtpSession& session) {
  Close();
  out = Result::Error();
  HINTERNET handle = session.Handle_Get();
  if (handle) {
    // Asked as a plain exchange with the server before the search; its answer is not needed.
    String ignoredText;
    Result ignored;
    FtpConnection::GetCurrentDirectory(handle, ignoredText, ignored);
    _session = handle;
    _folder = NormalizeFolder(relativePath);
    _mask.Clear();
    _pattern = MakePattern(relativePath, session.StartDirectory_Get());
    Result reset;
    Reset(reset);  // a failure shows at the first Next
    _opened = true;
    out = Result::Success();
  }
  if (out.status != Result::StatusSuccess) Close();
}

void FtpFileEnumerator::CloseFind() {
  HINTERNET h = _find;
  _find = nullptr;
  if (h) WinInetWrapper::Api().InternetCloseHandle(h);
}

void FtpFileEnumerator::Close() {
  CloseFind();
  _entryBuffered = false;
  _pending = PendingNone;
  _opened = false;
}

void FtpFileEnumerator::SearchStep() {
  if (_pending == PendingFirst) {
    // No pattern at all lists the current directory.
    String search = SearchPattern(_pattern);
    const wchar_t* pattern = search.IsEmpty() ? nullptr : search.Ptr();
    HINTERNET find = _session ? WinInetWrapper::Api().FtpFindFirstFileW(_session, pattern, &_findData, 0, 0) : nullptr;
    DWORD code = find ? 0 : (_session ? GetLastError() : ERROR_INVALID_HANDLE);
    _find = find;
    // An empty directory: Windows says ERROR_NO_MORE_FILES, Wine leaves the error at 0.
    if (!find) {
      if (code == 0 || code == ERROR_NO_MORE_FILES) _ended = true;
      else _error = code;
    }
  } else if (_pending == PendingNext) {
    HINTERNET find = _find;
    _nextSucceeded = find && WinInetWrapper::Api().InternetFindNextFileW(find, &_findData);
    if (!_nextSucceeded) {
      DWORD code = find ? GetLastError() : ERROR_INVALID_HANDLE;
      if (code == ERROR_NO_MORE_FILES) _ended = true;
      else _error = code ? code : ERROR_INTERNET_CONNECTION_ABORTED;
    }
  }
  _pending = PendingNone;
}

void FtpFileEnumerator::Reset(Result& out) {
  out = Result::Error();
  CloseFind();
  _entryBuffered = false;
  _ended = false;
  _error = 0;
  if (!_session) return;
  _pending = PendingFirst;
  SearchStep();
  if (_find) {
    _entryBuffered = true;
    out = Result::Success();
  } else if (_error) {
    InternetFailure(out, _error);
  }
}

void FtpFileEnumerator::Next(Result& out, FileDirInfo* entry) {
  for (;;) {
    if (!_opened) {
      out = Result::Error();
      return;
    }
    bool have = false;
    if (_entryBuffered) {
      have = true;
    } else if (!_ended && !_error) {
      _pending = PendingNext;
      SearchStep();
      have = _nextSucceeded;
    }
    if (!have) {
      if (_error) {
        InternetFailure(out, _error);
      } else {
        out = Result::Error();
      }
      Close();
      return;
    }
    _entryBuffered = false;
    if (!IsSafeFtpName(_findData.cFileName)) continue;
    if (entry) entry->Assign(&_findData);
    out = Result::Success();
    return;
  }
}

void FtpFileEnumerator::ReadAll(Result& out, StructArray<FileDirInfo>& entries, IProgressCallback* cancel) {
  out = Result::Error();
  entries.Clear();
  if (!_opened) return;
  out = Result::Success();
  FileDirInfo record;
  for (;;) {
    if (cancel && cancel->IsCancelled()) {
      out = Result::Cancelled();
      break;
    }
    Result step;
    Next(step, &record);
    if (step.status != Result::StatusSuccess) {
      // Only the end of the entries ends a listing well; any other stop loses entries.
      if (_error) out = step;
      break;
    }
    *entries.Add() = record;
  }
  if (out.status != Result::StatusSuccess) entries.Clear();
}
