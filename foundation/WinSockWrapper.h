#pragma once
// Winsock bound on first use, as WinINet is: only an FTP listing opens sockets of its own, and
// importing ws2_32 would cost every start. The first Load also starts Winsock for the process
// (WSAStartup, never undone: the library stays loaded to the end, see SystemLibrary).
// Include this header before anything that includes windows.h.
#include <winsock2.h>
#include <ws2tcpip.h>

#include "foundation/SystemLibrary.h"

class WinSockWrapper : public SystemLibraryOf<WinSockWrapper> {
public:
  decltype(&::closesocket) closesocket = nullptr;
  decltype(&::connect) connect = nullptr;
  decltype(&::freeaddrinfo) freeaddrinfo = nullptr;
  decltype(&::getaddrinfo) getaddrinfo = nullptr;
  decltype(&::getsockopt) getsockopt = nullptr;
  decltype(&::ioctlsocket) ioctlsocket = nullptr;
  decltype(&::recv) recv = nullptr;
  decltype(&::select) select = nullptr;
  decltype(&::socket) socket = nullptr;
  decltype(&::WSAGetLastError) WSAGetLastError = nullptr;
  decltype(&::WSAStartup) WSAStartup = nullptr;

  // Whether Winsock was started; a false start leaves every socket call unused.
  bool Started_Get() const { return _started; }

private:
  friend class SystemLibraryOf<WinSockWrapper>;
  WinSockWrapper() : SystemLibraryOf(L"ws2_32.dll") {}
  void BindEntryPoints() override;
  bool _started = false;
};
