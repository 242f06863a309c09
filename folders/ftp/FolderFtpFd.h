#pragma once
// The directories and files of an FTP server as folder items. A directory lists itself through
// the FTP listing - on the GUI thread on a ProgressHandler, so the window lives on and the progress
// window can offer Cancel - and creates, renames and deletes on the calling thread, blocking it
// while WinINet talks to the server. Files are read and written through FolderFtpFileStream.
#include <atomic>

#include "folders/FolderDirFd.h"
#include "folders/FolderFile.h"
#include "folders/ftp/FtpConnection.h"
#include "foundation/HeapedObject.h"
#include "foundation/ProgressCallback.h"
#include "foundation/ThreadShared.h"

class FolderFtpSite;

// The cancel flag of a directory's jobs. Counted, so a job the user gave up still has it when its
// directory is gone.
class FtpCancelFlag : public ThreadShared<HeapedObject>, public IProgressCallback {};

class FolderFtpFd : public virtual FolderFd {
public:
  FolderFtpFd();

  bool IsModifiable() override { return true; }
  void AddSizes(FileStats&) override {}

  // The item itself when it is a site, else the nearest site above it through FTP items only.
  FolderFtpSite* Site_Get();
  // The site's connection, connected first when it has none; the plain error Result without a
  // site. A failure names the site.
  void Connection_Get(Result& out, RefPtr<FtpConnection>* connection, IProgressCallback* cancel);
  // The file names from below the site down to this item, joined by backslashes; empty for a site.
  String RemotePath_Get();
};

class FolderFtpDir : public virtual FolderFtpFd, public virtual FolderDirFd {
public:
  FolderFtpDir();
  ~FolderFtpDir() override;

  bool CanCreateDir() override { return true; }
  void AddSizes(FileStats& stats) override { FolderDirectory::AddSizes(stats); }
  void Assign(const FolderBase& other) override { FolderFd::Assign(other); }
  FolderBase* CreateInstance() override;

  // The loaded children only; no listing is made.
  void FindPath(FolderPtr& result, const FolderPath& path, int index, int mode) override;
  void DeleteFile(Result& out, const wchar_t* name, bool toRecycleBin, bool clearReadOnly) override;
  void DeleteDir(Result& out, const wchar_t* name) override;
  void OnOpen() override {}
  void OnClose() override {}
  void DoRefresh(bool force) override;

  // An empty remote file (a store of nothing).
  void CreateFile(Result& out, const FileDirInfo& info) override;
  // Creates the remote directory; one that exists already is kept and counts as success.
  void ForceDir(Result& out, const FileDirInfo& info) override;
  // Asks the server by name (SIZE, then MDTM), since its listing may leave the name out: a 213
  // reply means the file is there, 550 to either that it is not; anything else cannot tell.
  FileAnswer AskForFile(Result& why, const String& name, uint64_t& size, bool& sizeKnown) override;
  void RenameFile(Result& out, const String& oldName, const String& newName) override;
  void RenameDir(Result& out, const String& oldName, const String& newName) override;

  // The full remote path of a child: the start directory, this directory's relative path and
  // the name, with slashes.
  String ChildRemotePath_Get(FtpConnection* connection, const wchar_t* name);
  String ChildRemotePath_Get(const String& startDirectory, const wchar_t* name);

  // The child of the entry's name and sort, made from the entry as a listing would when missing
  // (no server round trip): for an item another thread's tree listed.
  FolderBase* ChildFromListing(const FileDirInfo& entry, bool directory) {
    bool created = false;
    return ListedChild(entry, directory, created);
  }

  const Result& ListingResult_Get() const override { return _listingResult; }
  IProgressCallback* CancelFlag_Get() const { return _cancel.Get(); }

private:
  // The body of every changing operation: takes the site's session, connects, runs call on the
  // session and names the site in a failure. A lost connection is dropped (the next operation
  // logs in anew) but never replayed. A failing call returns false with WinINet's code, and fills
  // failure itself only when the server's reply is no longer the last one.
  template <class Call> void RunOnServer(Result& out, Call call);
  void Rename(Result& out, const String& oldName, const String& newName);
  // The child of the entry's name and sort; a missing one is made from the entry and added.
  FolderBase* ListedChild(const FileDirInfo& entry, bool directory, bool& created);
  // After a successful create: the child of that name and sort, made when missing, exists.
  void MarkCreated(const FileDirInfo& info, bool directory);

  Result _listingResult{Result::StatusError};
  RefPtr<FtpCancelFlag> _cancel;
};

class FolderFtpFile : public virtual FolderFtpFd, public virtual FolderFileFd {
public:
  void AddSizes(FileStats& stats) override { FolderFileFd::AddSizes(stats); }
  void Assign(const FolderBase& other) override { FolderFd::Assign(other); }
  FolderBase* CreateInstance() override;
  // A new, closed FolderFtpFileStream.
  void GetStream(Result& out, RefPtr<FolderFileStream>& stream) override;
};

// A failure of an FTP site with the site named in front: "FTP site "NAME" (host:port)".
void AddFtpSiteContext(Result& out, FolderFtpSite* site);
