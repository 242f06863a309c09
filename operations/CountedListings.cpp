#include "operations/CountedListings.h"

#include <algorithm>

#include "folders/FileStats.h"
#include "folders/FolderDirLocal.h"
#include "folders/FolderDirectory.h"
#include "folders/FolderFd.h"
#include "folders/FolderKind.h"
#include "folders/FolderLocal.h"
#include "foundation/FileLinks.h"

bool CountedListings::Listable(FolderBase* item) {
  // Drives and the Desktop list more than their disk folder.
  return FolderBase::IsPlainDirectoryFolder(item) && dynamic_cast<FolderDirLocal*>(item) &&
         !(item->Kind_Get() & (FolderKind::Drive | FolderKind::Desktop));
}

namespace {

// NtQueryDirectoryFile's names-only form: a listing that reads no entry's attributes.
typedef LONG(NTAPI* QueryDirectoryFn)(HANDLE, HANDLE, void*, void*, void* ioStatus, void* buffer, ULONG length,
                                      int infoClass, BOOLEAN single, void* mask, BOOLEAN restart);
const int FileNamesInformationClass = 12;
const LONG StatusNoMoreFiles = static_cast<LONG>(0x80000006);

struct IoStatus {
  union {
    LONG status;
    void* pointer;
  };
  ULONG_PTR information;
};

struct NamesEntry {
  ULONG next;
  ULONG index;
  ULONG length;  // in bytes
  WCHAR name[1];
};

}  // namespace

bool CountedListings::NamesIn(const wchar_t* path, std::vector<std::wstring>& names) {
  names.clear();
  static const QueryDirectoryFn query = reinterpret_cast<QueryDirectoryFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryDirectoryFile")));
  if (!query) return false;
  HANDLE h = CreateFileW(path, FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  std::vector<ULONGLONG> buffer(8192);  // 64 KB, aligned for the entries
  bool ok = true;
  for (BOOLEAN restart = TRUE;; restart = FALSE) {
    IoStatus io{};
    LONG status = query(h, nullptr, nullptr, nullptr, &io, buffer.data(), static_cast<ULONG>(buffer.size() * sizeof(ULONGLONG)),
                        FileNamesInformationClass, FALSE, nullptr, restart);
    if (status == StatusNoMoreFiles) break;
    if (status < 0) {
      ok = false;
      break;
    }
    const unsigned char* at = reinterpret_cast<const unsigned char*>(buffer.data());
    for (;;) {
      const NamesEntry* entry = reinterpret_cast<const NamesEntry*>(at);
      std::wstring name(entry->name, entry->length / sizeof(WCHAR));
      if (IsPlainEntryName(name.c_str())) names.push_back(std::move(name));
      if (!entry->next) break;
      at += entry->next;
    }
  }
  CloseHandle(h);
  std::sort(names.begin(), names.end());
  return ok;
}

bool CountedListings::ChildrenAre(FolderDirectory* directory, const std::vector<std::wstring>& names) {
  std::vector<std::wstring> children;
  for (FolderBase* child = directory->Children.First_Get(); child; child = child->Next_Get())
    if (child->Exists_Get()) children.emplace_back(child->Name_Get().Text());
  std::sort(children.begin(), children.end());
  return children == names;
}

void CountedListings::Count(FolderBase* item, FileStats& stats) {
  FolderDirectory* directory = dynamic_cast<FolderDirectory*>(item);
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
  DWORD attributes = GetFileAttributesW(path.Ptr());
  if (attributes == INVALID_FILE_ATTRIBUTES || IsLinkAttributes(attributes)) return;
  directory->Refresh(true);
  std::vector<std::wstring> names;
  if (NamesIn(path.Ptr(), names) && ChildrenAre(directory, names)) {
    Listed& listed = _listed[directory];
    listed.directory.Assign(directory);
    listed.listing = directory->ListingCount_Get();
  }
  for (FolderBase* child = directory->Children.First_Get(); child && !stats.IsCancelled(); child = child->Next_Get()) {
    if (!child->Exists_Get()) continue;
    --_budget;
    if (Listable(child) && !FolderBase::IsLink(child)) {
      if (_budget > 0) CountListed(dynamic_cast<FolderDirectory*>(child), stats);
      else child->AddSizes(stats);
      continue;
    }
    // An entry as the walk on disk gives it: a link to a folder is a folder, an archive a file.
    FolderFd* fd = dynamic_cast<FolderFd*>(child);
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

uint64_t CountedListings::FileBytes(FolderDirectory* directory) {
  uint64_t bytes = 0;
  for (FolderBase* child = directory->Children.First_Get(); child; child = child->Next_Get()) {
    FolderFd* fd = dynamic_cast<FolderFd*>(child);
    if (!fd || !child->Exists_Get()) continue;
    uint32_t attributes = fd->Info_Get().Attributes;
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) bytes += fd->Info_Get().Size.Value;
  }
  return bytes;
}

void CountedListings::Refresh(FolderDirectory* directory, bool force, int64_t& bytesChange) {
  auto found = _listed.find(directory);
  if (found == _listed.end()) {
    directory->Refresh(force);
    return;
  }
  uint64_t listing = found->second.listing;
  _listed.erase(found);
  std::vector<std::wstring> names;
  if (listing == directory->ListingCount_Get() && NamesIn(FolderFd::FilePath_Get(directory).Ptr(), names) &&
      ChildrenAre(directory, names)) {
    ++_taken;
    return;
  }
  ++_relisted;
  uint64_t before = FileBytes(directory);
  directory->Refresh(force);
  bytesChange += static_cast<int64_t>(FileBytes(directory)) - static_cast<int64_t>(before);
}
