#pragma once
// Owns one WinINet handle (the root, a connection, a find or a file handle) and closes it when
// dropped. Also the error texts of WinINet calls: WinINet's codes (12000 and up) have their texts
// in wininet.dll, not in the system's table, and an FTP failure is only clear with the server's
// own reply beside the code's text.
#include <windows.h>

#include "foundation/Result.h"
#include "foundation/WinInetWrapper.h"

class InternetHandle {
public:
  InternetHandle() = default;
  explicit InternetHandle(HINTERNET handle) : _handle(handle) {}
  InternetHandle(const InternetHandle&) = delete;
  InternetHandle& operator=(const InternetHandle&) = delete;
  ~InternetHandle() { Close(); }

  HINTERNET Get() const { return _handle; }
  bool IsOpen() const { return _handle != nullptr; }
  // Closes a held handle and holds h instead.
  void Attach(HINTERNET h) {
    Close();
    _handle = h;
  }
  // Gives the handle up without closing it.
  HINTERNET Detach() {
    HINTERNET h = _handle;
    _handle = nullptr;
    return h;
  }
  void Close() {
    if (_handle) {
      WinInetWrapper::Api().InternetCloseHandle(_handle);
      _handle = nullptr;
    }
  }

private:
  HINTERNET _handle = nullptr;
};

// The system's or WinINet's text for an error code; empty when neither has one.
String InternetErrorText(DWORD code);
// The calling thread's last reply of the server (WinINet keeps it per thread); empty when none.
String InternetResponseText();
// An error of a failed WinINet call, from code (the caller's GetLastError right after the call):
// the code's text, then the server's last reply, joined by "; " (an empty part is left out; a
// reason stands even when both are empty, naming the code).
void InternetFailure(Result& out, DWORD code);
