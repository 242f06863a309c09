#pragma once
// InetConnection: one WinINet connection and the parameters of its last connect. The connect runs
// on a BackgroundWorker thread, so the waiting thread can give it up when the user cancels; a
// login that completes after that is closed by the worker itself.
//
// The connection is shared with the jobs that run on it (a job the user gave up may still hold
// it), so its count is taken across threads; the handle and the parameters of the last connect
// are kept under a lock.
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

protected:
  // The login itself: a new handle (null on failure or cancel) that the connection does not keep;
  // the caller owns it. error gets WinINet's code of a failed login. Safe on any thread.
  HINTERNET Login(Result& out, DWORD& error, String server, uint16_t port, String userName, String password,
                  DWORD service, IProgressCallback* cancel);
  // The connection's handle becomes h (an open one is closed first).
  void InstallHandle(HINTERNET h);
  // Gives the handle up without closing it; the caller owns it afterwards.
  HINTERNET DetachHandle();
  // The same, only while the handle is expected.
  void DetachHandle(HINTERNET expected);

private:
  CriticalSection _lock;  // guards the handle and the parameters of the last connect
  HINTERNET _handle = nullptr;
  String _serverName;
  uint16_t _serverPort = 0;
  String _userName;
  String _password;
  DWORD _service = 0;
  Result _connectResult{Result::StatusError};
  DWORD _connectError = 0;
};
