#include "operations/CountedListings.h"

#include "folders/FileStats.h"
#include "folders/FolderDirLocal.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderFd.h"
#include "folders/FolderKind.h"
#include "folders/FolderTree.h"
#include "foundation/FileLinks.h"

namespace {

// A local folder's identity as its last listing read it.
FileIdentity IdentityOf(FolderDirectory* directory) {
  FolderDirLocal* local = dynamic_cast<FolderDirLocal*>(directory);
  return local ? local->Identity_Get() : FileIdentity();
}

}  // namespace

bool CountedListings::Listable(FolderBase* item) {
  // Drives and the Desktop list more than their disk folder.
  return FolderBase::IsPlainDirectoryFolder(item) && dynamic_cast<FolderDirLocal*>(item) &&
         !(item->Kind_Get() & (FolderKind::Drive | FolderKind::Desktop));
}

void CountedListings::Count(FolderBase* item, FileStats& stats) {
  FolderDirectory* directory = FolderTree::AsDirectory(item);
  if (!directory || !Listable(item) || _budget <= 0) {
    item->AddSizes(stats);
    return;
  }
  CountListed(directory, stats);
}

void CountedListings::CountListed(FolderDirectory* directory, FileStats& stats) {
  ++stats.ItemCount;
  ++stats.DirCount;
  String path = FolderFd::FilePath_Get(directory);
  // A folder gone, or a link (what it points to belongs to another tree), counts as itself.
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(path.Ptr(), GetFileExInfoStandard, &data) || IsLinkAttributes(data.dwFileAttributes)) return;
  // The time is read before the listing: a change while it runs moves it, and the walk lists again.
  directory->Refresh(true);
  Listed& listed = _listed[directory];
  listed.directory.Assign(directory);
  listed.listing = directory->ListingCount_Get();
  listed.written = data.ftLastWriteTime;
  listed.identity = IdentityOf(directory);
  for (FolderBase* child = directory->Children.First_Get(); child && !stats.IsCancelled(); child = child->Next_Get()) {
    if (!child->Exists_Get()) continue;
    --_budget;
    if (Listable(child) && !FolderBase::IsLink(child)) {
      if (_budget > 0) CountListed(FolderTree::AsDirectory(child), stats);
      else child->AddSizes(stats);
      continue;
    }
    // An entry as the walk on disk gives it: a link to a folder is a folder, an archive a file.
    FolderFd* fd = child->Fd_Get();
    uint32_t attributes = fd ? fd->Info_Get().Attributes : 0;
    ++stats.ItemCount;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      ++stats.DirCount;
    } else {
      ++stats.FileCount;
      if (fd) stats.Bytes.Value += fd->Info_Get().Size.Value;
    }
  }
}

bool CountedListings::Refresh(FolderDirectory* directory, bool force, FileIdentity* seen) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  bool read = false;
  if (Listable(directory)) {
    read = GetFileAttributesExW(FolderFd::FilePath_Get(directory).Ptr(), GetFileExInfoStandard, &data) != FALSE;
    if (read && IsLinkAttributes(data.dwFileAttributes)) {
      _listed.erase(directory);
      return false;
    }
  }
  auto found = _listed.find(directory);
  bool counted = found != _listed.end();
  if (counted) {
    uint64_t listing = found->second.listing;
    FILETIME then = found->second.written;
    if (seen) *seen = found->second.identity;
    _listed.erase(found);
    if (listing == directory->ListingCount_Get() && read && CompareFileTime(&data.ftLastWriteTime, &then) == 0) {
      ++_taken;
      return true;
    }
    ++_relisted;
  }
  directory->Refresh(force);
  // The count's identity stands even where the walk lists again: a folder put in the counted one's
  // place since is not taken for it.
  if (seen && !counted) *seen = IdentityOf(directory);
  return true;
}
