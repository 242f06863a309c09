#pragma once
// FtpSession: one job's hold on the session of an FtpConnection - the right to talk on its one
// WinINet connection - and the one owner of that hold. Begin takes it (or fails as busy), the
// destructor or End gives it back; nothing else releases it, so a job refused as busy, or one that
// failed half-way, can never end the session of another job.
//
// The session's handle is the connection's for as long as the hold lasts. When a job is given up
// (Revoke, from the thread that waited for it) the connection is free for the next job at once and
// logs in anew, while the handle the given-up job may still block in becomes that job's own: it
// closes it itself when it ends. A handle value is therefore never closed while another job could
// be using it, nor used after WinINet could have given the value to a newer connection. The same
// happens when a setting of the connection changes while a job holds the session.
#include <windows.h>
#include <wininet.h>

#include "folders/ftp/FtpConnection.h"
#include "foundation/Holder.h"

class FtpSession {
public:
  // A lease that another thread may revoke is bound to its connection here, at construction.
  explicit FtpSession(FtpConnection* connection = nullptr);
  ~FtpSession();
  FtpSession(const FtpSession&) = delete;
  FtpSession& operator=(const FtpSession&) = delete;

  // Takes the session; false with an error naming the server when another job holds it, and with
  // the cancelled Result when this lease was revoked. True at once when it is held already.
  bool Begin(Result& out);
  // The same on connection, for a lease used by one thread alone; binds it when not held.
  bool Begin(Result& out, FtpConnection* connection);
  // Logs in when the session has no handle yet. A login that ends after the lease was revoked, or
  // after the connection's settings changed, stays this lease's own.
  void Connect(Result& out, IProgressCallback* cancel);
  // The server dropped the connection: closes the session's handle, so the next Connect logs in.
  void DropHandle();
  // Gives the hold back; closes a handle that became this lease's own.
  void End();
  // From another thread: the job holding the session is given up (see above).
  void Revoke();

  // The handle the session works on; null before a login.
  HINTERNET Handle_Get();
  String StartDirectory_Get();
  bool IsHeld();
  FtpConnection* Connection_Get() const { return _connection.Get(); }

private:
  friend class FtpConnection;

  RefPtr<FtpConnection> _connection;
  // Under the connection's session lock.
  bool _held = false;
  bool _revoked = false;
  HINTERNET _handle = nullptr;
  bool _ownsHandle = false;  // the handle is no longer the connection's: this lease closes it
  String _startDirectory;
};
