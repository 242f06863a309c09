#pragma once
// The top of every thread's folder tree. FolderRoot is the tree's root; its one permanent child is
// the FolderDesktop, at once the shell namespace's root (its shell part lists My Computer, the
// network and the user's desktop items) and the local directory of the user's desktop files; it
// also owns the FTP root. Stored locations start at the Desktop, which resolves them back into
// items, and it resolves typed paths: drive-letter paths, paths inside archives already loaded,
// and paths of captions (Desktop\My Computer\..., the FTP root and its sites).
#include "folders/FolderDirLocal.h"
#include "folders/FolderPtr.h"
#include "folders/FolderShell.h"
#include "foundation/Strings.h"

class FolderDesktop;
class FolderMyComp;

class FolderRoot : public FolderDirectory {
public:
  // Makes the thread's Desktop, its only child.
  FolderRoot();
  ~FolderRoot() override;

  FolderBase* CreateInstance() override { return new FolderRoot(); }

  FolderDesktop* Desktop_Get() const { return _desktop.Get(); }

private:
  RefPtr<FolderDesktop> _desktop;
};

class FolderDesktop : public virtual FolderShellDir, public virtual FolderDirLocal {
public:
  FolderDesktop();
  ~FolderDesktop() override;

  String FileName_Get() override { return _parsingName; }
  bool IsModifiable() override { return false; }
  bool CanCreateDir() override { return true; }
  // Its caption and kind: stored paths begin with the Desktop's caption.
  void PathItem_Get(FolderPathItem* item) override;
  void AddSizes(FileStats& stats) override { FolderDirLocal::AddSizes(stats); }
  // The shell part's data, then the local part's.
  void Assign(const FolderBase& other) override;
  FolderBase* CreateInstance() override;
  void FindPath(FolderPtr& result, const FolderPath& path, int index, int mode) override;
  void DeleteFile(Result& out, const wchar_t* name, bool toRecycleBin, bool clearReadOnly) override {
    FolderDirLocal::DeleteFile(out, name, toRecycleBin, clearReadOnly);
  }
  void DeleteDir(Result& out, const wchar_t* name) override { FolderDirLocal::DeleteDir(out, name); }
  // Both watches: the shell's and the desktop directory's.
  void OnOpen() override;
  void OnClose() override;
  // The shell listing (the FTP root survives its sweep), then the My Computer child is noted.
  void DoRefresh(bool force) override;
  void Invalidate() override { FolderDirectory::Invalidate(); }

  // The My Computer child, listing the Desktop and My Computer first when they were never listed.
  FolderMyComp* MyComp_Get();
  FolderDirectory* FtpRoot_Get() const { return _ftpRoot.Get(); }

  // Modes as FolderDirectory::FindPath: 1 exact, 2 placeholders, 3 nearest; 0 no fallback.
  FolderPtr FolderFromPath(const FolderPath& path, int mode);
  // A path the user typed or configuration holds as text; an empty handle when nothing matches.
  FolderPtr FolderFromText(const wchar_t* text);
  FolderPtr LocalFolderFromText(const wchar_t* text);
  FolderPtr DriveFolderFromText(const wchar_t* text);
  FolderPtr CaptionPathFromText(const wchar_t* text);
  // Walks pieces from depth on through the children already in the tree, by caption.
  static FolderPtr FindByCaptions(FolderDirectory* directory, const Strings& pieces, int depth);
  // The items of the texts that resolve, in order.
  void FoldersFromTexts(const Strings& texts, FolderPtrList& result);

private:
  RefPtr<FolderDirectory> _ftpRoot;
  ObjectId _myCompId;
};
