/*
 * Binds the Winsock entry points, then starts Winsock 2.2 through one of them.
 */
#include "foundation/WinSockWrapper.h"

void WinSockWrapper::BindEntryPoints() {
  Bind("closesocket", closesocket);
  Bind("connect", connect);
  Bind("freeaddrinfo", freeaddrinfo);
  Bind("getaddrinfo", getaddrinfo);
  Bind("getsockopt", getsockopt);
  Bind("ioctlsocket", ioctlsocket);
  Bind("recv", recv);
  Bind("select", select);
  Bind("socket", socket);
  Bind("WSAGetLastError", WSAGetLastError);
  Bind("WSAStartup", WSAStartup);
  WSADATA data;
  // Must follow the binding of WSAStartup; a null pointer or a nonzero result leaves _started
  // false.
  _started = WSAStartup && WSAStartup(MAKEWORD(2, 2), &data) == 0;
}
