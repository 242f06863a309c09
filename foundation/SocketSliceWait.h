#pragma once
// SocketSliceWait: the one wait for a socket that must stay responsive. A blocking select could
// wait for ever on a server that goes silent, and nothing from another thread wakes it; this wait
// sleeps in select slices of SliceMs and, between two slices, asks whether to go on (a cancel
// flag, a given-up transfer) and looks at its time limit.
// Include this header before anything that includes windows.h.
#include <winsock2.h>

#include <cstdint>

namespace SocketSliceWait {

enum class Outcome { Ready, TimedOut, Failed, Stopped };

// The longest a slice sleeps before the wait looks at its caller again.
const uint32_t SliceMs = 100;

// Waits until socket can be read (or, with write, written), has failed or was closed, for at most
// limitMs (select: ws2_32's select, however the caller reached it); goOn() is asked before every slice and ends the wait as Stopped when it answers false.
// Ready also stands for failed or closed: the next call on the socket tells which.
template <class Select, class GoOn>
Outcome Wait(Select select, uintptr_t socket, bool write, uint32_t limitMs, GoOn goOn) {
  SOCKET s = static_cast<SOCKET>(socket);
  ULONGLONG start = GetTickCount64();
  for (;;) {
    if (!goOn()) return Outcome::Stopped;
    ULONGLONG elapsed = GetTickCount64() - start;
    if (elapsed >= limitMs) return Outcome::TimedOut;
    ULONGLONG left = limitMs - elapsed;
    uint32_t slice = left < SliceMs ? static_cast<uint32_t>(left) : SliceMs;
    fd_set ready, failed;
    FD_ZERO(&ready);
    FD_ZERO(&failed);
    FD_SET(s, &ready);
    FD_SET(s, &failed);
    timeval tv{static_cast<long>(slice / 1000), static_cast<long>((slice % 1000) * 1000)};
    int n = select(0, write ? nullptr : &ready, write ? &ready : nullptr, &failed, &tv);
    if (n < 0) return Outcome::Failed;
    // One socket in the sets: any count means it is ready, or failed.
    if (n > 0) return Outcome::Ready;
  }
}

}  // namespace SocketSliceWait
