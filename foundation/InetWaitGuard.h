#pragma once
// InetWaitGuard: makes the socket waits of WinINet calls on the calling thread end when the user
// cancels or when the server stays silent too long.
//
// Wine's WinINet waits for an FTP server in plain blocking socket calls: a download whose server
// stops sending blocks InternetReadFile for good (the receive timeout option is ignored, and
// closing the handle from another thread does not wake the read), an upload whose server stops
// reading blocks InternetWriteFile the same way, and a reply that never comes blocks FtpOpenFileW
// or the close of a transfer. Under Wine the guard therefore takes over WinINet's own imports of
// recv, select and send: while a guard stands on a thread, that thread's waits go in short slices
// (a reply is waited for in slices of select, the data connection is read with a receive
// time-out of one slice and written without blocking, piece by piece as select sees room), and
// between two slices the guard's cancel flag and silence limit are looked at. A reply's lines are
// taken off the control connection a whole line at a time and handed to WinINet's byte-by-byte
// reads from there. A wait given up fails as the socket call would on a broken connection, so WinINet
// reports an error and returns; from then on every further wait under the same guard fails at
// once, so the clean-up after it (closing the transfer, the connection) cannot block either.
// Threads without a guard, and Windows, keep WinINet's waits as they are.
//
// WinINet (Wine's, measured) also connects a transfer's data connection to whatever address the
// server's PASV reply names. Under a guard the data connection goes to the control connection's
// own peer instead, on the port the reply named: a server cannot point the program at another
// machine. On Windows the guard is off, and WinINet's own handling of the reply holds.
#include <windows.h>

#include <cstdint>

#include "foundation/ProgressCallback.h"

class InetWaitGuard {
public:
  enum class Outcome { Waiting, Cancelled, Silent };

  // cancel may be null; silenceMs: the longest a single wait may last without a byte arriving.
  // A guard made with given up set fails every wait from the start (the clean-up of a transfer
  // that an earlier guard gave up). Guards nest: the innermost one on the thread rules.
  InetWaitGuard(IProgressCallback* cancel, uint32_t silenceMs, Outcome givenUp = Outcome::Waiting);
  ~InetWaitGuard();
  InetWaitGuard(const InetWaitGuard&) = delete;
  InetWaitGuard& operator=(const InetWaitGuard&) = delete;

  // Waiting while no wait was given up; else why the first one was.
  Outcome Outcome_Get() const { return _outcome; }
  bool GaveUp() const { return _outcome != Outcome::Waiting; }

  // Whether the waits of WinINet can be guarded in this process (the imports were taken over).
  static bool Active();

  // The guard of the calling thread; null when none stands.
  static InetWaitGuard* Current();
  // For the taken-over calls: whether a wait may go on (false once given up, or when the cancel
  // flag is set, which gives it up), and a wait until the socket can be read or has failed or
  // closed, for at most limitMs and never past the silence limit (running out gives the guard up
  // as silent), false when the guard gave it up.
  bool KeepWaiting();
  bool WaitReadable(uintptr_t socket, uint32_t limitMs = UINT32_MAX);
  uint32_t SilenceMs_Get() const { return _silenceMs; }
  // Gives further waits up; a first reason is kept.
  void GiveUp(Outcome why);
  // The socket the last reply under this guard came on: WinINet's control connection. A data
  // connection made under the guard goes to that socket's peer (see the header's top).
  static const uintptr_t NoSocket = ~static_cast<uintptr_t>(0);
  void ReplySocket_Set(uintptr_t socket) { _replySocket = socket; }
  uintptr_t ReplySocket_Get() const { return _replySocket; }
  // One byte of that socket, read as WinINet's replies are read under a guard (a line at a time,
  // handed out a byte at a time, after a wait under this guard), so nothing past a reply's last
  // line is taken from the connection WinINet owns. The wait lasts at most limitMs (and never past
  // the guard's silence limit); when it runs out the guard gives up as silent. False when no such
  // socket is known, the wait was given up, or the connection closed or failed.
  bool ReadReplyByte(char& byte, uint32_t limitMs);
  // The longest slice a guarded wait sleeps before it looks at the flag again.
  static const uint32_t SliceMs = 100;

private:
  IProgressCallback* _cancel;
  uint32_t _silenceMs;
  Outcome _outcome;
  InetWaitGuard* _outer;
  uintptr_t _replySocket = NoSocket;
};
