#pragma once
// FtpPassiveData: the passive data connection of an FTP listing, made by the program itself.
// WinINet's FtpCommand opens no data connection under Wine, and its own listing parser breaks on
// what some servers send, so a listing asks for PASV (or EPSV) and LIST on WinINet's control
// connection and reads the data here. Reads wait in short slices, so a cancel is seen at once and
// a server that goes silent ends the read after the timeout.
//
// The address in a PASV reply is not used: data goes to the host of the control connection, as
// the common clients do, so a server cannot point the program at another machine.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "foundation/ProgressCallback.h"
#include "foundation/Result.h"
#include "foundation/String.h"

class FtpPassiveData {
public:
  FtpPassiveData() = default;
  ~FtpPassiveData() { Close(); }
  FtpPassiveData(const FtpPassiveData&) = delete;
  FtpPassiveData& operator=(const FtpPassiveData&) = delete;

  // The port of a "227 ... (h1,h2,h3,h4,p1,p2)" reply; false when the reply is no such thing.
  static bool PortFromPasv(const String& reply, uint16_t& port);
  // The port of a "229 ... (|||port|)" reply.
  static bool PortFromEpsv(const String& reply, uint16_t& port);

  // Connects to host:port. Status 3 when cancel is set meanwhile; an error after timeoutMs.
  void Connect(Result& out, const String& host, uint16_t port, uint32_t timeoutMs, IProgressCallback* cancel);
  // Hands everything the server sends to take, piece by piece as it comes, until the server closes
  // the connection. An error when the connection breaks, nothing comes for timeoutMs or more than
  // maxBytes came (a server that never ends); status 3 on cancel. Cancel and the silence are
  // looked at between two pieces, whatever take does with them.
  void ReadToEnd(Result& out, const std::function<void(const char*, size_t)>& take, uint32_t timeoutMs,
                 IProgressCallback* cancel, uint64_t maxBytes);
  void Close();
  bool IsOpen() const { return _socket != ~static_cast<uintptr_t>(0); }

private:
  // Waits up to timeoutMs for the socket to be readable (or writable), in slices that look at
  // cancel; 1 ready, 0 timed out, -1 failed, 3 cancelled.
  int Wait(bool write, uint32_t timeoutMs, IProgressCallback* cancel);

  uintptr_t _socket = ~static_cast<uintptr_t>(0);  // a SOCKET; INVALID_SOCKET when closed
};
