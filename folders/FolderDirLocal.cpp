// Local directories: listing by mark and sweep, the existence test, stored-path lookup, deleting,
// creating and renaming entries, and the change watch while the directory is open.
#include "folders/FolderDirLocal.h"

#include "folders/FileStats.h"
#include "folders/FolderFileLocal.h"
#include "folders/FolderPath.h"
#include "folders/LocalFolderFactory.h"
#include "folders/SubFilesEnumerator.h"
#include "foundation/FileLinks.h"
#include "foundation/File.h"
#include "foundation/FileEnumerator.h"
#include "foundation/FileSystem.h"
#include "foundation/Path.h"

FolderDirLocal::FolderDirLocal() {}

FolderDirLocal::~FolderDirLocal() {}

FolderBase* FolderDirLocal::CreateInstance() { return new FolderDirLocal(); }

bool FolderDirLocal::ChildPath(Result& out, const wchar_t* name, String& path) {
  if (!IsPlainEntryName(name)) {
    SetBadNameResult(out, name);
    return false;
  }
  CombinePath(FilePath_Get().Ptr(), name, path);
  return true;
}

void FolderDirLocal::CheckExists() {
  if (!Exists_Get()) return;
  if (!IsDirectoryOnDisk(FilePath_Get().Ptr())) SetExists(false);
}

void FolderDirLocal::ReadIdentity() {
  String path = FilePath_Get();
  Result ignored;
  if (path.IsEmpty() || !_identity.Read(ignored, path.Ptr())) _identity = FileIdentity();
}

void FolderDirLocal::DoRefresh(bool) {
  ReadIdentity();
  ClearSeen();
  // A directory that has vanished marks itself and its subtree, and lists nothing.
  if (Exists_Get()) CheckExists();

  FileEnumerator enumerator;
  Result result;
  enumerator.Open(result, FilePath_Get().Ptr(), nullptr);
  if (result.status == Result::StatusSuccess) {
    FileDirInfo entry;
    for (;;) {
      enumerator.Next(result, &entry);
      if (result.status != Result::StatusSuccess) break;
      // A name no path could reach safely is not shown (the system does not make such names,
      // but other systems sharing the disk may).
      if (!IsPlainEntryName(entry.Name.Ptr())) continue;
      FindOrCreateLocalChild(entry, this, LocalExistence::Listed)->Seen_Set(true);
    }
  }
  RemoveUnseen();
}

void FolderDirLocal::FindPath(FolderPtr& result, const FolderPath& path, int index, int mode) {
  const FolderPathItem* step = path[index];  // an index outside the path throws
  if (!IsPlainEntryName(step->Name.Ptr())) {
    // A stored step that names no plain entry cannot be found, and is never made.
    result.Assign(mode == FindNearest ? static_cast<FolderBase*>(this) : nullptr);
    return;
  }
  String fullPath = CombinePath(FilePath_Get().Ptr(), step->Name.Ptr());
  bool isDirectory = (step->Kind & FolderKind::Directory) && !(step->Kind & FolderKind::Archive);
  FolderBase* child = CreateLocalItem(fullPath.Ptr(), this, isDirectory);
  RefPtr<FolderBase> keep(child);

  if (!child->Exists_Get() && mode == FindNearest) {
    result.Assign(this);
  } else if (index == path.Count_Get() - 1) {
    result.Assign(child);
  } else if (FolderDirectory* dir = dynamic_cast<FolderDirectory*>(child)) {
    dir->FindPath(result, path, index + 1, mode);
  } else {
    result.Assign(mode == FindNearest ? child : nullptr);
  }
}

void FolderDirLocal::AddSizes(FileStats& stats) {
  ++stats.ItemCount;
  ++stats.DirCount;
  String path = FilePath_Get();
  // A link is an item of its own: what it points to belongs to another tree.
  if (IsLinkAttributes(GetFileAttributesW(path.Ptr()))) return;
  LocalSubFilesEnumerator enumerator;
  Result result;
  enumerator.Open(result, path.Ptr());
  FileDirInfo entry;
  while (!stats.IsCancelled() && enumerator.Next(entry)) {
    ++stats.ItemCount;
    if (entry.IsDirectory()) {
      ++stats.DirCount;
    } else {
      ++stats.FileCount;
      stats.Bytes.Value += entry.Size.Value;
    }
  }
}

void FolderDirLocal::DeleteFile(Result& out, const wchar_t* name, bool toRecycleBin, bool clearReadOnly) {
  String path;
  if (!ChildPath(out, name, path)) return;
  FileSystem* fs = LocalFileSystem(out);
  if (!fs) return;
  // A deletion names a listed child exactly: the index finds it without a walk over the folder,
  // which made deleting a folder's files one by one quadratic. Other spellings are looked for
  // without regard to case, as the file system finds them.
  FolderBase* child =
      dynamic_cast<FolderFileFd*>(Children.Find(name, FolderKind::Local | FolderKind::Fd | FolderKind::File));
  if (!child) child = Children.FindFile(false, name);
  // To the recycle bin a folder goes the same way, with its tree.
  if (!child && toRecycleBin) child = Children.FindDir(name);
  RefPtr<FolderBase> keep(child);
  // The file layer takes an entry only by the spelling the file system keeps: on a host that
  // tells letter case apart another spelling may reach another entry (a link beside it). A name
  // given in another case is taken as listed where exactly one child answers to it.
  if (child && !child->Name_Get().Equals(name)) {
    int answering = 0;
    for (FolderBase* other = Children.First_Get(); other; other = other->Next_Get())
      if (other->Name_Get().EqualsNoCase(name)) ++answering;
    if (answering == 1) CombinePath(FilePath_Get().Ptr(), child->Name_Get().Ptr(), path);
  }
  fs->DeleteFile(out, path.Ptr(), toRecycleBin, clearReadOnly);
  if (out.status == Result::StatusSuccess && child) child->SetExists(false);
}

void FolderDirLocal::DeleteDir(Result& out, const wchar_t* name) {
  String path;
  if (!ChildPath(out, name, path)) return;
  FileSystem* fs = LocalFileSystem(out);
  if (!fs) return;
  FolderDirectory* child = Children.FindDir(name);
  RefPtr<FolderBase> keep(child);
  Result attributesResult;
  uint32_t attributes = 0xFFFFFFFF;
  fs->GetFileDirAttributes(attributesResult, path.Ptr(), attributes);
  // The attributes of a link are written through to its target: leave a link's alone.
  if (attributesResult.status == Result::StatusSuccess && (attributes & FILE_ATTRIBUTE_READONLY) &&
      !IsLinkAttributes(attributes))
    fs->ModifyFileDirAttributes(attributesResult, path.Ptr(), 0, FILE_ATTRIBUTE_READONLY);
  fs->RemoveDirectory(out, path.Ptr());
  if (out.status == Result::StatusSuccess && child) child->SetExists(false);
}

void FolderDirLocal::CreateFile(Result& out, const FileDirInfo& info) {
  String path;
  if (!ChildPath(out, info.Name.Ptr(), path)) return;
  if (info.IsDirectory() && info.Attributes != INVALID_FILE_ATTRIBUTES) {
    out = ErrorInvalidArg(L"FolderDirLocal::CreateFile: the entry is a directory");
    return;
  }
  FolderBase* child = FindOrCreateLocalChild(info, this, LocalExistence::Keep);
  RefPtr<FolderBase> keep(child);
  RefPtr<File> file;
  file.Attach(new File());
  // Read and write access, others may read; an existing file is an error, never overwritten.
  file->Open(out, path, 0x12019F, FILE_SHARE_READ, CREATE_NEW);
  if (out.status != Result::StatusSuccess) return;
  Result ignored;
  file->SetFileTimes(ignored, info.CreationTime.IsEmpty() ? nullptr : &info.CreationTime,
                     info.LastAccessTime.IsEmpty() ? nullptr : &info.LastAccessTime,
                     info.LastWriteTime.IsEmpty() ? nullptr : &info.LastWriteTime);
  file->Close(ignored);
  // INVALID_FILE_ATTRIBUTES means that none were given: applied, it would make the new file
  // read-only, hidden and system.
  if (FileSystem* fs = FileSystem::Instance())
    if (info.Attributes != 0 && info.Attributes != INVALID_FILE_ATTRIBUTES)
      fs->SetFileDirAttributes(ignored, path.Ptr(), info.Attributes);
  FileDirInfo onDisk;
  if (onDisk.FromPath(path.Ptr())) {
    onDisk.Name = info.Name;
    if (FolderFd* fd = dynamic_cast<FolderFd*>(child)) fd->Update(onDisk);
  }
  child->SetExists(true);
}

void FolderDirLocal::CreateAndOpenFile(Result& out, const FileDirInfo& info, RefPtr<FolderFileStream>& stream) {
  stream.Release();
  String path;
  if (!ChildPath(out, info.Name.Ptr(), path)) return;
  if (info.IsDirectory() && info.Attributes != INVALID_FILE_ATTRIBUTES) {
    out = ErrorInvalidArg(L"FolderDirLocal::CreateAndOpenFile: the entry is a directory");
    return;
  }
  FileDirInfo created;
  created.CopyFrom(info);
  created.Attributes = FILE_ATTRIBUTE_ARCHIVE;
  created.Size.Value = 0;
  // A child of that name keeps its data: the file it stands for may well stay (CREATE_NEW).
  FolderFileFd* child = Children.FindFile(true, info.Name.Ptr());
  bool listed = child != nullptr;
  if (!child) child = dynamic_cast<FolderFileFd*>(FindOrCreateLocalChild(created, this, LocalExistence::Keep));
  RefPtr<FolderBase> keep(child);
  if (!child) {
    out = ErrorObjectNotCreated(L"FolderDirLocal::CreateAndOpenFile");
    return;
  }
  child->GetStream(out, stream);
  // Read and write access, others may read; an existing file is an error, never overwritten.
  if (out.status == Result::StatusSuccess) stream->Open(out, 0x12019F, FILE_SHARE_READ, CREATE_NEW);
  if (out.status != Result::StatusSuccess) {
    stream.Release();
    return;
  }
  if (listed) child->Update(created);
  child->SetExists(true);
}

void FolderDirLocal::ForceDir(Result& out, const FileDirInfo& info) {
  String path;
  if (!ChildPath(out, info.Name.Ptr(), path)) return;
  if (!info.IsDirectory() || info.Attributes == INVALID_FILE_ATTRIBUTES) {
    out = ErrorInvalidArg(L"FolderDirLocal::ForceDir: the entry is no directory");
    return;
  }
  FileSystem* fs = LocalFileSystem(out);
  if (!fs) return;
  FolderBase* child = FindOrCreateLocalChild(info, this, LocalExistence::Keep);
  RefPtr<FolderBase> keep(child);
  if (IsDirectoryOnDisk(path.Ptr())) {
    out = Result::Success();
    return;
  }
  fs->CreateDirectory(out, path.Ptr());
  if (out.status == Result::StatusSuccess) {
    Result ignored;
    uint32_t attributes = info.Attributes & ~static_cast<uint32_t>(FILE_ATTRIBUTE_DIRECTORY);
    if (attributes != 0) fs->SetFileDirAttributes(ignored, path.Ptr(), attributes);
  }
}

void FolderDirLocal::RenameFile(Result& out, const String& oldName, const String& newName) {
  String from, to;
  if (!ChildPath(out, oldName.Ptr(), from) || !ChildPath(out, newName.Ptr(), to)) return;
  if (FileSystem* fs = LocalFileSystem(out)) fs->MoveFile(out, from.Ptr(), to.Ptr());
}

void FolderDirLocal::RenameDir(Result& out, const String& oldName, const String& newName) {
  RenameFile(out, oldName, newName);
}

void FolderDirLocal::OnOpen() {
  DirectoryWatcher* watcher = _watcher.Get();
  watcher->Changed.Listeners.Bind(this, &FolderDirLocal::OnWatcherChanged);
  String path = FilePath_Get();
  // A drive's path is its root without the backslash, which alone would name the drive's current
  // folder: the root itself is watched.
  if (IsRootOfDrive(path.Ptr())) AppendBackslash(path);
  watcher->Start(path.Ptr(), false, WatchFilter);
}

void FolderDirLocal::OnClose() { _watcher.Release(); }

void FolderDirLocal::OnWatcherChanged(Object*&, EventArgs&) { Refresh(false); }
