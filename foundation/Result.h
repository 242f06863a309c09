#pragma once
// Result: the outcome of every operation that can fail for reasons outside the program. The
// caller supplies the storage; the callee fills it, on success usually by copying a shared preset.
// Failed results travel up unchanged, gaining reasons on the way, and the top reports them to the
// user through the report hook the application installs.
#include <windows.h>

#include "foundation/AutoPtrList.h"
#include "foundation/HeapedObject.h"
#include "foundation/String.h"

class ErrorReason : public HeapedObject {
public:
  ErrorReason() = default;
  explicit ErrorReason(const wchar_t* t) : text(t) {}
  StringT<wchar_t> text;
};

class Result {
public:
  enum {
    StatusSuccess = 0,
    StatusEnd = 1,     // no further item or data
    StatusError = 2,   // with one or more reasons
    StatusCancelled = 3
  };

  typedef void (*ReportHook)(const Result& result);

  explicit Result(int status = StatusSuccess) : status(status) {}
  // An error with one reason holding the text (possibly empty).
  explicit Result(const wchar_t* text);
  Result(const Result& other);
  Result& operator=(const Result& other);
  virtual ~Result() {}

  // The shared presets: status 0, 1, 2 and 3, no reasons. Never changed.
  static const Result& Success();
  static const Result& End();
  static const Result& Error();
  static const Result& Cancelled();

  void AddReason(const wchar_t* text);
  // Success when GetLastError() is 0, else an error with the system's text for the code.
  // subject, where given, is the path or name the failure is about: it fills the inserts of
  // texts such as "%1 is not a valid Win32 application." (SystemMessageText).
  void FromLastError();
  void FromLastError(const wchar_t* subject);
  // An error for GetLastError(), or for fallback when the system left no code: for calls that
  // failed, which must never read as success.
  void FromLastErrorOr(DWORD fallback);
  void FromLastErrorOr(DWORD fallback, const wchar_t* subject);
  // Code 0 gives the success preset; else an error with the system's text for the code (an
  // empty reason when the system has none).
  void FromWin32Error(DWORD code);
  void FromWin32Error(DWORD code, const wchar_t* subject);
  // An error whose reason is the last response text of the current internet server.
  void FromInternetResponse();
  // Hands an error with reasons to the installed report hook; does nothing otherwise.
  void Report() const;

  static void ReportHook_Set(ReportHook hook);
  static ReportHook ReportHook_Get();

  AutoPtrList<ErrorReason> reasons;
  int32_t status;
};

// The result kinds: an error with one reason each.
class ErrorInvalidArg : public Result {
public:
  explicit ErrorInvalidArg(const wchar_t* text);
};
class ErrorObjectNotCreated : public Result {
public:
  explicit ErrorObjectNotCreated(const wchar_t* text);
};
class ErrorNoInterface : public Result {
public:
  ErrorNoInterface();
};
class ErrorNotImplemented : public Result {
public:
  explicit ErrorNotImplemented(const wchar_t* text);
};
class ErrorInArchive : public Result {
public:
  explicit ErrorInArchive(const wchar_t* text);
};
class ErrorAccessDenied : public Result {
public:
  ErrorAccessDenied();
};
class ErrorCantOpenInet : public Result {
public:
  ErrorCantOpenInet();
};
class ErrorCantOpenFolder : public Result {
public:
  explicit ErrorCantOpenFolder(const wchar_t* path);
};
class ErrorOutOfRange : public Result {
public:
  ErrorOutOfRange();
};
class ErrorFileOrDirDoesntExist : public Result {
public:
  explicit ErrorFileOrDirDoesntExist(const wchar_t* text);
};
