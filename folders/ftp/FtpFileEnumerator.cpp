#include "folders/ftp/FtpFileEnumerator.h"

#include <atomic>
#include <string>

#include "folders/ftp/FtpFile.h"
#include "folders/ftp/FtpListParser.h"
#include "folders/ftp/FtpNames.h"
#include "folders/ftp/FtpPassiveData.h"
#include "folders/ftp/FtpReplyReader.h"
#include "folders/ftp/FtpTexts.h"
#include "foundation/InternetHandle.h"
#include "foundation/LangItem.h"
#include "foundation/Path.h"
#include "foundation/WinInetWrapper.h"

FtpFileEnumerator::FtpFileEnumerator() {}

FtpFileEnumerator::~FtpFileEnumerator() { Close(); }

namespace {

std::atomic<uint64_t> maxBytes{FtpFileEnumerator::DefaultMaxBytes};
std::atomic<int> maxEntries{FtpFileEnumerator::DefaultMaxEntries};

// The relative path without a trailing backslash and, when not empty, with one in front.
String NormalizeFolder(const wchar_t* relativePath) {
  String folder(relativePath);
  RemoveTrailingBackslash(folder);
  if (!folder.IsEmpty() && folder[0] != L'\\') folder.InsertText(0, L"\\");
  return folder;
}

// Sends one command on the control connection and reads its reply. False when WinINet reports a
// failure: a refusal of the server (reply code 400 and up) or a broken connection (code 0).
bool Command(HINTERNET handle, const String& command, String& reply, int& replyCode, DWORD& error) {
  BOOL ok = WinInetWrapper::Api().FtpCommandW(handle, FALSE, FTP_TRANSFER_TYPE_ASCII, command.Text(), 0, nullptr);
  error = ok ? 0 : GetLastError();
  reply = InternetResponseText();
  replyCode = FtpFile::ReplyCode(reply);
  return ok != FALSE;
}

// The longest wait for each piece of that reply. A server answers a NOOP at once; one that does
// not costs the next job a login, no more, so the listing does not wait the whole data time-out
// for it (a server that never ends its LIST would otherwise hold every listing that long).
const uint32_t LeftReplyMs = 3000;

// Reads the reply that WinINet left unread on its control connection, to its last line and not a
// byte further: true when it came whole, with a 2xx code.
bool ReadLeftReply(InetWaitGuard& guard) {
  FtpReplyReader reader;
  char byte = 0;
  FtpReplyReader::State state = FtpReplyReader::State::More;
  while (state == FtpReplyReader::State::More && guard.ReadReplyByte(byte, LeftReplyMs)) state = reader.Feed(byte);
  return state == FtpReplyReader::State::Done && reader.Code_Get() >= 200 && reader.Code_Get() <= 299;
}

// "N line(s) of the listing ...", in the singular for one.
String CountText(int count, const FtpText& one, const FtpText& more) {
  return (count == 1 ? one : more).Fill({IntToString(count)});
}

}  // namespace

uint64_t FtpFileEnumerator::MaxBytes_Get() { return maxBytes.load(); }

int FtpFileEnumerator::MaxEntries_Get() { return maxEntries.load(); }

void FtpFileEnumerator::Limits_Set(uint64_t bytes, int entries) {
  maxBytes = bytes ? bytes : DefaultMaxBytes;
  maxEntries = entries > 0 ? entries : DefaultMaxEntries;
}

Result FtpFileEnumerator::CutOff(const String& folder, const wchar_t* reason) {
  Result out(LangItem::Fill(CutOffTextId, L"the listing of %s was cut off", {folder.IsEmpty() ? String(L"/") : folder})
                 .Text());
  if (reason && *reason) out.AddReason(reason);
  return out;
}

void FtpFileEnumerator::Open(Result& out, const wchar_t* relativePath, FtpSession& session) {
  Close();
  out = Result::Error();
  if (!session.Handle_Get()) return;
  Start(FtpFullPath(relativePath, session.StartDirectory_Get()), session);
  _folder = NormalizeFolder(relativePath);
  out = Result::Success();
}

void FtpFileEnumerator::OpenRemote(Result& out, const String& remotePath, FtpSession& session) {
  Close();
  out = Result::Error();
  if (!session.Handle_Get()) return;
  String path(remotePath);
  path.ReplaceChar(L'\\', L'/');
  Start(path.IsEmpty() ? String(L"/") : path, session);
  out = Result::Success();
}

void FtpFileEnumerator::Start(const String& remotePath, FtpSession& session) {
  _session = &session;
  _mask.Clear();
  _remotePath = remotePath;
  _opened = true;
  Result ignored;
  Reset(ignored);
}

void FtpFileEnumerator::Close() {
  _session = nullptr;
  _opened = false;
  _fetched = false;
  _records.Clear();
  _index = 0;
}

void FtpFileEnumerator::Reset(Result& out) {
  _fetched = false;
  _records.Clear();
  _index = 0;
  _failure = Result::Success();
  _error = 0;
  out = _opened ? Result::Success() : Result::Error();
}

void FtpFileEnumerator::Fetch(IProgressCallback* cancel, StructArray<FileDirInfo>& into) {
  _fetched = true;
  _records.Clear();
  into.Clear();
  _index = 0;
  _failure = Result::Success();
  _error = 0;
  _incomplete = Result::Success();
  HINTERNET handle = _session ? _session->Handle_Get() : nullptr;
  if (!handle) {
    _failure = Result::Error();
    return;
  }
  bool spent = false;
  InetWaitGuard::Outcome gaveUp = InetWaitGuard::Outcome::Waiting;
  Transfer(handle, cancel, into, spent, gaveUp);
  if (_failure.status != Result::StatusSuccess) into.Clear();
  // The control connection is a reply behind, or in a state nobody knows: the next job logs in.
  // After a wait given up, every wait of the close fails at once, so the close cannot block.
  if (spent) {
    InetWaitGuard closing(cancel, _session->Connection_Get()->DataTimeout_Get(), gaveUp);
    _session->DropHandle();
  }
}

void FtpFileEnumerator::Transfer(HINTERNET handle, IProgressCallback* cancel, StructArray<FileDirInfo>& into,
                                 bool& spent, InetWaitGuard::Outcome& gaveUp) {
  String reply;
  int code = 0;
  DWORD error = 0;
  uint32_t timeout = _session->Connection_Get()->DataTimeout_Get();
  // One command and its reply under the guard; false, with the failure set, when the wait was
  // given up. With caughtUp, a 2xx is followed by the reply WinINet leaves unread (see the NOOP below), under
  // the same guard; a wait for it given up on Cancel is the cancelled failure, one given up on
  // silence only spends the session.
  auto ask = [&](const wchar_t* text, bool* caughtUp = nullptr) {
    InetWaitGuard guard(cancel, timeout);
    bool ok = Command(handle, String(text), reply, code, error);
    if (!guard.GaveUp()) {
      if (caughtUp && ok && code >= 200 && code <= 299) {
        *caughtUp = ReadLeftReply(guard);
        gaveUp = guard.Outcome_Get();
        if (gaveUp == InetWaitGuard::Outcome::Cancelled) _failure = Result::Cancelled();
      }
      return ok;
    }
    gaveUp = guard.Outcome_Get();
    spent = true;
    if (gaveUp == InetWaitGuard::Outcome::Cancelled) {
      _failure = Result::Cancelled();
    } else {
      String name(text);  // the command without its folder
      int blank = name.Find(L" ");
      if (blank >= 0) name.Truncate(blank);
      String seconds = IntToString(static_cast<int>((timeout + 999) / 1000));
      _failure = CutOff(_remotePath, FtpTexts::NoAnswer.Fill({name, seconds}).Text());
    }
    return false;
  };
  const String dropped = FtpTexts::ControlDropped.Fill();
  // No reply at all, or 421 (the server is closing it): the server dropped the connection, perhaps
  // since the last job. True when that is what the failed command met.
  auto droppedConnection = [&]() {
    if (code >= 400 && code != 421) return false;
    _error = ERROR_INTERNET_CONNECTION_ABORTED;
    spent = true;
    // A 421 says why. Below 400 nothing answered, and the text is an earlier command's reply (CWD's
    // "250 ..." when the server closed right after it), which would read as a success.
    if (code == 421) InternetFailure(_failure, _error);
    else _failure = CutOff(_remotePath, dropped.Text());
    return true;
  };

  // The folder is listed from inside it, by a LIST without an argument: many servers read LIST's
  // argument as options and patterns, so a folder named "sub dir", "-x" or "a[1]" would list as
  // empty. The session stays in that folder; every other command names its full path.
  String change(L"CWD ");
  change.Append(_remotePath);
  if (!ask(change.Text())) {
    if (gaveUp != InetWaitGuard::Outcome::Waiting || droppedConnection()) return;
    // The server will not enter the folder (gone, not a folder, not allowed): its reply says why.
    InternetFailure(_failure, error ? error : ERROR_INTERNET_EXTENDED_ERROR);
    return;
  }
  if (code < 200 || code > 299) {
    // Not a reply to CWD: the session is out of step.
    _failure = CutOff(_remotePath, reply.IsEmpty() ? dropped.Text() : reply.Text());
    spent = true;
    return;
  }

  // The data port. A server that refuses PASV may know EPSV.
  uint16_t port = 0;
  bool asked = ask(L"PASV");
  if (gaveUp != InetWaitGuard::Outcome::Waiting) return;
  if (!asked && code >= 500 && code < 600) {
    asked = ask(L"EPSV");
    if (gaveUp != InetWaitGuard::Outcome::Waiting) return;
  }
  if (!asked) {
    if (!droppedConnection()) _failure = CutOff(_remotePath, reply.Text());
    return;
  }
  if (!FtpPassiveData::PortFromPasv(reply, port) && !FtpPassiveData::PortFromEpsv(reply, port)) {
    // A reply of another code is not PASV's own but an earlier command's (a server that answered
    // one twice): the session is a reply behind, and each later command would read the reply of the
    // one before it, a refused DELE taking a 250 for done. The next job logs in anew.
    if (code != 227 && code != 229) spent = true;
    String reason = reply.IsEmpty() ? FtpTexts::NoPortReply.Fill() : FtpTexts::NoDataPort.Fill({reply});
    _failure = CutOff(_remotePath, reason.Text());
    return;
  }
  FtpPassiveData data;
  Result step;
  data.Connect(step, _session->Connection_Get()->ServerName_Get(), port, timeout, cancel);
  if (step.status == Result::StatusCancelled) {
    _failure = step;
    return;
  }
  if (step.status != Result::StatusSuccess) {
    _failure = CutOff(_remotePath, step.reasons.Count_Get() ? step.reasons[0]->text.Text() : nullptr);
    return;
  }

  if (!ask(L"LIST")) {
    if (gaveUp != InetWaitGuard::Outcome::Waiting) return;
    if (code >= 400) {
      // The server refused to list the folder (gone, not allowed): its reply says why.
      InternetFailure(_failure, error ? error : ERROR_INTERNET_EXTENDED_ERROR);
    } else {
      _failure = CutOff(_remotePath, dropped.Text());
      spent = true;
    }
    return;
  }
  // A 2xx at once is the whole answer (an empty folder, on some servers); a 1xx has its end to come.
  bool endToCome = code < 200;
  // The lines are read as they come, while the server is still sending; the entries count only
  // once the server has ended the listing with its 2xx (a failure below empties them).
  FtpListParser parser(DateTime::UtcNow());
  int most = MaxEntries_Get();
  parser.Begin(into, most);
  data.ReadToEnd(step, [&](const char* piece, size_t length) { parser.Feed(piece, length); }, timeout, cancel,
                 MaxBytes_Get());
  data.Close();
  if (step.status != Result::StatusSuccess) {
    spent = true;
    _failure = step.status == Result::StatusCancelled
                   ? step
                   : CutOff(_remotePath, step.reasons.Count_Get() ? step.reasons[0]->text.Text() : nullptr);
    return;
  }
  if (endToCome) {
    // WinINet takes the listing's end for NOOP's reply; NOOP's own is then still on the way. Read,
    // it leaves the session in step and the next job needs no login; a reply that does not come,
    // or comes wrong, leaves the session spent. The listing itself is whole either way.
    bool caughtUp = false;
    bool read = ask(L"NOOP", &caughtUp);
    spent = !caughtUp;
    if (_failure.status != Result::StatusSuccess) return;
    if (!read || code < 200 || code > 299) {
      _failure = CutOff(_remotePath, reply.IsEmpty() || code < 200 ? dropped.Text() : reply.Text());
      return;
    }
  }
  if (code < 200 || code > 299) {
    _failure = CutOff(_remotePath, reply.Text());
    return;
  }

  if (!parser.End()) {
    _failure = CutOff(_remotePath, FtpTexts::TooManyEntries.Fill({IntToString(most)}).Text());
    return;
  }
  // Names not safe as local names are left out; the others move up in order. Like the lines that
  // cannot be read, they make the listing less than the whole folder, and the result says so.
  int kept = 0;
  for (int i = 0; i < into.Count_Get(); ++i) {
    FileDirInfo& entry = *into[i];
    if (!IsSafeFtpName(entry.Name.Text())) continue;
    if (i != kept) {
      FileDirInfo& to = *into[kept];
      to.CopyDataFrom(entry);
      to.Name = static_cast<String&&>(entry.Name);
    }
    ++kept;
  }
  int unsafe = into.Count_Get() - kept;
  into.Count_Set(kept);
  int unreadable = parser.Unreadable_Get();
  if (!unreadable && !unsafe) return;
  _incomplete = CutOff(_remotePath, nullptr);
  if (unreadable)
    _incomplete.AddReason(CountText(unreadable, FtpTexts::UnreadableLine, FtpTexts::UnreadableLines).Text());
  if (unsafe) _incomplete.AddReason(CountText(unsafe, FtpTexts::UnsafeName, FtpTexts::UnsafeNames).Text());
}

void FtpFileEnumerator::Next(Result& out, FileDirInfo* entry) {
  if (!_opened) {
    out = Result::Error();
    return;
  }
  if (!_fetched) Fetch(nullptr, _records);
  if (_failure.status != Result::StatusSuccess) {
    out = _failure;
    _opened = false;
    return;
  }
  if (_index >= _records.Count_Get()) {
    out = Result::Error();
    return;
  }
  if (entry) *entry = *_records[_index];
  ++_index;
  out = Result::Success();
}

void FtpFileEnumerator::ReadAll(Result& out, StructArray<FileDirInfo>& entries, IProgressCallback* cancel) {
  out = Result::Error();
  entries.Clear();
  if (!_opened) return;
  if (cancel && cancel->IsCancelled()) {
    out = Result::Cancelled();
    return;
  }
  // A listing not read yet goes straight into entries, and nothing is left for Next.
  bool direct = !_fetched;
  if (direct) Fetch(cancel, entries);
  if (_failure.status != Result::StatusSuccess) {
    out = _failure;
    return;
  }
  if (cancel && cancel->IsCancelled()) {
    entries.Clear();
    out = Result::Cancelled();
    return;
  }
  if (!direct)
    for (int i = _index; i < _records.Count_Get(); ++i) *entries.Add() = *_records[i];
  _index = _records.Count_Get();
  out = Result::Success();
}
