#pragma once
// The FTP site book in the folder model: the FTP root below the Desktop, a folder per group and a
// site folder per site, each site folder the start directory of its server. A group refresh
// rebuilds the children from the book and hands each site's settings to the site's connection;
// the GUI thread's root follows the book's changes.
#include "folders/FolderDirectory.h"
#include "folders/ftp/FolderFtpFd.h"
#include "folders/ftp/FtpConnection.h"
#include "folders/ftp/FtpItem.h"
#include "foundation/Holder.h"

class FolderFtpRoot;

class FolderFtpItem : public virtual FolderDirectory {
public:
  FolderFtpItem();

  String FileName_Get() override { return Name_Get(); }
  bool IsModifiable() override { return false; }
  bool CanCreateDir() override { return false; }

  // The book's root group, reached through the root of this tree; null without one.
  virtual FtpGroup* BookRoot_Get();
  // The item itself or its nearest ancestor that is a root, through FTP tree items only.
  FolderFtpRoot* FtpRoot_Get();
  // The Names from below the root down to this item, joined by backslashes; empty for the root.
  String BookPath_Get();
};

class FolderFtpGroup : public virtual FolderFtpItem {
public:
  FolderBase* CreateInstance() override;
  void FindPath(FolderPtr& result, const FolderPath& path, int index, int mode) override;
  void DoRefresh(bool force) override;

  // The book group this folder shows; null when the tree has no book or the group is gone.
  FtpGroup* FtpGroup_Get();
};

class FolderFtpRoot : public virtual FolderFtpGroup {
public:
  FolderFtpRoot();
  ~FolderFtpRoot() override;

  FolderBase* CreateInstance() override;
  // The site book's root when this is the GUI thread's root; a root made before the site book
  // takes it up on first use.
  FtpGroup* BookRoot_Get() override;

  // The book changed: refresh the group folders, deepest first.
  void OnBookChanged(Object*& sender, EventArgs& args);

private:
  void BindBook();
  RefPtr<FtpGroup> _bookRoot;
};

class FolderFtpSite : public virtual FolderFtpItem, public virtual FolderFtpDir {
public:
  FolderFtpSite();
  ~FolderFtpSite() override;

  String FileName_Get() override { return Name_Get(); }
  bool IsModifiable() override { return true; }
  bool CanCreateDir() override { return true; }
  void PathItem_Get(FolderPathItem* item) override { FolderBase::PathItem_Get(item); }
  void AddSizes(FileStats& stats) override { FolderDirectory::AddSizes(stats); }
  // The other site's connection settings, then the item data.
  void Assign(const FolderBase& other) override;
  FolderBase* CreateInstance() override;
  void FindPath(FolderPtr& result, const FolderPath& path, int index, int mode) override {
    FolderFtpDir::FindPath(result, path, index, mode);
  }
  void DeleteFile(Result& out, const wchar_t* name, bool toRecycleBin, bool clearReadOnly) override {
    FolderFtpDir::DeleteFile(out, name, toRecycleBin, clearReadOnly);
  }
  void DeleteDir(Result& out, const wchar_t* name) override { FolderFtpDir::DeleteDir(out, name); }
  void DoRefresh(bool force) override { FolderFtpDir::DoRefresh(force); }

  using FolderFtpFd::Connection_Get;
  FtpConnection* Connection_Ptr() const { return _connection.Get(); }
  // The connection, connected first when it has no handle.
  void Connection_Get(Result& out, FtpConnection** connection, IProgressCallback* cancel);

private:
  Holder<FtpConnection> _connection;
};
