/*
 * Lets one stored name serve as the item's name, the record's name and the path segment. While a
 * flag is set and its string is empty, the item's name is read instead. Update sets up that state,
 * NameChanging freezes the old name before a change, and Info_Get fills in the record's name once
 * the whole record is asked for. File paths come from walking up the parents' segments.
 */
#include "folders/FolderFd.h"

#include "folders/FolderDirectory.h"
#include "folders/FolderPath.h"
#include "folders/FolderTree.h"
#include "foundation/Path.h"

FolderFd::FolderFd() { Kind_Add(FolderKind::Fd); }

String FolderFd::FileName_Get() {
  String path = FilePath_Get(this);
  FolderBase* parent = Parent_Get();
  if (parent && parent->Fd_Get()) return GetFileName(path.Ptr());
  return path;
}

void FolderFd::PathItem_Get(FolderPathItem* item) {
  item->Name = PathName_Get();
  item->Kind = Kind_Get();
}

void FolderFd::Assign(const FolderBase& other) {
  if (const FolderFd* fd = dynamic_cast<const FolderFd*>(&other)) {
    // PathName_Set has to follow Update, which can make the segment the name again; a segment that
    // differs from the name would otherwise be lost.
    Update(fd->Info_Get());
    PathName_Set(fd->PathName_Get().Ptr());
  }
  FolderBase::Assign(other);
}

void FolderFd::GetAttributes(Result& out, uint32_t* attributes) {
  if (attributes) *attributes = 0xFFFFFFFF;
  out = ErrorNotImplemented(L"FolderFd::GetAttributes");
}

void FolderFd::SetAttributes(Result& out, uint32_t) { out = ErrorNotImplemented(L"FolderFd::SetAttributes"); }

void FolderFd::ModifyAttributes(Result& out, uint32_t, uint32_t) {
  out = ErrorNotImplemented(L"FolderFd::ModifyAttributes");
}

void FolderFd::SetFileDirTimes(Result& out, const DateTime*, const DateTime*, const DateTime*) {
  out = ErrorNotImplemented(L"FolderFd::SetFileDirTimes");
}

const FileDirInfo& FolderFd::Info_Get() const {
  if (_infoNameIsName && _info.Name.IsEmpty() && !Name_Get().IsEmpty()) _info.Name = Name_Get();
  return _info;
}

void FolderFd::Update(const FileDirInfo& info) {
  const String& infoName = InfoName_Get();
  if (_info.Attributes == info.Attributes && _info.Size.Value == info.Size.Value &&
      _info.SizeUnknown == info.SizeUnknown &&
      _info.CreationTime == info.CreationTime && _info.LastWriteTime == info.LastWriteTime &&
      infoName.Length_Get() == info.Name.Length_Get() && CompareText(infoName.Ptr(), info.Name.Ptr()) == 0)
    return;
  _info.CopyDataFrom(info);
  Name_Set(info.Name.Ptr());
  // From here on the record's name, the caption and the path segment are the item's own name.
  _info.Name.Clear();
  // Both flags are set only after Name_Set, since NameChanging drops them.
  _infoNameIsName = true;
  CaptionFollowsName();
  _pathName.Clear();
  _pathNameIsName = true;
  ChangeCount_Increment();
  NotifyChanged();
}

void FolderFd::PathName_Set(const wchar_t* pathName) {
  if (!Name_Get().IsEmpty() && Name_Get().Equals(pathName)) {
    _pathName.Clear();
    _pathNameIsName = true;
  } else {
    _pathName.Assign(pathName);
    _pathNameIsName = false;
  }
}

// After a.txt becomes b.txt, the segment still says a.txt until PathName_Set or Update replaces
// it, so file paths go on using the old name.
void FolderFd::NameChanging() {
  if (_pathNameIsName && _pathName.IsEmpty()) _pathName = Name_Get();  // the segment keeps the old name
  _pathNameIsName = false;
  if (_infoNameIsName && _info.Name.IsEmpty()) _info.Name = Name_Get();  // and so does the record
  _infoNameIsName = false;
}

// Segments are collected from the item upwards: a.txt in docs on C: gives a.txt, docs, C: and
// joins to C:\docs\a.txt. The raw pointers in parts stay usable because PathName_Get returns a
// reference to a string the item owns, not a temporary.
String FolderFd::FilePath_Get(FolderBase* item) {
  std::vector<const wchar_t*> parts;
  for (FolderBase* current = item; current;) {
    FolderFd* fd = current->Fd_Get();
    if (!fd) break;
    parts.push_back(fd->PathName_Get().Ptr());
    FolderBase* parent = current->Parent_Get();
    // The Desktop's own folder is no part of its children's paths: they carry full paths.
    if (!parent || (parent->Kind_Get() & FolderKind::Desktop)) break;
    current = parent;
  }
  return FolderTree::JoinPathParts(parts);
}
