#pragma once
// InetConnection: one WinINet connection and the parameters of its last connect. The connect runs
// on a BackgroundWorker thread, so the waiting thread can give it up when the user cancels; a
// login that completes after that is closed by the worker itself.
//
// The connection is shared with the jobs that run on it (a job the user gave up may still hold
// it), so its count is taken across threads. The handle is read by the thread that runs a job on the connection and may be dropped by the
// thread that gives that job up, so it is kept under a lock.
#include <windows.h>
#include <wininet.h>

#include <cstdint>

#include "foundation/CriticalSection.h"
#include "foundation/Object.h"
#include "foundation/ProgressCallback.h"
#include "foundation/Result.h"
#include "foundation/String.h"
#include "foundation/ThreadShared.h"

class InetConnection : public ThreadShared<Object> {
public:
  InetConnection();
  ~InetConnection() override;

  // Closes any open handle and connects anew. Status 3 when cancel was set meanwhile.
  void Connect(Result& out, String server, uint16_t port, String userName, String password, DWORD service,
               IProgressCallback* cancel);

  HINTERNET Handle_Get();
  bool IsConnected() { return Handle_Get() != nullptr; }
  // Closes the handle.
  void Disconnect();
  // Closes the handle when it still is expected (a newer connection is left alone).
  void DropHandle(HINTERNET expected);

  const Result& ConnectResult_Get() const { return _connectResult; }
  // The WinINet error code of the last failed connect; 0 after a success.
  DWORD ConnectError_Get() const { return _connectError; }
  const String& ServerName_Get() const { return _serverName; }
  uint16_t ServerPort_Get() const { return _serverPort; }

private:
  CriticalSection _lock;  // guards the handle
  HINTERNET _handle = nullptr;
  String _serverName;
  uint16_t _serverPort = 0;
  String _userName;
  String _password;
  DWORD _service = 0;
  Result _connectResult{Result::StatusError};
  DWORD _connectError = 0;
};
