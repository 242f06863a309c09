// The guard and the four taken-over imports of WinINet (recv, select, connect, send). The imports are
// replaced in WinINet's own import table, so only WinINet's calls pass here, and only under Wine.
#include <winsock2.h>
#include <ws2tcpip.h>

#include "foundation/SocketSliceWait.h"
#include "foundation/InetWaitGuard.h"

#include <cstring>

#include "foundation/CriticalSection.h"
#include "foundation/EntryPoint.h"
#include "foundation/WineQuirks.h"

namespace {

typedef int(WSAAPI* RecvCall)(SOCKET, char*, int, int);
typedef int(WSAAPI* SelectCall)(int, fd_set*, fd_set*, fd_set*, const timeval*);
typedef void(WSAAPI* SetErrorCall)(int);
typedef int(WSAAPI* GetErrorCall)();
typedef int(WSAAPI* SetOptionCall)(SOCKET, int, int, const char*, int);
typedef int(WSAAPI* ConnectCall)(SOCKET, const sockaddr*, int);
typedef int(WSAAPI* PeerCall)(SOCKET, sockaddr*, int*);
typedef int(WSAAPI* SendCall)(SOCKET, const char*, int, int);
typedef int(WSAAPI* IoctlCall)(SOCKET, long, u_long*);

static_assert(InetWaitGuard::SliceMs == SocketSliceWait::SliceMs, "one slice for every guarded wait");

RecvCall realRecv = nullptr;
SelectCall realSelect = nullptr;
SetErrorCall setSocketError = nullptr;
GetErrorCall socketError = nullptr;
SetOptionCall setSocketOption = nullptr;
ConnectCall realConnect = nullptr;
PeerCall peerName = nullptr;
SendCall realSend = nullptr;
IoctlCall socketIoctl = nullptr;
bool installed = false;
CriticalSection installLock;

thread_local InetWaitGuard* currentGuard = nullptr;

void SetSocketError(int code) {
  if (setSocketError) setSocketError(code);
}

int GaveUpError(InetWaitGuard* guard) {
  return guard->Outcome_Get() == InetWaitGuard::Outcome::Silent ? WSAETIMEDOUT : WSAECONNABORTED;
}

// The data connection of this thread whose receive time-out is one slice already. Set once per
// connection, not per read: each setsockopt is a trip to the wine server. A connection made on
// this thread forgets it (see GuardedConnect), so a socket that reuses the handle gets its own.
thread_local SOCKET slicedSocket = INVALID_SOCKET;

// WinINet's reads of the data connection (MSG_WAITALL) under a guard: the socket's receive time-out
// becomes one slice, so the read returns at least that often and the guard can look at its flag
// and at the silence between two pieces; the pieces are put together here. Each piece still asks
// for all that is left (MSG_WAITALL): Wine ends such a read at the time-out with what came so far
// (measured: a stall in the middle of a piece loses nothing and sees Cancel), and a server that
// keeps sending fills the whole buffer in one call, where reads of whatever had arrived took
// several. A select before each piece would double the calls again. The time-out stays: a data
// connection carries one transfer, read under its guard to the end.
int ReadInSlices(InetWaitGuard* guard, SOCKET s, char* buffer, int length, int flags) {
  DWORD slice = InetWaitGuard::SliceMs;
  if (s != slicedSocket) {
    if (!setSocketOption || !socketError ||
        setSocketOption(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&slice), sizeof slice) != 0)
      return realRecv(s, buffer, length, flags | MSG_WAITALL);
    slicedSocket = s;
  }
  int done = 0;
  ULONGLONG quietSince = GetTickCount64();
  while (done < length) {
    if (!guard->KeepWaiting()) break;
    int got = realRecv(s, buffer + done, length - done, flags | MSG_WAITALL);
    if (got == SOCKET_ERROR) {
      if (socketError() != WSAETIMEDOUT) return done > 0 ? done : SOCKET_ERROR;
      if (GetTickCount64() - quietSince >= guard->SilenceMs_Get()) guard->GiveUp(InetWaitGuard::Outcome::Silent);
      continue;
    }
    if (got == 0) return done;
    done += got;
    quietSince = GetTickCount64();
  }
  if (!guard->GaveUp()) return done;
  SetSocketError(GaveUpError(guard));
  return SOCKET_ERROR;
}

// The line WinINet is reading off its control connection, taken from the socket whole. WinINet
// reads a reply a byte at a time, each byte after a select of its own: two trips to the wine
// server per byte, which made the replies to a listing's commands cost more than its data. The
// first read of a line peeks at what has come and takes the bytes up to and including the line's
// end in one read; they are then handed out as WinINet asks for them, and a select of that socket
// answers at once while some wait. Never more than one line is taken: WinINet reads each line to
// its end within its call, so nothing is left here once a reply has been read, and nothing past
// it ever leaves the connection. A line longer than the buffer is read as before, a byte at a time.
struct LineAhead {
  SOCKET socket = INVALID_SOCKET;
  int start = 0;
  int end = 0;
  char bytes[512];

  bool Holds(SOCKET s) const { return s == socket && start < end; }
  // Forgets the rest of a line. A wait given up between two bytes of a line leaves its rest here;
  // its session is then dropped, and a connection made later, perhaps on another thread, may get
  // the same socket number: it must never be served the old connection's bytes.
  void Drop() {
    socket = INVALID_SOCKET;
    start = end = 0;
  }
  int Give(char* buffer, int length) {
    int n = end - start < length ? end - start : length;
    memcpy(buffer, bytes + start, static_cast<size_t>(n));
    start += n;
    return n;
  }
  // Takes the next line of s, when one has come whole and fits; false leaves the socket as it was.
  bool Take(SOCKET s) {
    int seen = realRecv(s, bytes, sizeof bytes, MSG_PEEK);
    const char* lineEnd = seen > 0 ? static_cast<const char*>(memchr(bytes, '\n', static_cast<size_t>(seen))) : nullptr;
    if (!lineEnd) return false;
    int got = realRecv(s, bytes, static_cast<int>(lineEnd - bytes) + 1, 0);
    if (got <= 0) return false;
    socket = s;
    start = 0;
    end = got;
    return true;
  }
};
thread_local LineAhead lineAhead;

// The socket the last select of this thread under a guard found readable, for the one read that
// follows. WinINet reads a reply a byte at a time, each after a select of its own: waiting again
// before each of those reads doubled the calls to the system per byte (the first download of a
// site took 40 ms longer). Only this thread reads its control connection, so what select saw is
// still there.
thread_local SOCKET readableSocket = INVALID_SOCKET;

// recv under a guard: other reads (the control connection's replies) go only once select sees
// something, so the call itself never blocks.
int WSAAPI GuardedRecv(SOCKET s, char* buffer, int length, int flags) {
  InetWaitGuard* guard = currentGuard;
  bool seenReadable = s == readableSocket;
  readableSocket = INVALID_SOCKET;
  // What was taken of a line goes first, guard or not: it is no longer in the socket. A peek sees
  // it and leaves it.
  if (length > 0 && lineAhead.Holds(s)) {
    if (!(flags & MSG_PEEK)) return lineAhead.Give(buffer, length);
    int n = lineAhead.end - lineAhead.start < length ? lineAhead.end - lineAhead.start : length;
    memcpy(buffer, lineAhead.bytes + lineAhead.start, static_cast<size_t>(n));
    return n;
  }
  if (!guard) return realRecv(s, buffer, length, flags);
  if (flags & MSG_WAITALL) return ReadInSlices(guard, s, buffer, length, flags & ~MSG_WAITALL);
  guard->ReplySocket_Set(s);
  if (!seenReadable && !guard->WaitReadable(s)) {
    SetSocketError(GaveUpError(guard));
    return SOCKET_ERROR;
  }
  if (flags == 0 && length > 0 && length < static_cast<int>(sizeof lineAhead.bytes) && lineAhead.Take(s))
    return lineAhead.Give(buffer, length);
  return realRecv(s, buffer, length, flags);
}

// select under a guard: the caller's time-out (none: for ever), cut short by the guard's silence
// limit, is waited in slices.
int WSAAPI GuardedSelect(int count, fd_set* readable, fd_set* writable, fd_set* failed, const timeval* timeout) {
  readableSocket = INVALID_SOCKET;
  InetWaitGuard* guard = currentGuard;
  // A socket with bytes of a taken line is readable now, unless the guard has given its waits up.
  for (u_int i = 0; readable && i < readable->fd_count; ++i) {
    SOCKET s = readable->fd_array[i];
    if (!lineAhead.Holds(s) || (guard && !guard->KeepWaiting())) continue;
    readable->fd_count = 1;
    readable->fd_array[0] = s;
    if (writable) FD_ZERO(writable);
    if (failed) FD_ZERO(failed);
    readableSocket = s;
    return 1;
  }
  if (!guard) return realSelect(count, readable, writable, failed, timeout);
  fd_set sets[3];
  fd_set* given[3] = {readable, writable, failed};
  for (int i = 0; i < 3; ++i)
    if (given[i]) sets[i] = *given[i];
  ULONGLONG limit = timeout ? static_cast<ULONGLONG>(timeout->tv_sec) * 1000 + timeout->tv_usec / 1000 : ~0ull;
  ULONGLONG silence = guard->SilenceMs_Get();
  ULONGLONG start = GetTickCount64();
  for (;;) {
    ULONGLONG elapsed = GetTickCount64() - start;
    bool goOn = guard->KeepWaiting();
    if (goOn && elapsed >= silence && elapsed < limit) {
      guard->GiveUp(InetWaitGuard::Outcome::Silent);
      goOn = false;
    }
    if (!goOn || elapsed >= limit) {
      for (int i = 0; i < 3; ++i)
        if (given[i]) FD_ZERO(given[i]);
      if (!goOn) SetSocketError(GaveUpError(guard));
      return 0;
    }
    ULONGLONG slice = InetWaitGuard::SliceMs;
    if (limit - elapsed < slice) slice = limit - elapsed;
    if (silence - elapsed < slice) slice = silence - elapsed;
    for (int i = 0; i < 3; ++i)
      if (given[i]) *given[i] = sets[i];
    timeval wait{0, static_cast<long>(slice * 1000)};
    int n = realSelect(count, readable, writable, failed, &wait);
    if (n == 1 && readable && readable->fd_count == 1) readableSocket = readable->fd_array[0];
    if (n != 0) return n;
  }
}

// connect under a guard: a connection made after a reply came on the control connection is a data
// connection, and it goes to the host the control connection talks to, on the port the reply
// named. WinINet follows the address of a PASV reply, so a server could otherwise make the
// program connect to any host and port. A reply naming an address of another family than the
// control connection's cannot be followed to the site's host: that connection is refused.
int WSAAPI GuardedConnect(SOCKET s, const sockaddr* name, int length) {
  if (s == slicedSocket) slicedSocket = INVALID_SOCKET;
  // Bytes a given-up read left belong to the connection that had the handle before.
  if (s == lineAhead.socket) lineAhead.Drop();
  InetWaitGuard* guard = currentGuard;
  uintptr_t control = guard ? guard->ReplySocket_Get() : InetWaitGuard::NoSocket;
  if (control == InetWaitGuard::NoSocket || !name || !peerName) return realConnect(s, name, length);
  sockaddr_storage peer;
  int peerLength = sizeof peer;
  if (peerName(static_cast<SOCKET>(control), reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0)
    return realConnect(s, name, length);
  if (peer.ss_family != name->sa_family || peerLength > length) {
    SetSocketError(WSAEADDRNOTAVAIL);
    return SOCKET_ERROR;
  }
  // The port is the reply's; everything else is the control connection's peer.
  if (peer.ss_family == AF_INET)
    reinterpret_cast<sockaddr_in&>(peer).sin_port = reinterpret_cast<const sockaddr_in*>(name)->sin_port;
  else if (peer.ss_family == AF_INET6)
    reinterpret_cast<sockaddr_in6&>(peer).sin6_port = reinterpret_cast<const sockaddr_in6*>(name)->sin6_port;
  else
    return realConnect(s, name, length);
  return realConnect(s, reinterpret_cast<const sockaddr*>(&peer), peerLength);
}

// send under a guard. WinINet writes an upload's data in one blocking send, which a server that
// stops reading holds for good. Under a guard the socket is non-blocking for the call: each piece
// goes once select sees room for it, between two slices the guard looks at its flag and at the
// silence since the last piece went, and the socket blocks again before the call returns. A send
// given up fails as on a broken connection.
int WSAAPI GuardedSend(SOCKET s, const char* buffer, int length, int flags) {
  InetWaitGuard* guard = currentGuard;
  if (!guard || !socketIoctl || !socketError || !realSelect) return realSend(s, buffer, length, flags);
  u_long on = 1;
  if (socketIoctl(s, FIONBIO, &on) != 0) return realSend(s, buffer, length, flags);
  int done = 0;
  int error = 0;
  ULONGLONG quietSince = GetTickCount64();
  while (done < length && guard->KeepWaiting()) {
    int sent = realSend(s, buffer + done, length - done, flags);
    if (sent > 0) {
      done += sent;
      quietSince = GetTickCount64();
      continue;
    }
    int why = sent == SOCKET_ERROR ? socketError() : WSAECONNRESET;
    if (why != WSAEWOULDBLOCK) {
      error = why;
      break;
    }
    ULONGLONG quiet = GetTickCount64() - quietSince;
    if (quiet >= guard->SilenceMs_Get()) {
      guard->GiveUp(InetWaitGuard::Outcome::Silent);
      break;
    }
    ULONGLONG left = guard->SilenceMs_Get() - quiet;
    SocketSliceWait::Wait(realSelect, s, true, static_cast<uint32_t>(left < InetWaitGuard::SliceMs ? left : InetWaitGuard::SliceMs),
                          [guard] { return guard->KeepWaiting(); });
  }
  u_long off = 0;
  socketIoctl(s, FIONBIO, &off);
  // What went before a failure counts as sent; the next call meets the failure.
  if (done > 0 && (error || !guard->GaveUp())) return done;
  if (error) {
    SetSocketError(error);
    return SOCKET_ERROR;
  }
  if (!guard->GaveUp()) return done;
  SetSocketError(GaveUpError(guard));
  return SOCKET_ERROR;
}

// Points WinINet's import of name (from ws2_32) at hook; the import's old target goes to real.
template <class F> bool TakeOverImport(HMODULE module, const char* name, F hook, F& real) {
  BYTE* base = reinterpret_cast<BYTE*>(module);
  IMAGE_NT_HEADERS* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
  IMAGE_DATA_DIRECTORY dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (!dir.VirtualAddress) return false;
  for (auto* import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); import->Name; ++import) {
    if (_stricmp(reinterpret_cast<const char*>(base + import->Name), "ws2_32.dll") != 0 || !import->OriginalFirstThunk)
      continue;
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      if (strcmp(reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData)->Name, name) != 0) continue;
      DWORD old = 0;
      if (!VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &old)) return false;
      real = reinterpret_cast<F>(slots->u1.Function);
      slots->u1.Function = reinterpret_cast<ULONG_PTR>(hook);
      VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, old, &old);
      return true;
    }
  }
  return false;
}

void Install() {
  CriticalSectionLock hold(installLock);
  if (installed || !RunningOnWine()) return;
  HMODULE wininet = GetModuleHandleW(L"wininet.dll");
  HMODULE sockets = GetModuleHandleW(L"ws2_32.dll");
  if (!wininet || !sockets) return;  // tried again by the next guard
  BindEntryPoint(sockets, "WSASetLastError", setSocketError);
  BindEntryPoint(sockets, "WSAGetLastError", socketError);
  BindEntryPoint(sockets, "setsockopt", setSocketOption);
  BindEntryPoint(sockets, "getpeername", peerName);
  BindEntryPoint(sockets, "ioctlsocket", socketIoctl);
  // select first: a recv taken over without it would still block in WinINet's own waits.
  installed = TakeOverImport(wininet, "select", &GuardedSelect, realSelect) &&
              TakeOverImport(wininet, "recv", &GuardedRecv, realRecv) &&
              TakeOverImport(wininet, "connect", &GuardedConnect, realConnect);
  // Taken once the rest stands: a second Install must not take an import over twice.
  if (installed) TakeOverImport(wininet, "send", &GuardedSend, realSend);
}

}  // namespace

InetWaitGuard::InetWaitGuard(IProgressCallback* cancel, uint32_t silenceMs, Outcome givenUp)
    : _cancel(cancel), _silenceMs(silenceMs), _outcome(givenUp), _outer(currentGuard) {
  Install();
  currentGuard = this;
  readableSocket = INVALID_SOCKET;
}

InetWaitGuard::~InetWaitGuard() {
  currentGuard = _outer;
  readableSocket = INVALID_SOCKET;
  if (GaveUp()) lineAhead.Drop();
}

bool InetWaitGuard::Active() {
  CriticalSectionLock hold(installLock);
  return installed;
}

InetWaitGuard* InetWaitGuard::Current() { return currentGuard; }

void InetWaitGuard::GiveUp(Outcome why) {
  if (_outcome != Outcome::Waiting) return;
  _outcome = why;
  // The connection is of no use once a wait on it is given up: what was taken of its line goes.
  lineAhead.Drop();
}

bool InetWaitGuard::KeepWaiting() {
  if (_outcome != Outcome::Waiting) return false;
  if (_cancel && _cancel->IsCancelled()) {
    GiveUp(Outcome::Cancelled);
    return false;
  }
  return true;
}

bool InetWaitGuard::WaitReadable(uintptr_t socket, uint32_t limitMs) {
  if (!realSelect) return KeepWaiting();
  uint32_t limit = limitMs < _silenceMs ? limitMs : _silenceMs;
  auto outcome = SocketSliceWait::Wait(realSelect, socket, false, limit, [this] { return KeepWaiting(); });
  if (outcome == SocketSliceWait::Outcome::TimedOut) GiveUp(Outcome::Silent);
  // Ready, closed or failed: the call itself tells which.
  return outcome == SocketSliceWait::Outcome::Ready || outcome == SocketSliceWait::Outcome::Failed;
}

bool InetWaitGuard::ReadReplyByte(char& byte, uint32_t limitMs) {
  SOCKET s = static_cast<SOCKET>(_replySocket);
  if (_replySocket != NoSocket && lineAhead.Holds(s)) return KeepWaiting() && lineAhead.Give(&byte, 1) == 1;
  // Without select the wait below could not time out, and the read would block.
  if (_replySocket == NoSocket || !realRecv || !realSelect || !WaitReadable(_replySocket, limitMs)) return false;
  if (lineAhead.Take(s)) return lineAhead.Give(&byte, 1) == 1;
  return realRecv(s, &byte, 1, 0) == 1;
}
