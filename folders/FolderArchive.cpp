#include "folders/FolderArchive.h"

#include "foundation/Exception.h"

void FolderArcItem::ParentChanged() {
  FolderDirectory* parent = Parent_Get();
  if (FolderArchive* archive = dynamic_cast<FolderArchive*>(parent)) _archive = archive;
  else if (FolderArcItem* item = dynamic_cast<FolderArcItem*>(parent)) _archive = item->_archive;
  else _archive = nullptr;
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
    _fileTime = archive->_fileTime;
    _listingMarker = archive->_listingMarker;
  }
  FolderFd::Assign(other);
}

FolderBase* FolderArchive::CreateInstance() { throw ExceptionNotImplemented(L"FolderArchive::CreateInstance()"); }

void FolderArchive::Invalidate() {
  _listingMarker = 0;
  FolderDirectory::Invalidate();
}

void FolderArchive::BeginModify(Result& out, uint32_t) { out = ErrorNotImplemented(L"FolderArchive::BeginModify()"); }

void FolderArchive::EndModify(Result& out) { out = ErrorNotImplemented(L"FolderArchive::EndModify()"); }

void FolderArchive::CancelModify(Result& out) { out = ErrorNotImplemented(L"FolderArchive::CancelModify()"); }
