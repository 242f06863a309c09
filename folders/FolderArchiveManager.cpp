/*
 * Maps a file name to an archive type through a small table of extensions filled by the
 * constructor. ArchiveType_Get rules out directories and names without an extension, then asks
 * Find, which compares the rest with the table in order.
 */
#include "folders/FolderArchiveManager.h"

#include <cwchar>

#include "foundation/Path.h"

namespace {

void AddType(AutoPtrList<ArchiveTypeInfo>& types, const wchar_t* extension, int32_t type) {
  ArchiveTypeInfo* info = new ArchiveTypeInfo();
  info->Extension.Assign(extension);
  info->Type = type;
  types.Add(info);
  info->ReleaseRef();  // the list holds it
}

}  // namespace

FolderArchiveManager::FolderArchiveManager() {
  AddType(Types, L"zip", ArchiveTypeInfo::Zip);
  AddType(Types, L"rar", ArchiveTypeInfo::Rar);
}

ArchiveTypeInfo* FolderArchiveManager::Find(const wchar_t* extension) const {
  int length = extension ? static_cast<int>(wcslen(extension)) : 0;
  int n = Types.Count_Get();
  for (int i = 0; i < n; ++i) {
    ArchiveTypeInfo* info = Types[i];
    if (info->Extension.Length_Get() != length) continue;
    // A first character that differs even ignoring ASCII case rules the entry out without the
    // locale-aware compare (every listed file is asked).
    if (length > 0) {
      wchar_t a = info->Extension[0], b = extension[0];
      // Setting bit 0x20 folds ASCII letters to lower case: Z (0x5A) becomes z (0x7A). Some unlike
      // non-letters also fold together, which is harmless because the full compare below decides.
      if (a < 128 && b < 128 && (a | 0x20) != (b | 0x20)) continue;
    }
    // With length 0 the extension may be null, so it must not reach _wcsicmp.
    if (length == 0 || _wcsicmp(info->Extension.Ptr(), extension) == 0) return info;
  }
  return nullptr;
}

int32_t FolderArchiveManager::ArchiveType_Get(const FileDirInfo& info) const {
  if (info.Attributes & FILE_ATTRIBUTE_DIRECTORY) return ArchiveTypeInfo::None;
  if (info.Name.IsEmpty()) return ArchiveTypeInfo::None;
  int at = FindExtension(info.Name.Ptr());
  if (at < 0) return ArchiveTypeInfo::None;
  ArchiveTypeInfo* type = Find(info.Name.Ptr() + at);
  return type ? type->Type : ArchiveTypeInfo::None;
}
