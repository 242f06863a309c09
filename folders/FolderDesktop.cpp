// The root of a thread's tree, its Desktop, stored-path lookup from the Desktop and the typed-path
// resolution.
#include "folders/FolderDesktop.h"

#include "folders/FolderLocal.h"
#include "folders/FolderMyComp.h"
#include "folders/FolderPath.h"
#include "folders/LocalFolderFactory.h"
#include "folders/ftp/FolderFtpItem.h"
#include "foundation/FileSystem.h"
#include "foundation/SpecFolderList.h"

// ---------------------------------------------------------------------------------------------
// FolderRoot

FolderRoot::FolderRoot() {
  Kind_Add(FolderKind::Root);
  KeepChildren_Set(true);
  _desktop.Attach(new FolderDesktop());
  Children.Add(_desktop.Get());
}

FolderRoot::~FolderRoot() {
  Children.RemoveAll();
  _desktop.Release();
}

// ---------------------------------------------------------------------------------------------
// FolderDesktop

FolderDesktop::FolderDesktop() {
  Kind_Add(FolderKind::Desktop);
  KeepChildren_Set(true);
  SpecFolderList* specs = SpecFolderList::Instance();
  SpecFolder* desktop = specs ? specs->FindByCsidl(CSIDL_DESKTOP) : nullptr;
  if (desktop) {
    FileDirInfo info;
    if (!desktop->Path.IsEmpty() && info.FromPath(desktop->Path.Ptr())) Update(info);
    _pathName = desktop->Path;
  }
  InShellFolder folder;
  Result result;
  folder.GetDesktopFolder(result);
  ::ItemIdList list(CSIDL_DESKTOP);
  Init(folder, list, true);

  _ftpRoot.Attach(new FolderFtpRoot());
  Children.Add(_ftpRoot.Get());
}

FolderDesktop::~FolderDesktop() {
  Children.RemoveAll();
  _ftpRoot.Release();
}

FolderBase* FolderDesktop::CreateInstance() { return new FolderDesktop(); }

void FolderDesktop::PathItem_Get(FolderPathItem* item) {
  item->Name = Caption_Get();
  item->Kind = Kind_Get();
}

void FolderDesktop::Assign(const FolderBase& other) {
  FolderShell::Assign(other);
  FolderFd::Assign(other);
}

void FolderDesktop::OnOpen() {
  FolderShellDir::OnOpen();
  FolderDirLocal::OnOpen();
}

void FolderDesktop::OnClose() {
  FolderShellDir::OnClose();
  FolderDirLocal::OnClose();
}

void FolderDesktop::DoRefresh(bool force) {
  ReadIdentity();
  FolderShellDir::DoRefresh(force);
  for (FolderBase* child = Children.First_Get(); child; child = child->Next_Get()) {
    if (!child->Exists_Get()) continue;
    if (FolderMyComp* myComp = dynamic_cast<FolderMyComp*>(child)) {
      _myCompId.Assign(myComp);
      break;
    }
  }
}

FolderMyComp* FolderDesktop::MyComp_Get() {
  if (!ListedOnce_Get()) Refresh(false);
  FolderMyComp* myComp = ObjectIndex::Find<FolderMyComp>(_myCompId);
  if (myComp && !myComp->ListedOnce_Get()) myComp->Refresh(false);
  return myComp;
}

void FolderDesktop::FindPath(FolderPtr& result, const FolderPath& path, int index, int mode) {
  const FolderPathItem* step = path[index];  // an index outside the path throws
  if (step->Kind & FolderKind::FtpItem) {
    if (index == path.Count_Get() - 1) result.Assign(_ftpRoot.Get());
    else _ftpRoot->FindPath(result, path, index + 1, mode);
    return;
  }
  FolderShellDir::FindPath(result, path, index, mode);
}

FolderPtr FolderDesktop::FolderFromPath(const FolderPath& path, int mode) {
  FolderPtr result;
  if (path.Count_Get() > 0) {
    if (!path[0]->Name.Equals(Caption_Get().Ptr())) return result;  // another root: no fallback
    if (path.Count_Get() == 1) result.Assign(this);
    else FindPath(result, path, 1, mode);
  }
  if (result.IsEmpty() && (mode & 3) != 0) result.Assign(this);
  return result;
}

namespace {

bool IsLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

// Appends one piece to a path as the disk spells it: a name typed in other letter case (or in its
// short form) must find the same child that a listing of the folder made, not a second one.
void AppendDiskName(String& path, const String& piece) {
  path.Append(L"\\");
  int at = path.Length_Get();
  path.Append(piece);
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(path.Ptr(), &data);  // the whole path exists: it holds no wildcard
  if (find == INVALID_HANDLE_VALUE) return;
  FindClose(find);
  path.Length_Set(at);
  path.Append(data.cFileName);
}

}  // namespace

FolderPtr FolderDesktop::FolderFromText(const wchar_t* text) {
  if (!text || !*text) return FolderPtr();
  // Only a drive path is looked up on disk: a relative text would be found in whatever folder is
  // current and then hide a path of captions ("Desktop\...").
  bool drivePath = IsLetter(text[0]) && text[1] == L':' && (text[2] == 0 || text[2] == L'\\');
  if (drivePath && GetFileAttributesW(text) != INVALID_FILE_ATTRIBUTES) return LocalFolderFromText(text);
  if (wcslen(text) > 3 && text[1] == L':' && text[2] == L'\\') return DriveFolderFromText(text);
  return CaptionPathFromText(text);
}

FolderPtr FolderDesktop::LocalFolderFromText(const wchar_t* text) {
  FolderPtr result;
  if (!text || wcslen(text) < 2 || text[1] != L':') return result;
  Strings pieces;
  pieces.Split(text, L'\\');
  // Only "X:\..." names a place by itself: "X:name" is relative to the drive's current folder.
  if (pieces.Count_Get() == 0 || pieces[0].Length_Get() != 2 || !IsLetter(pieces[0][0])) return result;
  FolderMyComp* myComp = MyComp_Get();
  FolderDrive* drive = myComp ? myComp->DriveByLetter(pieces[0][0]) : nullptr;
  if (!drive) return result;

  RefPtr<FolderBase> current(drive);
  String accumulated(pieces[0]);
  // A trailing backslash names the same place as the path without it.
  int last = pieces.Count_Get() - 1;
  while (last > 0 && pieces[last].IsEmpty()) --last;
  for (int i = 1; i <= last; ++i) {
    // An empty piece (a doubled backslash) adds nothing and names nothing new.
    if (pieces[i].IsEmpty()) continue;
    // "." and ".." would make the tree's items disagree with the disk's.
    if (!IsPlainEntryName(pieces[i].Ptr())) return result;
    AppendDiskName(accumulated, pieces[i]);
    FolderDirectory* dir = dynamic_cast<FolderDirectory*>(current.Get());
    if (!dir) return result;
    if (i < last) {
      current.Assign(CreateLocalItem(accumulated.Ptr(), dir, true));
      continue;
    }
    uint32_t attributes = INVALID_FILE_ATTRIBUTES;
    Result read;
    if (FileSystem* fs = LocalFileSystem(read)) fs->GetFileDirAttributes(read, accumulated.Ptr(), attributes);
    if (read.status != Result::StatusSuccess || attributes == INVALID_FILE_ATTRIBUTES) break;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
      current.Assign(CreateLocalItem(accumulated.Ptr(), dir, true));
    } else {
      result.Assign(CreateLocalItem(accumulated.Ptr(), dir, false));
      return result;
    }
  }
  result.Assign(current.Get());
  return result;
}

FolderPtr FolderDesktop::DriveFolderFromText(const wchar_t* text) {
  FolderPtr result;
  if (!text || !*text) return result;
  FolderMyComp* myComp = MyComp_Get();
  FolderDrive* drive = myComp ? myComp->DriveByLetter(text[0]) : nullptr;
  if (!drive) return result;
  Strings pieces;
  pieces.Split(text, L'\\');
  if (pieces.Count_Get() > 1) return FindByCaptions(drive, pieces, 1);
  return result;
}

FolderPtr FolderDesktop::CaptionPathFromText(const wchar_t* text) {
  Strings pieces;
  pieces.Split(text, L'\\');
  FolderDirectory* root = Parent_Get();
  if (!root || pieces.Count_Get() == 0) return FolderPtr();
  return FindByCaptions(root, pieces, 0);
}

FolderPtr FolderDesktop::FindByCaptions(FolderDirectory* directory, const Strings& pieces, int depth) {
  FolderPtr result;
  if (!directory || depth < 0 || depth >= pieces.Count_Get()) return result;
  const String& piece = pieces[depth];
  bool last = depth == pieces.Count_Get() - 1;
  FolderBase* match = nullptr;
  FolderBase* anyKind = nullptr;
  // Items known to be gone are no answer to a typed path.
  for (FolderBase* child = directory->Children.First_Get(); child; child = child->Next_Get()) {
    if (!child->Exists_Get() || !child->Caption_Get().Equals(piece.Ptr())) continue;
    if (!anyKind) anyKind = child;
    if (!last) break;
    if (!FolderBase::IsDirectory(child)) {
      match = child;
      break;
    }
  }
  if (!match) match = anyKind;
  if (!match) return result;
  if (last) {
    result.Assign(match);
    return result;
  }
  if (FolderDirectory* dir = dynamic_cast<FolderDirectory*>(match)) return FindByCaptions(dir, pieces, depth + 1);
  return result;
}

void FolderDesktop::FoldersFromTexts(const Strings& texts, FolderPtrList& result) {
  result.Count_Set(0);
  for (int i = 0; i < texts.Count_Get(); ++i) {
    FolderPtr item = FolderFromText(texts[i].Ptr());
    if (!item.IsEmpty()) result.Add(item.Folder_Get());
  }
}
