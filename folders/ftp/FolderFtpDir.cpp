// FTP directories: the listing (on a ProgressHandler for the GUI thread), path lookups and the
// operations that change the server.
//
// The listing job holds the connection, its cancel flag, its own entries and its session, so a
// job the user gave up (a server that stalls mid-listing cannot be interrupted under every
// WinINet) finishes later without touching the directory or the site's session; its results are
// then dropped.
#include "folders/ftp/FolderFtpFd.h"

#include <cwchar>
#include <cwctype>

#include "folders/FolderPath.h"
#include "folders/ftp/FolderFtpFileStream.h"
#include "folders/ftp/FolderFtpItem.h"
#include "folders/ftp/FtpFile.h"
#include "folders/ftp/FtpFileEnumerator.h"
#include "folders/ftp/FtpNames.h"
#include "folders/ftp/FtpSession.h"
#include "folders/ftp/FtpTexts.h"
#include "foundation/InetWaitGuard.h"
#include "foundation/InternetHandle.h"
#include "foundation/ProgressHandler.h"
#include "foundation/StructArray.h"
#include "foundation/WinInetWrapper.h"

namespace {

const uint32_t DirKind = FolderKind::FtpFd | FolderKind::Directory | FolderKind::Fd;
const uint32_t FileKind = FolderKind::FtpFd | FolderKind::File | FolderKind::Fd;

class FtpListingJob : public WorkerJob {
public:
  FtpListingJob(FtpConnection* connection, const String& relativePath, FtpCancelFlag* cancel)
      : _session(connection), _relativePath(relativePath), _cancel(cancel) {}

  void Execute() override {
    result = Result::Error();
    if (!_session.Begin(result)) return;
    for (int attempt = 0; attempt < 2 && !Aborted_Get(); ++attempt) {
      _session.Connect(result, _cancel.Get());
      if (result.status != Result::StatusSuccess) break;
      FtpFileEnumerator enumerator;
      enumerator.Open(result, _relativePath.Ptr(), _session);
      if (result.status != Result::StatusSuccess) break;
      enumerator.ReadAll(result, entries, _cancel.Get());
      incomplete = enumerator.Incomplete_Get();
      enumerator.Close();
      if (result.status != Result::StatusError) break;
      // A server that dropped the connection since the last job gets one new login.
      if (!FtpConnection::IsLostConnection(enumerator.Error_Get())) break;
      _session.DropHandle();
    }
    _session.End();
  }

  void Abort() override {
    WorkerJob::Abort();
    // The next job may start at once; whatever this one still does stays on its own handle.
    _session.Revoke();
  }

  Result result{Result::StatusError};
  StructArray<FileDirInfo> entries;
  // Success, or why the entries read are not all the folder holds.
  Result incomplete{Result::StatusSuccess};

private:
  FtpSession _session;
  String _relativePath;
  RefPtr<FtpCancelFlag> _cancel;
};

}  // namespace

FolderFtpDir::FolderFtpDir() {
  _cancel.Attach(new FtpCancelFlag());
  RefreshPolicy_Set(RefreshPerDrain);
}

FolderFtpDir::~FolderFtpDir() {}

FolderBase* FolderFtpDir::CreateInstance() { return new FolderFtpDir(); }

String FolderFtpDir::ChildRemotePath_Get(FtpConnection* connection, const wchar_t* name) {
  return ChildRemotePath_Get(connection ? connection->StartDirectory_Get() : String(), name);
}

String FolderFtpDir::ChildRemotePath_Get(const String& startDirectory, const wchar_t* name) {
  String relative = RemotePath_Get();
  if (!relative.IsEmpty()) relative.Append(L"\\");
  relative.Append(name);
  return FtpFullPath(relative.Text(), startDirectory);
}

void FolderFtpDir::DoRefresh(bool) {
  // The GUI thread dispatches messages while the job runs: whatever they do, this directory and
  // its site outlive the listing.
  RefPtr<FolderBase> keep(this);
  RefPtr<FolderFtpSite> site(Site_Get());
  // A fresh flag per listing: a job given up earlier keeps its own, still set.
  _cancel.Attach(new FtpCancelFlag());
  _listingResult = Result::Error();

  RefPtr<FtpListingJob> job;
  if (site) {
    job.Attach(new FtpListingJob(site->Connection_Ptr(), RemotePath_Get(), _cancel.Get()));
    RefPtr<ProgressHandler> handler;
    handler.Attach(new ProgressHandler());
    handler->Job_Set(job.Get());
    handler->CancelTarget_Set(_cancel.Get());
    handler->Run();
    if (handler->Abandoned_Get() || !job->Done_Get()) _listingResult = Result::Cancelled();
    else _listingResult = job->result;
    AddFtpSiteContext(_listingResult, site.Get());
  }

  int status = _listingResult.status;
  if (status == Result::StatusSuccess && _cancel->IsCancelled()) status = Result::StatusCancelled;
  ListingOk_Set(status == Result::StatusSuccess);
  // Only a listing that was read tells which children are gone. A refused, failed or cancelled
  // one read nothing: the children stay as they were and the error stays in the listing result.
  if (status == Result::StatusSuccess) {
    ClearSeen();
    const StructArray<FileDirInfo>& entries = job->entries;
    for (int i = 0; i < entries.Count_Get(); ++i) {
      const FileDirInfo& entry = *entries[i];
      bool created = false;
      FolderBase* child = ListedChild(entry, (entry.Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0, created);
      if (!created)
        if (FolderFd* fd = dynamic_cast<FolderFd*>(child)) fd->Update(entry);
      child->SetExists(true);
      child->Seen_Set(true);
    }
    RemoveUnseen();
    // The entries that could be read are shown; the listing result tells a walk over the folder
    // that they are not all of it.
    if (job->incomplete.status != Result::StatusSuccess) {
      _listingResult = job->incomplete;
      AddFtpSiteContext(_listingResult, site.Get());
    }
  }
  Restamp();
}

void FolderFtpDir::FindPath(FolderPtr& result, const FolderPath& path, int index, int mode) {
  const FolderPathItem* step = path[index];  // an index outside the path throws
  if (step->Name.IsEmpty() || step->Kind == 0) {
    result.Assign(nullptr);
    return;
  }
  FolderBase* child = Children.Find(step->Name.Ptr(), step->Kind);
  if (!child) {
    result.Assign(nullptr);
    return;
  }
  if (index == path.Count_Get() - 1) {
    result.Assign(child);
  } else if (FolderFtpDir* dir = dynamic_cast<FolderFtpDir*>(child)) {
    dir->FindPath(result, path, index + 1, mode);
  } else {
    result.Assign(mode == FindNearest ? child : nullptr);
  }
}

template <class Call> void FolderFtpDir::RunOnServer(Result& out, Call call) {
  out = Result::Error();
  _cancel->Cancelled_Set(false);
  RefPtr<FolderFtpSite> site(Site_Get());
  if (!site) return;
  // The session first: no other job may connect or talk on this connection meanwhile. It is held
  // to the end of this scope, whatever the call does.
  FtpSession session(site->Connection_Ptr());
  if (!session.Begin(out)) {
    AddFtpSiteContext(out, site.Get());
    return;
  }
  session.Connect(out, _cancel.Get());
  if (out.status != Result::StatusSuccess) {
    AddFtpSiteContext(out, site.Get());
    return;
  }
  DWORD code = 0;
  Result failure;
  if (!call(session, code, failure)) {
    // The reply of the server belongs to the failed call: read it right after the call.
    if (failure.status == Result::StatusSuccess) InternetFailure(failure, code);
    out = failure;
    // The server is gone: the next operation logs in anew. This one is not replayed, since the
    // server may have carried it out before the connection broke.
    if (FtpConnection::IsLostConnection(code)) session.DropHandle();
    AddFtpSiteContext(out, site.Get());
  } else {
    out = Result::Success();
  }
}

FolderBase* FolderFtpDir::ListedChild(const FileDirInfo& entry, bool directory, bool& created) {
  FolderBase* child = Children.Find(entry.Name.Ptr(), directory ? DirKind : FileKind);
  created = !child;
  if (created) {
    child = directory ? static_cast<FolderBase*>(new FolderFtpDir()) : new FolderFtpFile();
    dynamic_cast<FolderFd*>(child)->Update(entry);  // the name first: the list indexes by it
    Children.Add(child);
    child->ReleaseRef();  // the list holds it now
  }
  return child;
}

void FolderFtpDir::MarkCreated(const FileDirInfo& info, bool directory) {
  FileDirInfo record(info);
  if (directory) record.Attributes |= FILE_ATTRIBUTE_DIRECTORY;
  else record.Attributes &= ~static_cast<uint32_t>(FILE_ATTRIBUTE_DIRECTORY);
  bool created = false;
  ListedChild(record, directory, created)->SetExists(true);
}

void FolderFtpDir::CreateFile(Result& out, const FileDirInfo& info) {
  if (!CheckFtpName(out, info.Name.Ptr())) return;
  RunOnServer(out, [&](FtpSession& session, DWORD& code, Result& failure) {
    String path = ChildRemotePath_Get(session.StartDirectory_Get(), info.Name.Ptr());
    RefPtr<FtpFile> file;
    file.Attach(new FtpFile());
    Result opened;
    file->Open(opened, session, path, FILE_GENERIC_WRITE);
    code = file->Error_Get();
    Result closed;
    file->Close(closed);  // the session stays this operation's
    if (opened.status != Result::StatusSuccess) failure = opened;
    else if (closed.status != Result::StatusSuccess) failure = closed;
    return failure.status == Result::StatusSuccess;
  });
  if (out.status == Result::StatusSuccess) {
    MarkCreated(info, false);
  } else if (FolderBase* child = Children.Find(info.Name.Ptr(), FileKind)) {
    child->SetExists(false);
  }
}

namespace {

// Whether the listing of parent holds a directory of that name: an existing directory is what
// a refused FtpCreateDirectoryW most often means, and the server's reply does not say so plainly.
bool RemoteDirectoryExists(FtpSession& session, const String& parentPath, const wchar_t* name) {
  FtpFileEnumerator enumerator;
  Result r;
  enumerator.OpenRemote(r, parentPath, session);
  if (r.status != Result::StatusSuccess) return false;
  StructArray<FileDirInfo> entries;
  enumerator.ReadAll(r, entries, nullptr);
  if (r.status != Result::StatusSuccess) return false;
  for (int i = 0; i < entries.Count_Get(); ++i)
    if (entries[i]->IsDirectory() && wcscmp(entries[i]->Name.Text(), name) == 0) return true;
  return false;
}

}  // namespace

void FolderFtpDir::ForceDir(Result& out, const FileDirInfo& info) {
  if (!CheckFtpName(out, info.Name.Ptr())) return;
  RunOnServer(out, [&](FtpSession& lease, DWORD& code, Result& failure) {
    HINTERNET session = lease.Handle_Get();
    String path = ChildRemotePath_Get(lease.StartDirectory_Get(), info.Name.Ptr());
    if (WinInetWrapper::Api().FtpCreateDirectoryW(session, path.Text())) return true;
    code = GetLastError();
    InternetFailure(failure, code);  // the reply, before the listing below replaces it
    String parent(path);
    int slash = parent.FindLastChar(L'/', parent.Length_Get());
    parent.Truncate(slash <= 0 ? 1 : slash);
    if (RemoteDirectoryExists(lease, parent, info.Name.Ptr())) {
      failure = Result::Success();
      return true;
    }
    return false;
  });
  if (out.status == Result::StatusSuccess) {
    MarkCreated(info, true);
  } else if (FolderBase* child = Children.Find(info.Name.Ptr(), DirKind)) {
    child->SetExists(false);
  }
}

void FolderFtpDir::Rename(Result& out, const String& oldName, const String& newName) {
  if (!CheckFtpName(out, oldName.Ptr()) || !CheckFtpName(out, newName.Ptr())) return;
  RunOnServer(out, [&](FtpSession& session, DWORD& code, Result&) {
    String from = ChildRemotePath_Get(session.StartDirectory_Get(), oldName.Ptr());
    String to = ChildRemotePath_Get(session.StartDirectory_Get(), newName.Ptr());
    if (WinInetWrapper::Api().FtpRenameFileW(session.Handle_Get(), from.Text(), to.Text())) return true;
    code = GetLastError();
    return false;
  });
}

namespace {

// Whether an MDTM reply carries a time: at least the 14 digits of YYYYMMDDHHMMSS after its code,
// on its last line.
bool DatedReply(const String& reply) {
  const wchar_t* p = FtpFile::LastLineValue(reply);
  if (!p) return false;
  int digits = 0;
  while (iswdigit(p[digits])) ++digits;
  return digits >= 14;
}

}  // namespace

FolderDirFd::FileAnswer FolderFtpDir::AskForFile(Result& why, const String& name, uint64_t& size, bool& sizeKnown) {
  size = 0;
  sizeKnown = false;
  FileAnswer answer = FileAnswer::Unknown;
  String lastReply;
  if (!CheckFtpName(why, name.Ptr())) return answer;
  RunOnServer(why, [&](FtpSession& session, DWORD&, Result&) {
    String path = ChildRemotePath_Get(session.StartDirectory_Get(), name.Ptr());
    String reply;
    // A server that holds its reply back costs the silence limit of a transfer, no more; the
    // connection is then in the middle of a reply, and the next job logs in anew.
    InetWaitGuard guard(nullptr, FolderFtpFileStream::SilenceLimitMs_Get());
    int sizeCode = FtpFile::AskAboutPath(session, L"SIZE", path, reply);
    if (sizeCode == 213 && FtpFile::SizeFromReply(reply, size)) {
      sizeKnown = true;
      answer = FileAnswer::Present;
      return true;
    }
    // A server without SIZE, or one that will not size this file, may still date it.
    int timeCode = guard.GaveUp() ? 0 : FtpFile::AskAboutPath(session, L"MDTM", path, lastReply);
    // Only a 213 that carries what was asked for tells of a file; a bare or garbled one tells
    // nothing, and neither does a 550 beside it.
    if (timeCode == 213 && DatedReply(lastReply)) answer = FileAnswer::Present;
    else if (sizeCode != 213 && timeCode != 213 && (sizeCode == 550 || timeCode == 550)) answer = FileAnswer::Absent;
    if (lastReply.IsEmpty()) lastReply = reply;
    if (guard.GaveUp()) session.DropHandle();
    return true;
  });
  if (why.status == Result::StatusSuccess && answer == FileAnswer::Unknown) {
    why = Result(FtpTexts::CannotTellFile.Fill({ChildRemotePath_Get(String(), name.Ptr())}).Ptr());
    if (!lastReply.IsEmpty()) why.AddReason(lastReply.Text());
    AddFtpSiteContext(why, Site_Get());
  }
  return answer;
}

void FolderFtpDir::RenameFile(Result& out, const String& oldName, const String& newName) {
  Rename(out, oldName, newName);
}

void FolderFtpDir::RenameDir(Result& out, const String& oldName, const String& newName) {
  Rename(out, oldName, newName);
}

void FolderFtpDir::DeleteFile(Result& out, const wchar_t* name, bool, bool) {
  if (!CheckFtpName(out, name)) return;
  RunOnServer(out, [&](FtpSession& session, DWORD& code, Result&) {
    String path = ChildRemotePath_Get(session.StartDirectory_Get(), name);
    if (WinInetWrapper::Api().FtpDeleteFileW(session.Handle_Get(), path.Text())) return true;
    code = GetLastError();
    return false;
  });
}

void FolderFtpDir::DeleteDir(Result& out, const wchar_t* name) {
  if (!CheckFtpName(out, name)) return;
  RunOnServer(out, [&](FtpSession& session, DWORD& code, Result&) {
    String path = ChildRemotePath_Get(session.StartDirectory_Get(), name);
    if (WinInetWrapper::Api().FtpRemoveDirectoryW(session.Handle_Get(), path.Text())) return true;
    code = GetLastError();
    return false;
  });
}
