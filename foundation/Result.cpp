/*
 * Turns a system code, the last WinINet response or a literal text into a temporary error with one
 * reason, which is then assigned over the caller's object; AddReason appends further reasons
 * behind it. Assignment copies the status and the reason texts, so the shared presets can be
 * handed out by reference. Report passes a result to one process-wide hook, held in an atomic so
 * threads can read it while another sets it.
 */
#include "foundation/Result.h"

#include <atomic>

#include "foundation/Exception.h"
#include "foundation/SystemInfo.h"
#include "foundation/WinInetWrapper.h"

namespace {
std::atomic<Result::ReportHook> g_reportHook{nullptr};
}  // namespace

Result::Result(const wchar_t* text) : status(StatusError) { AddReason(text); }

Result::Result(const Result& other) : status(other.status) { *this = other; }

Result& Result::operator=(const Result& other) {
  if (this == &other) return *this;
  status = other.status;
  int n = other.reasons.Count_Get();
  // Sized first because the loop writes through Item_Get(i), so each index below n must hold an
  // ErrorReason. Copying a preset gives n = 0 and drops earlier reasons.
  reasons.Count_Set(n);
  for (int i = 0; i < n; ++i) reasons.Item_Get(i)->text = other.reasons.Item_Get(i)->text;
  return *this;
}

const Result& Result::Success() {
  static const Result preset(StatusSuccess);
  return preset;
}

const Result& Result::End() {
  static const Result preset(StatusEnd);
  return preset;
}

const Result& Result::Error() {
  static const Result preset(StatusError);
  return preset;
}

const Result& Result::Cancelled() {
  static const Result preset(StatusCancelled);
  return preset;
}

void Result::AddReason(const wchar_t* text) { reasons.InsertNew(reasons.Count_Get())->text = text; }

void Result::FromLastError() { FromWin32Error(GetLastError(), nullptr); }

void Result::FromLastError(const wchar_t* subject) { FromWin32Error(GetLastError(), subject); }

void Result::FromLastErrorOr(DWORD fallback) { FromLastErrorOr(fallback, nullptr); }

void Result::FromLastErrorOr(DWORD fallback, const wchar_t* subject) {
  DWORD code = GetLastError();
  // Code 0 would come out of FromWin32Error as success; with fallback 5 it becomes error 5
  // instead. The fallback must therefore not be 0 itself.
  FromWin32Error(code ? code : fallback, subject);
}

void Result::FromWin32Error(DWORD code) { FromWin32Error(code, nullptr); }

void Result::FromWin32Error(DWORD code, const wchar_t* subject) {
  if (code == 0) {
    *this = Success();
    return;
  }
  // The system's text, however long, with its inserts naming the subject.
  String text;
  SystemMessageText(code, subject, text);
  *this = Result(text.Text());
}

void Result::FromInternetResponse() {
  DWORD errorCode = 0;
  DWORD length = 1024;
  StringT<wchar_t> text;
  // Without WinINet there was no server to reply.
  WinInetWrapper& net = WinInetWrapper::Api();
  for (int attempt = 0; attempt < 2 && net.Loaded_Get(); ++attempt) {
    text.Reserve(static_cast<int>(length));
    DWORD size = length;
    text.Buffer()[0] = 0;
    if (net.InternetGetLastResponseInfoW(&errorCode, text.Buffer(), &size)) {
      // On success size is the number of characters copied. The cap keeps room for the terminator:
      // a size of 1024 with length 1024 gives 1023.
      text.Length_Set(static_cast<int>(size < length ? size : length - 1));
      break;
    }
    // The buffer was too small: size now holds the length the text needs.
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size < length) {
      text.Clear();
      break;
    }
    // One more for the terminating zero: a reported 3000 makes the second and last attempt use
    // 3001.
    length = size + 1;
  }
  *this = Result(text.Text());
}

void Result::Report() const {
  // Copies of the End and Cancelled presets stay silent too, until a reason is added.
  if (status == StatusSuccess || reasons.Count_Get() == 0) return;
  // Loaded once, so the hook tested is the hook called even if another thread replaces it in
  // between.
  ReportHook hook = g_reportHook.load();
  if (hook) hook(*this);
}

void Result::ReportHook_Set(ReportHook hook) { g_reportHook.store(hook); }

Result::ReportHook Result::ReportHook_Get() { return g_reportHook.load(); }

ErrorInvalidArg::ErrorInvalidArg(const wchar_t* text) : Result(L"Invalid argument: ") {
  // The base constructor has already made reason 0, so the detail extends that text instead of
  // becoming a second reason.
  reasons.Item_Get(0)->text.Append(text);
}

ErrorObjectNotCreated::ErrorObjectNotCreated(const wchar_t* text) : Result(L"Object not created: ") {
  reasons.Item_Get(0)->text.Append(text);
}

ErrorNoInterface::ErrorNoInterface() : Result(L"No interface: ") {}

ErrorNotImplemented::ErrorNotImplemented(const wchar_t* text) : Result(L"Not implemented: ") {
  reasons.Item_Get(0)->text.Append(text);
}

ErrorInArchive::ErrorInArchive(const wchar_t* text) : Result(L"Error in archive: ") {
  reasons.Item_Get(0)->text.Append(text);
}

ErrorAccessDenied::ErrorAccessDenied() : Result(L"Access denied: ") {}

ErrorCantOpenInet::ErrorCantOpenInet() : Result(L"Cannot open internet connection") {}

ErrorCantOpenFolder::ErrorCantOpenFolder(const wchar_t* path) : Result(L"Cannot open folder \"%s\". ") {
  reasons.Item_Get(0)->text.ReplaceFirstS(path);
}

ErrorOutOfRange::ErrorOutOfRange() : Result(L"Out of range: ") {}

ErrorFileOrDirDoesntExist::ErrorFileOrDirDoesntExist(const wchar_t* text)
    : Result(L"File or folder does not exist: ") {
  reasons.Item_Get(0)->text.Append(text);
}
