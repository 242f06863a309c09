/*
 * Answers folder requests for archives and their entries from the tree of entries already held in
 * memory. A path search starting at the archive first calls Refresh, then walks down the entries;
 * one starting at an entry directory walks what is there. Refreshing an entry directory is passed
 * up to its archive through the link that ParentChanged sets. Changes, streams and cloning get a
 * not-implemented answer here.
 */
#include "folders/FolderArchive.h"

#include "folders/FolderManager.h"
#include "folders/FolderPath.h"
#include "folders/FolderTree.h"
#include "foundation/Exception.h"
#include "foundation/Path.h"

void FolderArcItem::ParentChanged() {
  // Asked of the parent rather than found by casting it: a listing adds many entries, and a cast
  // through these hierarchies costs more than the rest of adding an entry.
  FolderDirectory* parent = Parent_Get();
  // Only this item's own link is set, so a directory needs its link before its children are
  // attached: they copy it from their parent.
  _archive = parent ? parent->ArchiveOfChildren_Get() : nullptr;
}

String FolderArcItem::InArchivePath_Get(FolderBase* item) {
  std::vector<const wchar_t*> parts;
  // The names are gathered from the item upwards, so dir\sub\file.txt gives file.txt, sub, dir.
  // For the archive itself the list stays empty.
  for (FolderBase* current = item; current && !(current->Kind_Get() & FolderKind::Archive); current = current->Parent_Get()) {
    FolderFd* fd = dynamic_cast<FolderFd*>(current);
    if (!fd) break;
    parts.push_back(fd->PathName_Get().Ptr());
  }
  return FolderTree::JoinPathParts(parts);
}

void FolderArcItemDir::FindPath(FolderPtr& result, const FolderPath& path, int index, int) {
  // Step by step down the entries, in a loop: a stored path runs as deep as the archive's.
  for (FolderArcItemDir* dir = this;; ++index) {
    const FolderPathItem* step = path[index];  // out of range throws
    // A step marked as both Directory and Archive is looked up as a File entry.
    bool directory = (step->Kind & FolderKind::Directory) && !(step->Kind & FolderKind::Archive);
    uint32_t kind = FolderKind::ArchiveItem | FolderKind::Fd | (directory ? FolderKind::Directory : FolderKind::File);
    FolderBase* child = dir->Children.Find(step->Name.Ptr(), kind);
    if (child && index == path.Count_Get() - 1) {
      result.Assign(child);
      return;
    }
    // Only the last step may be a file: for dir\a.txt\x the cast of a.txt gives null, and so does
    // the result.
    dir = child ? dynamic_cast<FolderArcItemDir*>(child) : nullptr;
    if (!dir) {
      result.Assign(nullptr);
      return;
    }
  }
}

void FolderArcItemDir::DoRefresh(bool force) {
  if (_archive) _archive->Refresh(force);
}

void FolderArcItemDir::CreateFile(Result& out, const FileDirInfo&) {
  out = ErrorNotImplemented(L"FolderArcItemDir::CreateFile");
}

void FolderArcItemDir::ForceDir(Result& out, const FileDirInfo&) {
  out = ErrorNotImplemented(L"FolderArcItemDir::ForceDir");
}

void FolderArcItemDir::RenameFile(Result& out, const String&, const String&) {
  out = ErrorNotImplemented(L"FolderArcItemDir::RenameFile");
}

void FolderArcItemDir::RenameDir(Result& out, const String&, const String&) {
  out = ErrorNotImplemented(L"FolderArcItemDir::RenameDir");
}

void FolderArcItemFile::GetStream(Result& out, RefPtr<FolderFileStream>& stream) {
  stream.Release();
  out = ErrorNotImplemented(L"FolderArcItemFile::GetStream(");
}

void FolderArchive::Assign(const FolderBase& other) {
  if (const FolderArchive* archive = dynamic_cast<const FolderArchive*>(&other)) {
    // A source that is not an archive leaves the time and marker as they were.
    _fileTime = archive->_fileTime;
    _listingMarker = archive->_listingMarker;
  }
  FolderFd::Assign(other);
}

void FolderArchive::FindPath(FolderPtr& result, const FolderPath& path, int index, int mode) {
  Refresh(false);
  FolderArcItemDir::FindPath(result, path, index, mode);
}

FolderBase* FolderArchive::CreateInstance() { throw ExceptionNotImplemented(L"FolderArchive::CreateInstance()"); }

void FolderArchive::Invalidate() {
  ListingInvalidated();
  FolderDirectory::Invalidate();
}

void FolderArchive::BeginModify(Result& out, uint32_t) { out = ErrorNotImplemented(L"FolderArchive::BeginModify()"); }

void FolderArchive::EndModify(Result& out) { out = ErrorNotImplemented(L"FolderArchive::EndModify()"); }

void FolderArchive::CancelModify(Result& out) { out = ErrorNotImplemented(L"FolderArchive::CancelModify()"); }

bool FolderArchive::ListingIsFresh(DateTime time, bool force) {
  FolderManager* manager = FolderManager::Instance();
  uint64_t generation = manager ? manager->Generation_Get() : 1;
  bool sameMarker = _listingMarker == generation;
  // The marker is taken even when the answer is false. With 5 stored and the counter at 6, this
  // call answers false and stores 6; the next can answer true if the counter stays there.
  // _fileTime is only compared here, not updated.
  _listingMarker = generation;
  return sameMarker && ListedOnce_Get() && !force && !time.IsEmpty() && time == _fileTime;
}
