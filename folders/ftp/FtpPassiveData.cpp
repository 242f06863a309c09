/*
 * Finds the data port in a PASV or EPSV reply, opens a non-blocking socket to it and passes what
 * arrives to a callback until the peer closes. Connect has to come first, since ReadToEnd refuses
 * a closed object; both wait through Wait, which turns the sliced select into one of four numbers.
 * A failed Connect closes the socket, while ReadToEnd leaves it open on every outcome, for Close
 * or the destructor.
 */
#include "foundation/WinSockWrapper.h"
#include "foundation/SocketSliceWait.h"

#include "folders/ftp/FtpPassiveData.h"

#include "folders/ftp/FtpTexts.h"

#include <string>
#include <cwctype>

namespace {

// Leaves p on the first character after the digits. The limit is tested after each digit, so value
// cannot wrap around: with limit 255, "256" fails at its third digit.
bool ReadNumber(const wchar_t*& p, unsigned& value, unsigned limit) {
  if (!iswdigit(*p)) return false;
  value = 0;
  while (iswdigit(*p)) {
    value = value * 10 + static_cast<unsigned>(*p - L'0');
    if (value > limit) return false;
    ++p;
  }
  return true;
}

Result SocketError(const FtpText& text, int code) { return Result(text.Fill({IntToString(code)}).Text()); }

}  // namespace

bool FtpPassiveData::PortFromPasv(const String& reply, uint16_t& port) {
  const wchar_t* text = reply.Text();
  if (wcsncmp(text, L"227", 3) != 0) return false;
  // Six numbers separated by commas, wherever they stand after the code; servers differ in the
  // brackets and words around them.
  for (const wchar_t* start = text + 3; *start; ++start) {
    // Only the first digit of a run starts a try, so "300,1,2,3,4,5" is not taken up again as
    // "00,1,2,3,4,5". Looking one character back is valid because start begins after the
    // three-digit code.
    if (!iswdigit(*start) || iswdigit(start[-1])) continue;
    const wchar_t* p = start;
    unsigned parts[6];
    int count = 0;
    while (count < 6 && ReadNumber(p, parts[count], 255)) {
      ++count;
      if (count < 6) {
        if (*p != L',') break;
        ++p;
      }
    }
    if (count == 6 && !iswdigit(*p)) {
      // The high byte comes first: 19,137 gives 19 * 256 + 137 = 5001. Both parts are at most 255,
      // so the sum fits 16 bits.
      unsigned value = parts[4] * 256 + parts[5];
      if (value == 0) return false;
      port = static_cast<uint16_t>(value);
      return true;
    }
  }
  return false;
}

bool FtpPassiveData::PortFromEpsv(const String& reply, uint16_t& port) {
  const wchar_t* text = reply.Text();
  if (wcsncmp(text, L"229", 3) != 0) return false;
  const wchar_t* open = wcschr(text, L'(');
  if (!open || !open[1]) return false;
  // "(|||port|)": the delimiter is whatever character stands first.
  wchar_t d = open[1];
  const wchar_t* p = open + 1;
  // d is not null, so these tests stop at the end of a reply that was cut short and never read
  // past it.
  if (p[0] != d || p[1] != d || p[2] != d) return false;
  p += 3;
  unsigned value = 0;
  if (!ReadNumber(p, value, 65535) || value == 0 || *p != d || p[1] != L')') return false;
  port = static_cast<uint16_t>(value);
  return true;
}

int FtpPassiveData::Wait(bool write, uint32_t timeoutMs, IProgressCallback* cancel) {
  // The callback answers whether to go on waiting; with a null cancel it always says yes.
  switch (SocketSliceWait::Wait(WinSockWrapper::Api().select, _socket, write, timeoutMs,
                                [cancel] { return !(cancel && cancel->IsCancelled()); })) {
    case SocketSliceWait::Outcome::Ready: return 1;
    case SocketSliceWait::Outcome::TimedOut: return 0;
    case SocketSliceWait::Outcome::Stopped: return 3;
    case SocketSliceWait::Outcome::Failed: break;
  }
  return -1;
}

void FtpPassiveData::Connect(Result& out, const String& host, uint16_t port, uint32_t timeoutMs,
                             IProgressCallback* cancel) {
  Close();
  WinSockWrapper& ws = WinSockWrapper::Api();
  if (!ws.Loaded_Get() || !ws.Started_Get()) {
    out = Result(FtpTexts::NoSockets.Fill().Text());
    return;
  }
  // The host as the control connection was given it; the program's sockets take 8-bit names.
  std::string name;
  for (const wchar_t* p = host.Text(); *p; ++p) name.push_back(*p < 0x80 ? static_cast<char>(*p) : '?');
  // The longest port, "65535", takes six bytes with its terminator.
  char service[8];
  wsprintfA(service, "%u", static_cast<unsigned>(port));
  addrinfo hints;
  ZeroMemory(&hints, sizeof(hints));
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  addrinfo* found = nullptr;
  if (ws.getaddrinfo(name.c_str(), service, &hints, &found) != 0 || !found) {
    out = SocketError(FtpTexts::NoAddress, ws.WSAGetLastError());
    return;
  }
  // The first IPv4 address, as WinINet's control connection takes it; else the first of any kind.
  addrinfo* pick = found;
  for (addrinfo* a = found; a; a = a->ai_next)
    if (a->ai_family == AF_INET) {
      pick = a;
      break;
    }
  SOCKET s = ws.socket(pick->ai_family, pick->ai_socktype, pick->ai_protocol);
  int error = 0;
  if (s == INVALID_SOCKET) {
    error = ws.WSAGetLastError();
  } else {
    // Stored at once, so that Close covers every later exit.
    _socket = static_cast<uintptr_t>(s);
    u_long nonBlocking = 1;
    ws.ioctlsocket(s, FIONBIO, &nonBlocking);
    if (ws.connect(s, pick->ai_addr, static_cast<int>(pick->ai_addrlen)) != 0) {
      error = ws.WSAGetLastError();
      // A non-blocking connect reports this code while it is still under way; the wait for
      // writability below sees it end.
      if (error == WSAEWOULDBLOCK) error = 0;
    }
  }
  // pick points into this list, so it is freed only after the connect. The socket error was read
  // before, as another call may replace it.
  ws.freeaddrinfo(found);
  if (!error && IsOpen()) {
    int waited = Wait(true, timeoutMs, cancel);
    if (waited == 3) {
      Close();
      out = Result::Cancelled();
      return;
    }
    if (waited == 0) {
      Close();
      out = Result(FtpTexts::NotAccepted.Fill().Text());
      return;
    }
    // The wait tells only that the connect has ended; SO_ERROR tells how, with 0 for success.
    int soError = 0;
    int size = sizeof(soError);
    if (waited < 0) error = ws.WSAGetLastError();
    else if (ws.getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&soError), &size) == 0) error = soError;
  }
  if (error || !IsOpen()) {
    Close();
    out = SocketError(FtpTexts::NotMade, error);
    return;
  }
  out = Result::Success();
}

void FtpPassiveData::ReadToEnd(Result& out, const std::function<void(const char*, size_t)>& take, uint32_t timeoutMs,
                               IProgressCallback* cancel, uint64_t maxBytes) {
  if (!IsOpen()) {
    out = ErrorObjectNotCreated(L"FtpPassiveData::ReadToEnd");
    return;
  }
  WinSockWrapper& ws = WinSockWrapper::Api();
  SOCKET s = static_cast<SOCKET>(_socket);
  char buffer[65536];
  uint64_t total = 0;
  for (;;) {
    int waited = Wait(false, timeoutMs, cancel);
    if (waited == 3) {
      out = Result::Cancelled();
      return;
    }
    if (waited == 0) {
      // Rounded up to whole seconds: 1500 ms is reported as (1500 + 999) / 1000 = 2.
      out = Result(FtpTexts::DataSilent.Fill({IntToString(static_cast<int>((timeoutMs + 999) / 1000))}).Text());
      return;
    }
    // A failed wait counts as a failed recv, so both share the error path below.
    int n = waited < 0 ? -1 : ws.recv(s, buffer, sizeof(buffer), 0);
    if (n == 0) break;
    if (n < 0) {
      int error = ws.WSAGetLastError();
      // Nothing was there to read after all: wait again, with the full timeout.
      if (error == WSAEWOULDBLOCK) continue;
      out = SocketError(FtpTexts::BrokeOff, error);
      return;
    }
    // Looked at before the bytes go on: nothing past the bound is ever taken.
    if (total + static_cast<uint64_t>(n) > maxBytes) {
      String bound;
      bound.AssignUInt64(maxBytes, 10);
      out = Result(FtpTexts::TooLong.Fill({bound}).Text());
      return;
    }
    total += static_cast<uint64_t>(n);
    take(buffer, static_cast<size_t>(n));
  }
  out = Result::Success();
}

void FtpPassiveData::Close() {
  if (!IsOpen()) return;
  WinSockWrapper::Api().closesocket(static_cast<SOCKET>(_socket));
  // Marks the object closed, so the destructor does not close the same socket again.
  _socket = ~static_cast<uintptr_t>(0);
}
