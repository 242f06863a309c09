// FTP directories: the listing (on a ProgressHandler for the GUI thread), path lookups and the
// operations that change the server.
//
// The listing job holds the connection, its cancel flag and its own entries, so a job the user
// gave up (a server that stalls mid-listing cannot be interrupted under every WinINet) finishes
// later without touching the directory; its results are then dropped.
#include "folders/ftp/FolderFtpFd.h"

#include "folders/FolderPath.h"
#include "folders/ftp/FolderFtpItem.h"
#include "folders/ftp/FtpFile.h"
#include "folders/ftp/FtpFileEnumerator.h"
#include "folders/ftp/FtpNames.h"
#include "foundation/InternetHandle.h"
#include "foundation/ProgressHandler.h"
#include "foundation/StructArray.h"

namespace {

const uint32_t DirKind = FolderKind::FtpFd | FolderKind::Directory | FolderKind::Fd;
const uint32_t FileKind = FolderKind::FtpFd | FolderKind::File | FolderKind::Fd;

class FtpListingJob : public WorkerJob {
public:
  FtpListingJob(FtpConnection* connection, const String& relativePath, FtpCancelFlag* cancel)
      : _connection(connection), _relativePath(relativePath), _cancel(cancel) {}

  void Execute() override {
    result = Result::Error();
    if (!_connection->BeginSession(result)) return;
    _holdsSession.store(true);
    for (int attempt = 0; attempt < 2 && !Aborted_Get(); ++attempt) {
      if (!_connection->IsConnected()) {
        _connection->Connect(result, _cancel.Get());
        if (result.status != Result::StatusSuccess) break;
      }
      HINTERNET session = _connection->Handle_Get();
      {
        CriticalSectionLock hold(_lock);
        _session = session;
      }
      _enumerator.Open(result, _relativePath.Ptr(), _connection.Get());
      if (result.status != Result::StatusSuccess) break;
      _enumerator.ReadAll(result, entries, _cancel.Get());
      _enumerator.Close();
      if (result.status != Result::StatusError) break;
      // A server that dropped the connection since the last job gets one new login.
      if (!FtpConnection::IsLostConnection(_enumerator.Error_Get())) break;
      _connection->DropHandle(session);
    }
    ReleaseSession();
  }

  void Abort() override {
    WorkerJob::Abort();
    _enumerator.Abort();
    HINTERNET session;
    {
      CriticalSectionLock hold(_lock);
      session = _session;
    }
    // The next job logs in anew; the session this one blocks in is of no further use.
    if (session) _connection->DropHandle(session);
    ReleaseSession();
  }

  Result result{Result::StatusError};
  StructArray<FileDirInfo> entries;

private:
  void ReleaseSession() {
    if (_holdsSession.exchange(false)) _connection->EndSession();
  }

  RefPtr<FtpConnection> _connection;
  String _relativePath;
  RefPtr<FtpCancelFlag> _cancel;
  FtpFileEnumerator _enumerator;
  CriticalSection _lock;
  HINTERNET _session = nullptr;
  std::atomic<bool> _holdsSession{false};
};

}  // namespace

FolderFtpDir::FolderFtpDir() {
  _cancel.Attach(new FtpCancelFlag());
  RefreshPolicy_Set(RefreshPerDrain);
}

FolderFtpDir::~FolderFtpDir() {}

FolderBase* FolderFtpDir::CreateInstance() { return new FolderFtpDir(); }

String FolderFtpDir::ChildRemotePath_Get(FtpConnection* connection, const wchar_t* name) {
  String path(connection ? connection->StartDirectory_Get() : String());
  if (!path.Equals(L"/")) path.Append(L"/");
  String relative = RemotePath_Get();
  if (!relative.IsEmpty()) {
    path.Append(relative);
    path.Append(L"/");
  }
  path.Append(name);
  path.ReplaceChar(L'\\', L'/');
  return path;
}

void FolderFtpDir::DoRefresh(bool) {
  ClearSeen();
  // A fresh flag per listing: a job given up earlier keeps its own, still set.
  _cancel.Attach(new FtpCancelFlag());
  _listingResult = Result::Error();

  StructArray<FileDirInfo> none;
  StructArray<FileDirInfo>* entries = &none;
  RefPtr<FtpListingJob> job;
  FolderFtpSite* site = Site_Get();
  if (site) {
    job.Attach(new FtpListingJob(site->Connection_Ptr(), RemotePath_Get(), _cancel.Get()));
    RefPtr<ProgressHandler> handler;
    handler.Attach(new ProgressHandler());
    handler->Job_Set(job.Get());
    handler->CancelTarget_Set(_cancel.Get());
    handler->Run();
    if (handler->Abandoned_Get() || !job->Done_Get()) {
      _listingResult = Result::Cancelled();
    } else {
      _listingResult = job->result;
      entries = &job->entries;
    }
    AddFtpSiteContext(_listingResult, site);
  }

  int status = _listingResult.status;
  if (status == Result::StatusSuccess && _cancel->IsCancelled()) status = Result::StatusCancelled;
  if (status == Result::StatusSuccess) {
    for (int i = 0; i < entries->Count_Get(); ++i) {
      const FileDirInfo& entry = *(*entries)[i];
      bool created = false;
      FolderBase* child = ListedChild(entry, (entry.Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0, created);
      if (!created)
        if (FolderFd* fd = dynamic_cast<FolderFd*>(child)) fd->Update(entry);
      child->SetExists(true);
      child->Seen_Set(true);
    }
  }
  ListingOk_Set(status == Result::StatusSuccess);
  RemoveUnseen();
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
  FolderFtpSite* site = Site_Get();
  if (!site) return;
  RefPtr<FtpConnection> connection(site->Connection_Ptr());
  // The session first: no other job may connect or talk on this connection meanwhile.
  if (!connection->BeginSession(out)) {
    AddFtpSiteContext(out, site);
    return;
  }
  Connection_Get(out, nullptr, _cancel.Get());
  if (out.status != Result::StatusSuccess) {
    connection->EndSession();
    return;
  }
  HINTERNET session = connection->Handle_Get();
  DWORD code = 0;
  Result failure;
  if (!call(connection.Get(), session, code, failure)) {
    // The reply of the server belongs to the failed call: read it right after the call.
    if (failure.status == Result::StatusSuccess) InternetFailure(failure, code);
    out = failure;
    // The server is gone: the next operation logs in anew. This one is not replayed, since the
    // server may have carried it out before the connection broke.
    if (FtpConnection::IsLostConnection(code)) connection->DropHandle(session);
    AddFtpSiteContext(out, Site_Get());
  } else {
    out = Result::Success();
  }
  connection->EndSession();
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
  RunOnServer(out, [&](FtpConnection* connection, HINTERNET, DWORD& code, Result& failure) {
    String path = ChildRemotePath_Get(connection, info.Name.Ptr());
    RefPtr<FtpFile> file;
    file.Attach(new FtpFile());
    Result opened;
    file->Open(opened, connection, path, FILE_GENERIC_WRITE, true);
    code = file->Error_Get();
    Result closed;
    file->Close(closed);  // hands the session back with the file: take it again for the end
    if (opened.status == Result::StatusSuccess) {
      Result again;
      connection->BeginSession(again);
    }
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
bool RemoteDirectoryExists(HINTERNET session, const String& parentPath, const wchar_t* name) {
  WIN32_FIND_DATAW data;
  ZeroMemory(&data, sizeof(data));
  String pattern = FtpFileEnumerator::SearchPattern(parentPath);
  InternetHandle find(FtpFindFirstFileW(session, pattern.Text(), &data, 0, 0));
  if (!find.IsOpen()) return false;
  do {
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && wcscmp(data.cFileName, name) == 0) return true;
  } while (InternetFindNextFileW(find.Get(), &data));
  return false;
}

}  // namespace

void FolderFtpDir::ForceDir(Result& out, const FileDirInfo& info) {
  if (!CheckFtpName(out, info.Name.Ptr())) return;
  RunOnServer(out, [&](FtpConnection* connection, HINTERNET session, DWORD& code, Result& failure) {
    String path = ChildRemotePath_Get(connection, info.Name.Ptr());
    if (FtpCreateDirectoryW(session, path.Text())) return true;
    code = GetLastError();
    InternetFailure(failure, code);  // the reply, before the listing below replaces it
    String parent(path);
    int slash = parent.FindLastChar(L'/', parent.Length_Get());
    parent.Truncate(slash <= 0 ? 1 : slash);
    if (RemoteDirectoryExists(session, parent, info.Name.Ptr())) {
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
  RunOnServer(out, [&](FtpConnection* connection, HINTERNET session, DWORD& code, Result&) {
    String from = ChildRemotePath_Get(connection, oldName.Ptr());
    String to = ChildRemotePath_Get(connection, newName.Ptr());
    if (FtpRenameFileW(session, from.Text(), to.Text())) return true;
    code = GetLastError();
    return false;
  });
}

void FolderFtpDir::RenameFile(Result& out, const String& oldName, const String& newName) {
  Rename(out, oldName, newName);
}

void FolderFtpDir::RenameDir(Result& out, const String& oldName, const String& newName) {
  Rename(out, oldName, newName);
}

void FolderFtpDir::DeleteFile(Result& out, const wchar_t* name, bool, bool) {
  if (!CheckFtpName(out, name)) return;
  RunOnServer(out, [&](FtpConnection* connection, HINTERNET session, DWORD& code, Result&) {
    String path = ChildRemotePath_Get(connection, name);
    if (FtpDeleteFileW(session, path.Text())) return true;
    code = GetLastError();
    return false;
  });
}

void FolderFtpDir::DeleteDir(Result& out, const wchar_t* name) {
  if (!CheckFtpName(out, name)) return;
  RunOnServer(out, [&](FtpConnection* connection, HINTERNET session, DWORD& code, Result&) {
    String path = ChildRemotePath_Get(connection, name);
    if (FtpRemoveDirectoryW(session, path.Text())) return true;
    code = GetLastError();
    return false;
  });
}
