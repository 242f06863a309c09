/*
 * Builds the two extension groups once, in the manager's constructor, and answers lookups by
 * scanning a group in the order its entries were added.
 */
#include "foundation/FileFormatManager.h"

// The returned pointer is borrowed: the caller must not release it.
FileFormatInfo* FileFormatGroup::Add(const String& extension, const String& second) {
  FileFormatInfo* info = new FileFormatInfo();
  info->Extension = extension;
  info->Second = second;
  Formats.Add(info);
  info->ReleaseRef();  // the list holds the only reference
  return info;
}

FileFormatInfo* FileFormatGroup::FindByName(const wchar_t* extension) const {
  // Null and "" count as the same empty request, which also keeps null out of the comparison
  // below.
  bool empty = !extension || !*extension;
  int n = Formats.Count_Get();
  for (int i = 0; i < n; ++i) {
    FileFormatInfo* info = Formats[i];
    if (info->Extension.IsEmpty()) {
      if (empty) return info;
    } else if (!empty && strdetail::CompareNoCase(info->Extension.Ptr(), extension) == 0) {
      return info;
    }
  }
  return nullptr;
}

FileFormatManager::FileFormatManager() {
  Images.Name = L"Images";
  for (const wchar_t* e : {L"jpg", L"jpeg", L"bmp", L"gif", L"png", L"ico", L"wmf", L"emf", L"tiff", L"tif"})
    Images.Add(e, String());
  Texts.Name = L"Texts";
  for (const wchar_t* e : {L"txt", L"log", L"ini", L"def", L"cmd", L"url", L"bat"}) Texts.Add(e, String());
}
