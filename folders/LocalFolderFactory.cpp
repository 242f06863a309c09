#include "folders/LocalFolderFactory.h"

#include "folders/FolderArchiveKinds.h"
#include "folders/FolderArchiveManager.h"
#include "folders/FolderDirLocal.h"
#include "folders/FolderFileLocal.h"
#include "foundation/Path.h"

namespace {

bool HasDirectoryBit(uint32_t attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

int32_t ArchiveTypeOf(const FileDirInfo& entry) {
  FolderArchiveManager* manager = FolderArchiveManager::Instance();
  return manager ? manager->ArchiveType_Get(entry) : ArchiveTypeInfo::None;
}

uint32_t KindOf(const FileDirInfo& entry, int32_t archiveType) {
  uint32_t kind = FolderKind::Local | FolderKind::Fd;
  kind |= HasDirectoryBit(entry.Attributes) ? FolderKind::Directory : FolderKind::File;
  if (archiveType != ArchiveTypeInfo::None) {
    kind |= FolderKind::Directory | FolderKind::ArchiveItem | FolderKind::Archive;
    kind |= archiveType == ArchiveTypeInfo::Zip ? FolderKind::ArchiveZip : FolderKind::ArchiveRar;
  }
  return kind;
}

// A directory that is not an archive exists when its path names a directory; a file or an
// archive when it names something that is not a directory.
bool ExistsOnDisk(FolderBase* child, const wchar_t* path) {
  return FolderBase::IsPlainDirectoryFolder(child) ? IsDirectoryOnDisk(path) : IsFileOnDisk(path);
}

FolderFd* NewArchive(int32_t archiveType) {
  if (archiveType == ArchiveTypeInfo::Zip) return new FolderArchiveLocal<FolderArchiveZip>();
  return new FolderArchiveLocal<FolderArchiveRar>();
}

}  // namespace

FolderBase* FindOrCreateLocalChild(const FileDirInfo& entry, FolderDirectory* parent, LocalExistence existence) {
  int32_t archiveType = ArchiveTypeOf(entry);
  uint32_t kind = KindOf(entry, archiveType);
  bool isDirectory = HasDirectoryBit(entry.Attributes);

  FolderBase* child = parent->Children.Find(entry.Name.Ptr(), kind);
  FolderFd* fd = child ? dynamic_cast<FolderFd*>(child) : nullptr;
  if (fd && HasDirectoryBit(fd->Info_Get().Attributes) == isDirectory) {
    fd->Update(entry);
  } else {
    // The archive type was looked up above: only an entry whose attributes are unknown is judged
    // by its name once more.
    if (isDirectory) fd = new FolderDirLocal();
    else if (archiveType != ArchiveTypeInfo::None) fd = NewArchive(archiveType);
    else if (entry.Attributes != INVALID_FILE_ATTRIBUTES) fd = new FolderFileLocal();
    else fd = CreateLocalFileItem(entry.Name.Ptr());
    child = fd;
    child->Name_Set(entry.Name.Ptr());
    fd->Update(entry);
    // The Desktop adds nothing to its children's paths: a child made in it (a file or folder just
    // created there) carries its full path, as the ones the shell lists do.
    if (parent->Kind_Get() & FolderKind::Desktop)
      fd->PathName_Set(CombinePath(FolderFd::FilePath_Get(parent).Ptr(), entry.Name.Ptr()).Ptr());
    parent->Children.Add(child);
    child->ReleaseRef();  // the list holds the only reference now
  }

  if (existence == LocalExistence::Listed) child->SetExists(true);
  else if (existence == LocalExistence::CheckDisk) child->SetExists(ExistsOnDisk(child, FolderFd::FilePath_Get(child).Ptr()));
  return child;
}

FolderBase* CreateLocalItem(const wchar_t* fullPath, FolderDirectory* parent, bool isDirectory) {
  FileDirInfo info;
  if (!info.FromPath(fullPath)) {
    // Only the name: the text after the last backslash or colon.
    const wchar_t* name = fullPath ? fullPath : L"";
    for (const wchar_t* p = name; *p; ++p)
      if (*p == L'\\' || *p == L':') name = p + 1;
    info.Name.Assign(name);
  }
  if (isDirectory) info.Attributes |= FILE_ATTRIBUTE_DIRECTORY;

  FolderBase* child = FindOrCreateLocalChild(info, parent, LocalExistence::Keep);

  // Parents that contribute nothing to their children's paths: the child carries its full path.
  if (FolderFd* fd = dynamic_cast<FolderFd*>(child)) {
    uint32_t parentKind = parent->Kind_Get();
    if (parentKind & FolderKind::Desktop) {
      fd->PathName_Set(fullPath);
    } else if (parentKind & FolderKind::NetComp) {
      if (IsUncPath(fullPath)) fd->PathName_Set(fullPath);
      else fd->PathName_Set(CombinePath(parent->Name_Get().Ptr(), fullPath).Ptr());  // the computer's parsing name
    }
  }
  child->SetExists(ExistsOnDisk(child, fullPath));
  return child;
}

FolderFd* CreateLocalFileItem(const wchar_t* name) {
  String extension;
  // The extension of the name's last part only: "a.zip\b" has none.
  if (ExtractExtension(name, extension)) {
    if (FolderArchiveManager* manager = FolderArchiveManager::Instance()) {
      if (ArchiveTypeInfo* type = manager->Find(extension.Ptr())) {
        if (type->Type == ArchiveTypeInfo::Zip || type->Type == ArchiveTypeInfo::Rar) return NewArchive(type->Type);
      }
    }
  }
  return new FolderFileLocal();
}
